// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/logbox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Lone CR and LF are no line breaks in the box; they show as their symbols.
constexpr std::string_view kCarriageReturnSymbol = "\xE2\x90\x8D"; // U+240D
constexpr std::string_view kLineFeedSymbol = "\xE2\x90\x8A";       // U+240A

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

LogBox::LogBox(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(2);
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(WidgetWidth);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int) { OnContentsChange(position); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { OnContentsChanged(); });
}

void LogBox::SetText(std::string text) {
    m_writing = true;
    setPlainText(ToDisplay(text));
    m_writing = false;
    m_text = std::move(text);
    ++m_revision;
    m_staleFrom = 0;
}

void LogBox::AppendText(std::string_view text) {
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
    if (joinsBreak) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.insertText(
            ToDisplay(std::string_view(m_text).substr(m_text.size() - text.size() - 1)));
    } else {
        cursor.insertText(ToDisplay(text));
    }
    m_writing = false;
}

int LogBox::DisplayLineCount() {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (layout != nullptr && m_staleFrom != INT_MAX) {
        for (QTextBlock block = document()->findBlockByNumber(m_staleFrom); block.isValid();
             block = block.next()) {
            layout->ensureBlockLayout(block);
        }
        m_staleFrom = INT_MAX;
    }
    return document()->lineCount();
}

void LogBox::ScrollToEnd() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void LogBox::ShowVerticalScrollBar(bool show) {
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
    }
}

bool LogBox::VerticalScrollBarShown() const {
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void LogBox::resizeEvent(QResizeEvent* event) {
    // A new width wraps every line anew (the scroll bar appearing narrows it).
    QPlainTextEdit::resizeEvent(event);
    m_staleFrom = 0;
}

void LogBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_staleFrom = 0;
    }
}

bool LogBox::canInsertFromMimeData(const QMimeData*) const {
    return false;
}

void LogBox::insertFromMimeData(const QMimeData*) {}

void LogBox::OnContentsChange(int position) {
    m_staleFrom = std::min(m_staleFrom, document()->findBlock(position).blockNumber());
}

void LogBox::OnContentsChanged() {
    if (!m_writing) {
        // Changed through the toolkit directly: take the text back from it.
        m_text = FromDisplay(toPlainText());
        ++m_revision;
    }
}
