#pragma once

#include <cstdint>

// The value types the dialog code is written against: colours as the platform
// gives them to controls, and the handles a control hands back.

// A colour as 0x00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GetGValue(COLORREF colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

struct BrushObject;
struct FontObject;

// Borrowed views of a brush or a font; the CBrush or CFont that made one owns it.
using HBRUSH = const BrushObject*;
using HFONT = const FontObject*;
