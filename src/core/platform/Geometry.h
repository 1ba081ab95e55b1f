/*
 * Plain integer points, sizes and rectangles, packed colours and a font record, all compared field
 * by field. Rectangles store edges rather than a size, and nothing keeps those edges in order, so
 * one built from arbitrary corners needs NormalizeRect before hit tests or intersections.
 * Graphics.h unpacks the colours into ARGB and converts the font record to a FontDesc.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

// Colours stay in the Windows layout 0x00BBGGRR: files and option rows depend on it.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    // Each component keeps only its low 8 bits, so 256 becomes 0 rather than 255. RGB(255, 128, 0)
    // gives 0x000080FF.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
    constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
};

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
    friend constexpr bool operator==(const CRect&, const CRect&) = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // An inverted rectangle has a negative width or height and counts as empty too.
    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Right and bottom edges are outside, as on Windows.
    constexpr bool PtInRect(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    constexpr void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both sides move, so the width grows by 2 * dx; negative values shrink the rectangle and can
    // invert it.
    constexpr void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // False (and an empty rectangle) when the two do not overlap.
    constexpr bool IntersectRect(const CRect& a, const CRect& b) {
        *this = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
        // Rectangles that only touch do not overlap: x ranges 0 to 10 and 10 to 20 give left =
        // right = 10, a width of 0. The result was computed in full before the assignment, so a or
        // b may be this rectangle.
        if (IsRectEmpty()) {
            *this = {};
            return false;
        }
        return true;
    }
};

// The font description that drawing objects and graphs keep (the fields of a Windows LOGFONT they use).
struct CLogFont {
    int height = -13; // negative: character height in logical units, as on Windows
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    // FontDesc::FromLogFont treats 600 and above as bold.
    int weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::string faceName = "Arial";
    friend bool operator==(const CLogFont&, const CLogFont&) = default;
};
