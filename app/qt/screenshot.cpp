// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-screenshot [--after-restore] PLAYER OUT.png
//
// Opens the window on PLAYER without showing it on any screen (the toolkit's
// offscreen platform, unless QT_QPA_PLATFORM names another), waits for its
// first listing, and saves what it shows as a PNG file, with a title bar
// drawn above it the way a window manager would frame it. With
// --after-restore, "Restore and update database" is pressed first and the
// window is taken as the restore left it.

#include "app/qt/restorewindow.h"
#include "scan/deviceroot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>
#include <string_view>

namespace {

constexpr int kTitleHeight = 26;
constexpr int kTimeoutMs = 60000;
const QColor kTitleBackground(58, 52, 66);
const QColor kTitleText(240, 238, 244);

QPixmap Framed(const QPixmap& client, const QString& caption, const QIcon& icon) {
    QPixmap framed(client.width() + 2, client.height() + kTitleHeight + 1);
    framed.fill(kTitleBackground);
    QPainter painter(&framed);
    icon.paint(&painter, QRect(6, 5, 16, 16));
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kTitleText);
    painter.drawText(QRect(28, 0, framed.width() - 60, kTitleHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, caption);
    // The close box.
    const QRect box(framed.width() - 24, 6, 14, 14);
    painter.setPen(QPen(kTitleText, 2));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.drawPixmap(1, kTitleHeight, client);
    return framed;
}

} // namespace

int main(int argc, char** argv) {
    const bool afterRestore = argc == 4 && std::string_view(argv[1]) == "--after-restore";
    if (argc != 3 && !afterRestore) {
        std::fputs("Usage: plumdeck-screenshot [--after-restore] PLAYER OUT.png\n", stderr);
        return 2;
    }
    const char* const player = argv[argc - 2];
    const char* const out = argv[argc - 1];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    RestoreWindow window(FindDeviceRoot(player));
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (window.Dialog().FirstPaintPending() && waited.elapsed() < kTimeoutMs) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (window.Dialog().FirstPaintPending()) {
        std::fputs("plumdeck-screenshot: the window was never painted\n", stderr);
        return 1;
    }
    QApplication::processEvents();
    if (afterRestore) {
        window.RestoreButton().click();
        QApplication::processEvents();
    }

    const QPixmap shot = Framed(window.grab(), window.windowTitle(), window.windowIcon());
    if (!shot.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "plumdeck-screenshot: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
