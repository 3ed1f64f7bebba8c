// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/heading.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace {

constexpr const char* kHeadingProperty = "plumdeckHeading";

class HeadingAccessible final : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* HeadingFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kHeadingProperty).toBool()) {
        return new HeadingAccessible(label);
    }
    return nullptr;
}

} // namespace

void MarkAsHeading(QLabel& label) {
    // The toolkit asks the factories installed last first.
    static const bool installed = [] {
        QAccessible::installFactory(HeadingFactory);
        return true;
    }();
    static_cast<void>(installed);
    label.setProperty(kHeadingProperty, true);
    // The toolkit keeps the first description it made of the label (for
    // the change of its text, say); a plain text one gives way.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&label);
        made != nullptr && made->role() != QAccessible::Heading) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}
