#pragma once

#include "platform/dialog/messages.h"
#include "platform/dialog/wintypes.h"

#include <QIcon>

#include <span>

class CCmdTarget;
class CDC;

// What a message carries in and what its handler answers.
struct MessageParams {
    CDC* pDC = nullptr;      // WM_CTLCOLOR and its reflection: the context about to paint
    unsigned nCtlColor = 0;  // ... and the kind of control it paints
    HBRUSH hBrush = nullptr; // answer of a colour handler
    QIcon hIcon;             // answer of WM_QUERYDRAGICON
};

// One line of a class's message table: a message (for WM_COMMAND also a
// notification code and a control id) and the member that handles it.
struct MessageEntry {
    unsigned message = 0;
    unsigned code = 0;
    int id = 0;
    void (*call)(CCmdTarget& target, MessageParams& params) = nullptr;
};

// A class's table, and the table of the class it derives from, which is
// searched when this one has no entry.
struct MessageMap {
    const MessageMap* base = nullptr;
    std::span<const MessageEntry> entries;
};

namespace messagemap_detail {

template <class Member> struct ClassOf;
template <class C, class R, class... Args> struct ClassOf<R (C::*)(Args...)> { using type = C; };

template <auto Handler> using Class = typename ClassOf<decltype(Handler)>::type;

template <auto Handler> void CallVoid(CCmdTarget& target, MessageParams&) {
    (static_cast<Class<Handler>&>(target).*Handler)();
}

template <auto Handler> void CallIcon(CCmdTarget& target, MessageParams& params) {
    params.hIcon = (static_cast<Class<Handler>&>(target).*Handler)();
}

template <auto Handler> void CallCtlColor(CCmdTarget& target, MessageParams& params) {
    params.hBrush = (static_cast<Class<Handler>&>(target).*Handler)(params.pDC, params.nCtlColor);
}

} // namespace messagemap_detail

// Table lines, one builder per kind of handler. A table is written in the
// scope of its class, e.g. `OnWmPaint<&CMyDlg::OnPaint>()`.

// void OnPaint()
template <auto Handler> constexpr MessageEntry OnWmPaint() {
    return {WM_PAINT, 0, 0, &messagemap_detail::CallVoid<Handler>};
}

// QIcon OnQueryDragIcon()
template <auto Handler> constexpr MessageEntry OnWmQueryDragIcon() {
    return {WM_QUERYDRAGICON, 0, 0, &messagemap_detail::CallIcon<Handler>};
}

// void OnSomething(): a command (menu, accelerator or standard command id).
template <auto Handler> constexpr MessageEntry OnCommand(int id) {
    return {WM_COMMAND, 0, id, &messagemap_detail::CallVoid<Handler>};
}

// void OnSomething(): a push button was clicked.
template <auto Handler> constexpr MessageEntry OnBnClicked(int id) {
    return {WM_COMMAND, BN_CLICKED, id, &messagemap_detail::CallVoid<Handler>};
}

// void OnSomething(): an edit box received the keyboard focus.
template <auto Handler> constexpr MessageEntry OnEnSetfocus(int id) {
    return {WM_COMMAND, EN_SETFOCUS, id, &messagemap_detail::CallVoid<Handler>};
}

// HBRUSH CtlColor(CDC* pDC, unsigned nCtlColor), in the control's own table:
// the parent passes its colour request back to the control.
template <auto Handler> constexpr MessageEntry OnWmCtlColorReflect() {
    return {WM_CTLCOLOR_REFLECT, 0, 0, &messagemap_detail::CallCtlColor<Handler>};
}
