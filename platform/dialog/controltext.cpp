/*
 * Reads and writes a window's text through one pair of functions, picking the place by the
 * widget's actual type. Both test the types in the same order, so a text is read back from where
 * it was written. Edit boxes handle std::string themselves; for the others the text is converted
 * between UTF-8 and QString here.
 */
#include "platform/dialog/controltext.h"

#include "platform/dialog/editcontrol.h"
#include "platform/dialog/staticcontrol.h"

#include <QAbstractButton>

std::string WindowText(const QWidget& widget) {
    if (const auto* edit = dynamic_cast<const EditControl*>(&widget)) {
        return edit->Text();
    }
    if (const auto* label = dynamic_cast<const StaticControl*>(&widget)) {
        return label->Text().toStdString();
    }
    // QAbstractButton is the base of Qt's push buttons, check boxes and radio buttons, so one test
    // covers them.
    if (const auto* button = dynamic_cast<const QAbstractButton*>(&widget)) {
        return button->text().toStdString();
    }
    return widget.windowTitle().toStdString();
}

void SetWindowTextOf(QWidget& widget, const std::string& text) {
    if (auto* edit = dynamic_cast<EditControl*>(&widget)) {
        edit->SetText(text);
    } else if (auto* label = dynamic_cast<StaticControl*>(&widget)) {
        label->SetText(QString::fromStdString(text));
    } else if (auto* button = dynamic_cast<QAbstractButton*>(&widget)) {
        button->setText(QString::fromStdString(text));
    } else {
        // Any other widget gets its window title set, which shows only if it is a top-level
        // window.
        widget.setWindowTitle(QString::fromStdString(text));
    }
}
