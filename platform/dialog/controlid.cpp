/*
 * Stores a control's id and its bound CWnd as dynamic properties on the QWidget itself, so no
 * separate table has to be kept in step with the widgets. A property that was never set reads as
 * 0, which gives id 0 or a null CWnd.
 */
#include "platform/dialog/controlid.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kIdProperty = "plumdeck_control_id";
constexpr const char* kWndProperty = "plumdeck_bound_wnd";

} // namespace

void SetControlId(QWidget& widget, int id) {
    widget.setProperty(kIdProperty, id);
}

int ControlId(const QWidget& widget) {
    return widget.property(kIdProperty).toInt();
}

void SetBoundWnd(QWidget& widget, CWnd* wnd) {
    // The pointer is kept as a plain number: the widget does not own the CWnd or keep it alive, so
    // the binding must be cleared with nullptr before the object goes.
    widget.setProperty(kWndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(wnd)));
}

CWnd* BoundWnd(const QWidget& widget) {
    return reinterpret_cast<CWnd*>(widget.property(kWndProperty).value<quintptr>());
}
