/*
 * Builds a constant table of 8 × 8 one-bit cells at compile time and hands out pointers into it by
 * style number. Regular patterns come from small constexpr generators: one rotates a row to make
 * diagonals, one thresholds a dither matrix to make grey levels, and one overlays two cells.
 * Irregular patterns are spelled out row by row. They all use the same bit order, with bit 7 as
 * the leftmost pixel, so generated and handwritten cells can stand side by side in the table.
 * Nothing is written at run time, so lookups need no set-up call.
 */
#include "core/platform/HatchPatterns.h"

#include <array>

namespace {

// Bits pushed out on the right come back on the left: 0x01 turned by 1 gives 0 | 0x80 = 0x80. The
// second mask matters when n is 0, where 8 - n would shift by 8; masked, it shifts by 0 and the
// result is b itself. The cast drops the bits that the int shift carried above bit 7.
constexpr std::uint8_t rotateRight(std::uint8_t b, int n) {
    n &= 7;
    return static_cast<std::uint8_t>((b >> n) | (b << ((8 - n) & 7)));
}
// A left turn by n is a right turn by 8 - n: 0x01 turned by 1 goes through rotateRight by 7 and
// gives 0x02. For n = 0 the argument is 8, which rotateRight masks back to 0.
constexpr std::uint8_t rotateLeft(std::uint8_t b, int n) {
    return rotateRight(b, 8 - (n & 7));
}

// A pattern of rows that shift one pixel per row: lines that run down to the right (right) or up to it.
constexpr HatchPattern diagonal(std::uint8_t first, bool downRight) {
    // Rotating instead of shifting keeps the number of dots per row constant and makes the cell
    // tile without a seam, since a ninth row would equal the first. Starting from 0x80, downRight
    // gives 0x80, 0x40, 0x20 and so on to 0x01.
    HatchPattern p{};
    for (int y = 0; y < 8; ++y)
        p.rows[y] = downRight ? rotateRight(first, y) : rotateLeft(first, y);
    return p;
}

// Grey levels by an ordered dither, so that each level holds the previous one's dots.
constexpr HatchPattern percent(int percentInk) {
    // Holds each value from 0 to 63 once, so comparing with a threshold t sets exactly t of the 64
    // dots. Repeating or losing a value would break that count.
    constexpr int bayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
    // Adding 50 before the division rounds to the nearest dot count: 5 % gives 370 / 100 = 3 dots,
    // 25 % gives 1650 / 100 = 16, and 90 % gives 5810 / 100 = 58.
    const int threshold = (percentInk * 64 + 50) / 100;
    HatchPattern p{};
    // Dots are added with OR, which relies on p starting at zero. At 50 % the threshold is 32, so
    // row 0 becomes 0xAA and row 1 becomes 0x55, a one-pixel checker board.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (bayer[y][x] < threshold) p.rows[y] = static_cast<std::uint8_t>(p.rows[y] | (0x80 >> x));
    return p;
}

constexpr HatchPattern rowsOf(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e,
                              std::uint8_t f, std::uint8_t g, std::uint8_t h) {
    return HatchPattern{{a, b, c, d, e, f, g, h}};
}

// The union of both inks. As a is a by-value copy, the argument itself stays unchanged. For the
// diagonal cross, row 0 is 0x80 | 0x01 = 0x81 and row 3 is 0x10 | 0x08 = 0x18.
constexpr HatchPattern combine(HatchPattern a, HatchPattern b) {
    for (int y = 0; y < 8; ++y)
        a.rows[y] = static_cast<std::uint8_t>(a.rows[y] | b.rows[y]);
    return a;
}

// The position in the list is the style number, so entries must not be reordered or inserted in
// the middle. Surplus entries fail to compile, but a missing one does not: the tail of the array
// would be zero-filled and that style would have no foreground dots.
constexpr std::array<HatchPattern, kHatchStyleCount> kPatterns = {
    rowsOf(0xFF, 0, 0, 0, 0, 0, 0, 0),                                      // 0 horizontal
    rowsOf(0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80),                 // 1 vertical
    diagonal(0x80, true),                                                   // 2 forward diagonal
    diagonal(0x01, false),                                                  // 3 backward diagonal
    rowsOf(0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80),                 // 4 cross
    combine(diagonal(0x80, true), diagonal(0x01, false)),                   // 5 diagonal cross
    percent(5),                                                             // 6
    percent(10),                                                            // 7
    percent(20),                                                            // 8
    percent(25),                                                            // 9
    percent(30),                                                            // 10
    percent(40),                                                            // 11
    percent(50),                                                            // 12
    percent(60),                                                            // 13
    percent(70),                                                            // 14
    percent(75),                                                            // 15
    percent(80),                                                            // 16
    percent(90),                                                            // 17
    diagonal(0x88, true),                                                   // 18 light downward diagonal
    diagonal(0x11, false),                                                  // 19 light upward diagonal
    diagonal(0xCC, true),                                                   // 20 dark downward diagonal
    diagonal(0x33, false),                                                  // 21 dark upward diagonal
    diagonal(0xE0, true),                                                   // 22 wide downward diagonal
    diagonal(0x07, false),                                                  // 23 wide upward diagonal
    rowsOf(0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88),                 // 24 light vertical
    rowsOf(0xFF, 0, 0, 0, 0xFF, 0, 0, 0),                                   // 25 light horizontal
    rowsOf(0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA),                 // 26 narrow vertical
    rowsOf(0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0),                             // 27 narrow horizontal
    rowsOf(0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC),                 // 28 dark vertical
    rowsOf(0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0),                             // 29 dark horizontal
    rowsOf(0x88, 0x44, 0x22, 0x11, 0, 0, 0, 0),                             // 30 dashed downward diagonal
    rowsOf(0x11, 0x22, 0x44, 0x88, 0, 0, 0, 0),                             // 31 dashed upward diagonal
    rowsOf(0xF0, 0, 0, 0, 0x0F, 0, 0, 0),                                   // 32 dashed horizontal
    rowsOf(0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08),                 // 33 dashed vertical
    rowsOf(0x80, 0x10, 0x02, 0x20, 0x01, 0x08, 0x40, 0x04),                 // 34 small confetti
    rowsOf(0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D),                 // 35 large confetti
    rowsOf(0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18),                 // 36 zigzag
    rowsOf(0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03),                 // 37 wave
    rowsOf(0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81),                 // 38 diagonal brick
    rowsOf(0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08),                 // 39 horizontal brick
    rowsOf(0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51),                 // 40 weave
    rowsOf(0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0),                 // 41 plaid
    rowsOf(0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01),                 // 42 divot
    rowsOf(0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00),                 // 43 dotted grid
    rowsOf(0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00),                 // 44 dotted diamond
    rowsOf(0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01),                 // 45 shingle
    rowsOf(0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99),                 // 46 trellis
    rowsOf(0x77, 0x98, 0xF8, 0xF8, 0x77, 0x89, 0x8F, 0x8F),                 // 47 sphere
    rowsOf(0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88),                 // 48 small grid
    rowsOf(0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99),                 // 49 small checker board
    rowsOf(0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F),                 // 50 large checker board
    rowsOf(0x80, 0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41),                 // 51 outlined diamond
    rowsOf(0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00),                 // 52 solid diamond
};

} // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const HatchPattern* GetHatchPattern(int style) {
    // The range test comes before the cast because a negative style would turn into a huge index.
    if (style < 0 || style >= kHatchStyleCount) return nullptr;
    return &kPatterns[static_cast<std::size_t>(style)];
}
