/*
 * Maps system colour indexes to the application palette's current colours and converts between
 * QColor and COLORREF. Alpha is dropped, and an index not listed gives black.
 */
#include "platform/dialog/syscolor.h"

#include "platform/dialog/messages.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return ToColorRef(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
        return ToColorRef(palette.color(QPalette::WindowText));
    case COLOR_BTNFACE:
        return ToColorRef(palette.color(QPalette::Window));
    default:
        return RGB(0, 0, 0);
    }
}

COLORREF ToColorRef(const QColor& colour) {
    // Red 255, green 128 and blue 0 pack to 0x000080FF.
    return RGB(colour.red(), colour.green(), colour.blue());
}

QColor ToQColor(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}
