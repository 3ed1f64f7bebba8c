// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-dialog TEXTFILE
//
// The floor of the window's listing where the dialog itself is most of the
// work (a player of a few hundred songs): the least any program showing this
// dialog with the listing has to do. The dialog's controls are made once, as
// plain Qt widgets, at their places, with their texts, fonts, colours and
// picture; the box is given every line of TEXTFILE at once; then the dialog
// is shown and painted. No player is searched and nothing is batched.
//
// Prints one line, as plumdeck-bench-window does:
//     lines=N first_paint_seconds=S per_line_us=U

#include "app/labelstyle.h"
#include "app/maindialog.h"
#include "app/qt/colorlabel.h"
#include "app/qt/dialogfont.h"
#include "app/qt/pictures.h"
#include "app/resource.h"

#include "bench/window/floorrun.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

namespace {

QLabel* ColourLabel(const QString& text, const char* style, QWidget* parent) {
    const LabelStyle& chosen = LabelStyleNamed(style);
    auto* label = new QLabel(text, parent);
    label->setFont(CellFont(chosen.face, chosen.weight, chosen.height));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText,
                     QColor(chosen.text.red, chosen.text.green, chosen.text.blue));
    if (chosen.hasBrush) {
        colours.setColor(QPalette::Window, QColor(chosen.background.red, chosen.background.green,
                                                  chosen.background.blue));
        label->setAutoFillBackground(true);
    }
    label->setPalette(colours);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

int main(int argc, char** argv) {
    return RunFloor("plumdeck-floor-dialog", argc, argv, [](const QString& text) {
        const DialogTemplate& form = MainDialogTemplate();
        auto owner = std::make_unique<QDialog>();
        QDialog& dialog = *owner;
        dialog.setWindowTitle(QString::fromUtf8(form.caption));
        dialog.setFont(DialogFont(form.fontFace, form.fontPoints));
        const DialogBaseUnits units = BaseUnitsOf(form.fontFace, form.fontPoints);
        dialog.setFixedSize(ToQRect(MapDialogRect(units, 0, 0, form.cx, form.cy)).size());
        QPlainTextEdit* box = nullptr;
        for (const DialogItem& item : form.items) {
            const QString label = QString::fromUtf8(item.text);
            QWidget* widget = nullptr;
            switch (item.kind) {
            case ControlKind::PushButton:
                widget = new QPushButton(label, &dialog);
                break;
            case ControlKind::LogBox:
                widget = box = new QPlainTextEdit(&dialog);
                box->setReadOnly(true);
                break;
            case ControlKind::StaticText:
                if (item.id == IDC_INFO || item.id == IDC_CREDIT) {
                    widget = ColourLabel(label, item.id == IDC_INFO ? "INFO" : "LABEL", &dialog);
                } else {
                    auto* plain = new QLabel(label, &dialog);
                    plain->setWordWrap(true);
                    widget = plain;
                }
                break;
            case ControlKind::Picture: {
                auto* picture = new QLabel(&dialog);
                picture->setPixmap(LoadBitmap(item.resourceId));
                widget = picture;
                break;
            }
            }
            widget->setGeometry(ToQRect(MapDialogRect(units, item.x, item.y, item.cx, item.cy)));
            widget->setHidden((item.flags & ctl::kVisible) == 0);
        }
        dialog.show();
        if (box != nullptr) { // the template always has its log box
            box->setPlainText(text);
            box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        }
        QApplication::processEvents();
        dialog.repaint();
        return owner;
    });
}
