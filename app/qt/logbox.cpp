// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/logbox.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// How long one slice of the count may keep events waiting.
constexpr qint64 kSliceNs = 4'000'000;
// The first slice waits until the box has been painted where the user
// scrolled it; later ones leave room for paints and input between them. (A
// zero timer would come before every paint, which the toolkit posts at low
// priority.)
constexpr int kFirstSliceAfterMs = 50;
constexpr int kSliceEveryMs = 1;
// Lines laid out between two looks at the time.
constexpr int kLinesPerLook = 32;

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
    const std::string_view display(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::string text;
    text.reserve(display.size());
    for (std::size_t i = 0; i < display.size(); ++i) {
        if (display[i] == '\n') {
            text += "\r\n";
        } else if (display.substr(i).starts_with(kCarriageReturnSymbol)) {
            text += '\r';
            i += kCarriageReturnSymbol.size() - 1;
        } else if (display.substr(i).starts_with(kLineFeedSymbol)) {
            text += '\n';
            i += kLineFeedSymbol.size() - 1;
        } else {
            text += display[i];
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
    m_counting.setSingleShot(true);
    connect(&m_counting, &QTimer::timeout, this, [this] { CountSlice(); });
    // Every move the user makes with the bar or the wheel; moves made by the
    // program (scrolling to the end) are not among them.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { CountLater(kFirstSliceAfterMs); });
}

std::string LogBox::Text() const {
    return FromDisplay(toPlainText());
}

void LogBox::SetText(std::string_view text) {
    setPlainText(ToDisplay(text));
    m_endsWithReturn = text.ends_with('\r');
    m_staleFrom = 0;
}

void LogBox::AppendText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (m_endsWithReturn && text.front() == '\n') {
        // The CR's symbol and the LF become one line break.
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.insertText(ToDisplay("\r" + std::string(text)));
    } else {
        cursor.insertText(ToDisplay(text));
    }
    m_endsWithReturn = text.ends_with('\r');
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

bool LogBox::CountPending() const {
    return m_staleFrom != INT_MAX;
}

void LogBox::CountLater(int afterMs) {
    if (CountPending() && isVisible()) {
        m_counting.start(afterMs);
    }
}

void LogBox::CountSlice() {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (layout == nullptr || !isVisible() || !CountPending()) {
        return;
    }
    // Where the view stands, so that it stays on the same lines while the
    // lines above them grow; a view that shows the caret at the end follows
    // the end.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = textCursor().atEnd() && viewport()->rect().intersects(cursorRect());
    const QTextBlock top = firstVisibleBlock();
    const int intoTop = bar->value() - top.firstLineNumber();
    const int inView =
        top.blockNumber() + viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;

    QElapsedTimer slice;
    slice.start();
    QTextBlock block = document()->findBlockByNumber(m_staleFrom);
    for (int looked = 0; block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        // The count stays with the block; its glyphs are made again when
        // it comes into view.
        if (block.blockNumber() < top.blockNumber() || block.blockNumber() > inView) {
            block.clearLayout();
        }
        if (++looked == kLinesPerLook) {
            looked = 0;
            if (slice.nsecsElapsed() > kSliceNs) {
                block = block.next();
                break;
            }
        }
    }
    m_staleFrom = block.isValid() ? block.blockNumber() : INT_MAX;

    // The range follows the counts only when told that the size changed.
    emit layout->documentSizeChanged(layout->documentSize());
    if (atEnd) {
        ensureCursorVisible();
    } else {
        bar->setValue(top.firstLineNumber() + intoTop);
    }
    CountLater(kSliceEveryMs);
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
