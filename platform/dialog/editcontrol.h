#pragma once

#include <QPlainTextEdit>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The window of a multiline edit box. Its text is kept as the program gave
// it, UTF-8 with CR LF line ends; the toolkit shows each CR LF as a line
// break. The text comes only from the program: the box takes no typing,
// paste or drop, so nothing the user does can change it.
//
// Appending at the end touches only the new text, and the display-line count
// lays out only the blocks changed since it was last asked (all of them after
// the width or font changed), so a log of many thousands of lines grows in
// linear time.
class EditControl final : public QPlainTextEdit {
public:
    EditControl(QWidget* parent, unsigned style);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    void AppendText(std::string_view text);

    // Goes up with every change of the text, by the program or otherwise.
    std::uint64_t Revision() const { return m_revision; }

    // Lines as displayed: a wrapped line counts once per display line, and
    // the empty line after a final line break counts too.
    int DisplayLineCount();

    // Selection by byte offsets into Text().
    void SetSelection(std::size_t start, std::size_t end);
    void ScrollCaret();

    void ShowVerticalScrollBar(bool show);
    bool VerticalScrollBarShown() const;

    // Told about notifications (EN_SETFOCUS).
    std::function<void(unsigned code)> notify;

    // Where the last data exchange left the box, so the next one moves only
    // what changed (see DDX_Text).
    struct ExchangeMark {
        const void* member = nullptr;
        std::uint64_t revision = 0;
        std::size_t size = 0;
    };
    ExchangeMark exchangeMark;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void OnContentsChange(int position);
    void OnContentsChanged();
    int DisplayPosition(std::size_t byteOffset) const;

    std::string m_text;
    std::uint64_t m_revision = 0;
    int m_staleFrom = 0; // first block whose line count may be out of date
    bool m_writing = false;
};
