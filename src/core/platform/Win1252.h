#pragma once

#include <string>
#include <string_view>

// Texts live in UTF-8 in memory and in Windows-1252 inside archives.
// A character with no Windows-1252 form (or invalid UTF-8) is written as "?".
std::string Utf8ToWin1252(std::string_view utf8);
// The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code points, as Windows does,
// so that every byte survives a round trip.
std::string Win1252ToUtf8(std::string_view bytes);
