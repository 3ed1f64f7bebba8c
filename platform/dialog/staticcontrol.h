#pragma once

#include "platform/dialog/wintypes.h"

#include <QWidget>

#include <functional>

class CDC;

// The window of a static text control. Before each paint it asks for its
// colours, as the platform's statics do: it hands a device context to the
// colour request and fills its background with the brush that comes back
// (its parent's own background when none does), then draws its text in the
// context's font and colour, filling each line's cell with the context's
// background colour first unless the mode is transparent.
class StaticControl final : public QWidget {
public:
    StaticControl(QWidget* parent, QString text, bool wordWrap);

    const QString& Text() const { return m_text; }
    void SetText(QString text);

    std::function<HBRUSH(QWidget& control, CDC& dc)> colourRequest;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_wordWrap;
};
