#pragma once

#include <QPixmap>
#include <QWidget>

// The window of a static picture control: shows its bitmap at its top left
// corner and takes the bitmap's size.
class PictureControl final : public QWidget {
public:
    PictureControl(QWidget* parent, QPixmap picture);

    const QPixmap& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
