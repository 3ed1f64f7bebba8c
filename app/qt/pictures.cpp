// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/pictures.h"

#include <QImageReader>

#include <algorithm>

namespace {

// For "icon" and 128 this gives ":/icon/128".
QString ResourcePath(const char* kind, int resourceId) {
    return QStringLiteral(":/%1/%2").arg(QLatin1String(kind)).arg(resourceId);
}

} // namespace

QPixmap LoadBitmap(int resourceId) {
    return QPixmap(ResourcePath("bitmap", resourceId));
}

QIcon LoadIcon(int resourceId) {
    QImageReader reader(ResourcePath("icon", resourceId));
    QImage chosen;
    // A reader may report no count, and the lower bound of 1 still lets one read be tried.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            continue;
        }
        if (image.width() == kLargeIconSize && image.height() == kLargeIconSize) {
            chosen = image;
            break;
        }
        // Only widths are compared, and of equal ones the earlier stays: 16 then 48 gives 48,
        // while a 32 x 32 image found later still replaces it.
        if (chosen.isNull() || image.width() > chosen.width()) {
            chosen = image;
        }
    }
    return chosen.isNull() ? QIcon() : QIcon(QPixmap::fromImage(chosen));
}
