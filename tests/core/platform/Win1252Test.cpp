/*
 * Checks the conversions between UTF-8 and Windows-1252, first over the byte range, then on chosen
 * characters.
 */
#include "core/platform/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The zero byte is left out. Values such as 0x81, to which Windows-1252 assigns no character,
    // must come back unchanged too.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Win1252, Conversions) {
    struct Case {
        const char* utf8;
        const char* win1252;
    };
    const Case cases[] = {
        {"abc", "abc"}, {"Elève", "El\xE8ve"}, {"€ – ’", "\x80 \x96 \x92"}, {"Œuvre", "\x8Cuvre"},
        {"α", "?"},    // no Windows-1252 form
        {"\xC3", "?"}, // truncated UTF-8
        {"😀", "?"},    // four-byte sequence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.win1252);
    }
}
