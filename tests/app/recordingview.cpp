// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/recordingview.h"

namespace {

// Stands in for the dialog's window: it notes the calls in order as short texts and keeps the
// state they lead to, so a test can check either. SetLogText replaces the log and AppendLogText
// extends it; the line count is worked out from that log by displayLines. Asking for the count is
// tallied in displayLineQueries and leaves no entry in calls.
int LineBreaksPlusOne(const std::string& log) {
    int lines = 1;
    // Stepping by 2 skips the pair just found. "a\r\nb\r\n" gives 3, the empty line after the last
    // break included; an empty log gives 1.
    for (std::size_t at = log.find("\r\n"); at != std::string::npos;
         at = log.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

} // namespace

const char* NameOf(DialogControl control) {
    switch (control) {
    case DialogControl::Cancel:
        return "Cancel";
    case DialogControl::Restore:
        return "Restore";
    case DialogControl::Close:
        return "Close";
    case DialogControl::Info:
        return "Info";
    }
    // Reached only by a value outside the four named ones.
    return "?";
}

// Every control starts shown, as the template has them.
RecordingView::RecordingView()
    : displayLines(LineBreaksPlusOne), m_shown{{DialogControl::Cancel, true},
                                               {DialogControl::Restore, true},
                                               {DialogControl::Close, true},
                                               {DialogControl::Info, true}} {}

void RecordingView::ShowControl(DialogControl control, bool show) {
    calls.push_back(std::string(show ? "show " : "hide ") + NameOf(control));
    m_shown[control] = show;
}

void RecordingView::FocusControl(DialogControl control) {
    calls.push_back(std::string("focus ") + NameOf(control));
    focus = control;
}

void RecordingView::SetLogText(const std::string& text) {
    calls.push_back("set " + text);
    m_log = text;
}

void RecordingView::AppendLogText(std::string_view text) {
    calls.push_back("append " + std::string(text));
    m_log += text;
}

int RecordingView::LogDisplayLineCount() {
    ++displayLineQueries;
    // A test can put its own function in displayLines, for example to count wrapped lines.
    return displayLines(m_log);
}

void RecordingView::ScrollLogToEnd() {
    calls.push_back("scroll to end");
}

void RecordingView::ShowLogScrollBar() {
    calls.push_back("show scroll bar");
    scrollBar = true;
}

void RecordingView::RepaintLog() {
    calls.push_back("repaint log");
}

void RecordingView::EndDialog(DialogResult ended) {
    calls.push_back(ended == DialogResult::Ok ? "end ok" : "end cancel");
    result = ended;
}
