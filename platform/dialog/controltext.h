#pragma once

#include <string>

class QWidget;

// The text of a window as the program sees it: UTF-8, an edit box's lines
// ending in CR LF; for the dialog window itself, its caption.
std::string WindowText(const QWidget& widget);
void SetWindowTextOf(QWidget& widget, const std::string& text);
