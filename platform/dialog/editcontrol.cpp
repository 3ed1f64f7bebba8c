/*
 * Keeps the program's text as bytes next to the toolkit document that displays it. SetText and
 * AppendText update both, raising m_writing so that the change signal does not read the document
 * back over the bytes. Every document change also moves m_staleFrom back to the first block it
 * touched, if that lies earlier, and DisplayLineCount lays out from there to the end. Byte offsets
 * for selections pass through the same translation that produced the displayed text.
 */
#include "platform/dialog/editcontrol.h"

#include "platform/dialog/dialogtemplate.h"
#include "platform/dialog/messages.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace {

// Lone CR and LF are no line breaks in the box; they show as their symbols,
// one character each, so offsets into the text still map one to one.
constexpr std::string_view kCarriageReturnSymbol = "\xE2\x90\x8D"; // U+240D
constexpr std::string_view kLineFeedSymbol = "\xE2\x90\x8A";       // U+240A

// The six bytes of a, CR, LF, b, CR, c become five characters: a, a line break, b, the CR symbol,
// c.
QString ToDisplay(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            shown += '\n';
            ++i;
        } else if (c == '\r') {
            shown += kCarriageReturnSymbol;
        } else if (c == '\n') {
            shown += kLineFeedSymbol;
        } else {
            shown += c;
        }
    }
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::string FromDisplay(const QString& shown) {
    const QByteArray bytes = shown.toUtf8();
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes.size()));
    for (const char c : bytes) {
        if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

EditControl::EditControl(QWidget* parent, unsigned style) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(2);
    // With undo on, each append would also be recorded as an undo step.
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    // Leaving out the editable flag stops typing, while changes made through a text cursor still
    // work.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((style & ws::kVScroll) != 0 ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAlwaysOff);
    setLineWrapMode((style & ws::kAutoHScroll) != 0 ? NoWrap : WidgetWidth);
    if ((style & ws::kReadOnly) != 0) {
        QPalette shaded = palette();
        shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
        setPalette(shaded);
    }
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int) { OnContentsChange(position); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { OnContentsChanged(); });
}

void EditControl::SetText(std::string text) {
    m_writing = true;
    setPlainText(ToDisplay(text));
    m_writing = false;
    m_text = std::move(text);
    ++m_revision;
    m_staleFrom = 0;
}

void EditControl::AppendText(std::string_view text) {
    // Besides saving work, this keeps front() below from being called on an empty view.
    if (text.empty()) {
        return;
    }
    // A CR LF split between the old end and the new text is one line break.
    const bool joinsBreak = !m_text.empty() && m_text.back() == '\r' && text.front() == '\n';
    m_text.append(text);
    ++m_revision;
    m_writing = true;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // After "a" CR, appending LF "b" finds the CR symbol at the end of the display. The symbol is
    // selected and replaced by the translation of CR LF "b", which starts one byte before the new
    // text in m_text; that is why m_text is extended first.
    if (joinsBreak) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.insertText(
            ToDisplay(std::string_view(m_text).substr(m_text.size() - text.size() - 1)));
    } else {
        cursor.insertText(ToDisplay(text));
    }
    m_writing = false;
}

int EditControl::DisplayLineCount() {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    // INT_MAX marks that no block is stale. The toolkit lays out plain-text blocks lazily, so the
    // stale ones must be laid out before lineCount includes their wrapped lines.
    if (layout != nullptr && m_staleFrom != INT_MAX) {
        for (QTextBlock block = document()->findBlockByNumber(m_staleFrom); block.isValid();
             block = block.next()) {
            layout->ensureBlockLayout(block);
        }
        m_staleFrom = INT_MAX;
    }
    return document()->lineCount();
}

void EditControl::SetSelection(std::size_t start, std::size_t end) {
    QTextCursor cursor(document());
    cursor.setPosition(DisplayPosition(start));
    // The anchor stays at start and the caret goes to end, which is where ScrollCaret then
    // scrolls.
    cursor.setPosition(DisplayPosition(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditControl::ScrollCaret() {
    ensureCursorVisible();
}

void EditControl::ShowVerticalScrollBar(bool show) {
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // A change of the bar alters the width left for the text and so wraps all lines anew; a policy
    // already in force is left alone.
    if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
    }
}

bool EditControl::VerticalScrollBarShown() const {
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void EditControl::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (notify) {
        notify(EN_SETFOCUS);
    }
}

void EditControl::resizeEvent(QResizeEvent* event) {
    // A new width wraps every line anew (the scroll bar appearing narrows it).
    QPlainTextEdit::resizeEvent(event);
    m_staleFrom = 0;
}

void EditControl::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_staleFrom = 0;
    }
}

bool EditControl::canInsertFromMimeData(const QMimeData*) const {
    return false;
}

void EditControl::insertFromMimeData(const QMimeData*) {}

void EditControl::OnContentsChange(int position) {
    // The earliest stale block is kept: with 40 recorded, a change in block 12 lowers it to 12,
    // and one in block 90 leaves it at 40.
    m_staleFrom = std::min(m_staleFrom, document()->findBlock(position).blockNumber());
}

void EditControl::OnContentsChanged() {
    if (!m_writing) {
        // Changed through the toolkit directly: take the text back from it.
        m_text = FromDisplay(toPlainText());
        ++m_revision;
    }
}

int EditControl::DisplayPosition(std::size_t byteOffset) const {
    // The count includes the document's closing paragraph mark, so the last caret position is one
    // less, and 0 in an empty box.
    const int end = document()->characterCount() - 1;
    if (byteOffset >= m_text.size()) {
        return end;
    }
    // In a, CR, LF, b the byte offset 3 gives position 2, just after the break. Offset 2, between
    // CR and LF, gives 2 as well, because the lone CR counts as one symbol.
    return std::min(
        end, static_cast<int>(ToDisplay(std::string_view(m_text).substr(0, byteOffset)).size()));
}
