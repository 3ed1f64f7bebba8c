#pragma once

#include <span>

// A dialog described as data, the way a resource script describes one: the
// window, then its controls in template order, which is also the tab order and
// the z-order (the first control lies on top). Positions and sizes are in
// dialog units, a quarter of the dialog font's average character width across
// and an eighth of its height down.

enum class ControlKind {
    PushButton,
    Edit,
    StaticText, // text the program shows and the user cannot change
    Picture,    // a bitmap from the program's resources
};

// Window styles the layer honours. A control without kVisible starts hidden.
namespace ws {
inline constexpr unsigned kVisible = 1u << 0;
inline constexpr unsigned kTabStop = 1u << 1;
inline constexpr unsigned kGroup = 1u << 2;
inline constexpr unsigned kBorder = 1u << 3;
inline constexpr unsigned kVScroll = 1u << 4; // vertical scroll bar at creation
// Edit boxes.
inline constexpr unsigned kMultiline = 1u << 8;
inline constexpr unsigned kAutoVScroll = 1u << 9;  // scroll when the caret moves below the box
inline constexpr unsigned kAutoHScroll = 1u << 10; // scroll sideways instead of wrapping
inline constexpr unsigned kReadOnly = 1u << 11;
// Static text.
inline constexpr unsigned kNoWordWrap = 1u << 12; // one line, cut at the right edge
// The dialog window.
inline constexpr unsigned kPopup = 1u << 16;
inline constexpr unsigned kCaption = 1u << 17;
inline constexpr unsigned kSysMenu = 1u << 18; // a close box
inline constexpr unsigned kModalFrame = 1u << 19;
inline constexpr unsigned kMinimizeBox = 1u << 20;
inline constexpr unsigned kMaximizeBox = 1u << 21;
inline constexpr unsigned kThickFrame = 1u << 22; // the user may resize it
inline constexpr unsigned kAppWindow = 1u << 23;  // a task-bar button of its own
} // namespace ws

struct DialogItem {
    int id; // -1: a control the program never addresses
    ControlKind kind;
    const char* text; // UTF-8
    int resourceId;   // pictures: the bitmap shown; 0 otherwise
    int x;
    int y;
    int cx;
    int cy;
    unsigned style;
};

struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontFace;
    int fontPoints;
    int x;
    int y;
    int cx; // client area
    int cy;
    unsigned style;
    std::span<const DialogItem> items;
};
