// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// A dialog described as data, the way a resource script describes one: the
// window, then its controls in template order, which is also the tab order
// and the z-order (the first control lies on top). Positions and sizes are in
// dialog units (see dialogunits.h). Every view builds its window from this.

enum class ControlKind {
    PushButton,
    LogBox,     // multiline, wraps long lines, no border, no scroll bar at first
    StaticText, // text the program shows and the user cannot change
    Picture,    // a bitmap from the program's resources, at its own size
};

// The control flags a view honours.
namespace ctl {
inline constexpr unsigned kVisible = 1u << 0; // without it the control starts hidden
inline constexpr unsigned kTabStop = 1u << 1;
inline constexpr unsigned kGroup = 1u << 2;
inline constexpr unsigned kNoWordWrap = 1u << 3; // static text: one line, cut at the right
} // namespace ctl

struct DialogItem {
    int id; // -1: a control the program never addresses
    ControlKind kind;
    const char* text; // UTF-8
    int resourceId;   // pictures: the bitmap shown; 0 otherwise
    int x;
    int y;
    int cx;
    int cy;
    unsigned flags;
};

// A fixed-size popup with a caption and a close box, no minimise or maximise
// box, centred on the screen when it opens.
struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontFace;
    int fontPoints;
    int cx; // client area
    int cy;
    std::span<const DialogItem> items;
};
