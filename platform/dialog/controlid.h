#pragma once

class QWidget;
class CWnd;

// What a control's window carries for the layer: its id from the template,
// and the CWnd object bound to it, if any.
void SetControlId(QWidget& widget, int id);
int ControlId(const QWidget& widget); // 0 for a window that is no control

void SetBoundWnd(QWidget& widget, CWnd* wnd);
CWnd* BoundWnd(const QWidget& widget);
