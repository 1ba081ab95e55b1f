#pragma once

#include <cstdint>

// The 53 hatch styles that documents store (the GDI+ numbering, 0 horizontal to 52 solid diamond), as our
// own 8 × 8 cell patterns. One table serves the renderer and the hatch pickers, so what a picker shows is
// what a page paints.
constexpr int kHatchStyleCount = 53;

struct HatchPattern {
    // Row y, bit 7 − x: a set bit takes the foreground colour, a clear one the background.
    std::uint8_t rows[8];
    constexpr bool IsSet(int x, int y) const { return (rows[y & 7] >> (7 - (x & 7))) & 1; }
};

// Null for a style outside 0 to 52: such a brush paints nothing.
const HatchPattern* GetHatchPattern(int style);
