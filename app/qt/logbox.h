// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QTimer>

#include <string>
#include <string_view>

// The log box: a multiline box without a border that wraps long lines and
// starts without a scroll bar. The program gives it UTF-8 with CR LF line
// ends; the box shows each CR LF as a line break. The text comes only from
// the program, which keeps its own copy: the box takes no typing, paste or
// drop, and holds the text only as it shows it.
//
// Appending at the end touches only the new text, and the display-line count
// lays out only the blocks changed since it was last asked (all of them after
// the width or font changed), so a log of many thousands of lines grows in
// linear time.
//
// The toolkit lays out only the lines it shows and counts every other line
// as one display line, so a scroll bar over a long log with wrapped lines
// spans too few lines. A box that is only looked at does no more than that:
// once it has shown its text it does no work, as any text box. When the user
// scrolls it (bar or wheel), the box lays out the lines not counted yet in
// short slices, between which it takes events, keeping the lines in view
// where they are; the bar then spans every display line. Only the count of
// each laid-out line is kept, not its glyphs.
class LogBox final : public QPlainTextEdit {
public:
    explicit LogBox(QWidget* parent);

    // What the box shows, read back as the program gives text: a line break
    // is CR LF again, and the symbol of a lone CR or LF the character.
    std::string Text() const;
    void SetText(std::string_view text);
    void AppendText(std::string_view text);

    // Lines as displayed: a wrapped line counts once per display line, and
    // the empty line after a final line break counts too.
    int DisplayLineCount();

    // The caret to the end, nothing selected, and scrolled into view.
    void ScrollToEnd();

    void ShowVerticalScrollBar(bool show);
    bool VerticalScrollBarShown() const;

    // Lines whose display-line count is not known yet: the scroll bar's
    // range is not final until they are counted, on request or once the
    // user scrolls.
    bool CountPending() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void OnContentsChange(int position);
    void CountLater(int afterMs);
    void CountSlice();

    // The text so far ends with a CR that shows as its symbol: a text that
    // goes on with an LF makes the two one line break.
    bool m_endsWithReturn = false;
    int m_staleFrom = 0; // first block whose line count may be out of date
    QTimer m_counting;   // the next slice of the count
};
