#include "tests/gui/guitest.h"

#include "app/resource.h"
#include "platform/dialog/editcontrol.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr int kListingTimeoutMs = 30000;

} // namespace

namespace {

const std::string& Filled(const ScratchDir& player, const std::vector<std::string>& songs) {
    for (const std::string& song : songs) {
        player.Write(song);
    }
    return player.Path();
}

} // namespace

ListedPlayer::ListedPlayer(const std::vector<std::string>& songs)
    : scope(Filled(player, songs)), listed(OpenAndList(dlg)) {}

bool OpenAndList(CRestoreDlg& dlg) {
    if (!dlg.Create() || !QTest::qWaitForWindowExposed(dlg.GetSafeHwnd())) {
        return false;
    }
    return QTest::qWaitFor([&dlg] { return !dlg.FirstPaintPending(); }, kListingTimeoutMs);
}

QWidget* Item(const CRestoreDlg& dlg, int id) {
    return dlg.GetDlgItem(id);
}

EditControl& LogBox(const CRestoreDlg& dlg) {
    return *dynamic_cast<EditControl*>(dlg.GetDlgItem(IDC_LOG));
}

Shown ShownControls(const CRestoreDlg& dlg) {
    return {Item(dlg, IDCANCEL)->isVisible(), Item(dlg, IDC_RESTORE)->isVisible(),
            Item(dlg, IDC_CLOSE)->isVisible(), Item(dlg, IDC_INFO)->isVisible()};
}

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

void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(),
                    static_cast<Qt::Key>(key), modifiers);
}
