// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoreview.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A view without a window: it keeps what a window would show and records
// every call the dialog makes, in order.
class RecordingView final : public RestoreView {
public:
    RecordingView();

    void ShowControl(DialogControl control, bool show) override;
    void FocusControl(DialogControl control) override;
    void SetLogText(const std::string& text) override;
    void AppendLogText(std::string_view text) override;
    int LogDisplayLineCount() override;
    void ScrollLogToEnd() override;
    void ShowLogScrollBar() override;
    void RepaintLog() override;
    void EndDialog(DialogResult result) override;

    // What the box would show.
    const std::string& LogText() const { return m_log; }

    bool Shown(DialogControl control) const { return m_shown.at(control); }
    std::vector<std::string> calls; // e.g. "show Close", "append ...", "scroll to end"
    std::optional<DialogControl> focus;
    std::optional<DialogResult> result;
    bool scrollBar = false;
    int displayLineQueries = 0; // how often the dialog asked for the count
    // Display lines of a text; by default one per line break, plus the line after the last.
    std::function<int(const std::string& log)> displayLines;

private:
    std::map<DialogControl, bool> m_shown;
    std::string m_log;
};

const char* NameOf(DialogControl control);
