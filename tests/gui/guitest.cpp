// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/guitest.h"

#include "app/qt/colorlabel.h"
#include "scan/deviceroot.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// Builds a restore window on a scratch player and drives it for the GUI tests. A ListedWindow
// writes the songs, creates the window on their folder and waits for the first paint to list them;
// Open adds the wait for activation, which key presses rely on.
std::unique_ptr<RestoreWindow> WindowOn(const std::string& player) {
    return std::make_unique<RestoreWindow>(FindDeviceRoot(player));
}

bool ShowAndList(RestoreWindow& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kWindowTimeoutMs)) {
        return false;
    }
    // Waiting runs the event loop, which delivers the paint. Each wait has its own timeout, so
    // both together may take 60 seconds.
    return QTest::qWaitFor([&window] { return !window.Dialog().FirstPaintPending(); },
                           kWindowTimeoutMs);
}

namespace {

const std::string& Filled(const ScratchDir& player, const std::vector<std::string>& songs) {
    for (const std::string& song : songs) {
        player.Write(song);
    }
    return player.Path();
}

} // namespace

// Members initialize in declaration order: the songs must be on disk before the window lists them.
ListedWindow::ListedWindow(const std::vector<std::string>& songs)
    : window(WindowOn(Filled(player, songs))), listed(ShowAndList(*window)) {}

void ListedDialogTest::Open(const std::vector<std::string>& songs) {
    // Destroys the old window before the new one is built, so two never compete for activation.
    m_open.reset();
    m_open = std::make_unique<ListedWindow>(songs);
    ASSERT_TRUE(m_open->listed);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_open->window.get(), kWindowTimeoutMs));
}

Shown ShownControls(const RestoreWindow& window) {
    // The order must match the fields of Shown. All four are false while the window itself is
    // hidden.
    return {window.CancelButton().isVisible(), window.RestoreButton().isVisible(),
            window.CloseButton().isVisible(), window.Heading().isVisible()};
}

// GoogleTest calls this to print a Shown when a comparison fails.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{cancel " << shown.cancel << ", restore " << shown.restore << ", close " << shown.close
         << ", info " << shown.info << "}";
}

std::string LogOf(std::initializer_list<std::string> lines) {
    std::string log;
    for (const std::string& line : lines) {
        log += line + "\r\n";
    }
    return log;
}

std::vector<std::string> Songs(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        // Counting from 100 keeps three digits up to 900 songs, so name order is number order.
        names.push_back("song " + std::to_string(100 + i) + ".mp3");
    }
    return names;
}

void Click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget, the active window gets the key.
    QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(),
                    static_cast<Qt::Key>(key), modifiers);
}
