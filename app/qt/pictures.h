// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, compiled in as toolkit resources named by their
// resource ids: bitmaps as ":/bitmap/<id>", icon groups (icon files holding
// several sizes) as ":/icon/<id>".

// The system's standard (large) icon size, in pixels.
inline constexpr int kLargeIconSize = 32;

QPixmap LoadBitmap(int resourceId);

// The image of an icon group that has the standard large size (or, lacking
// one, its largest), as an icon of that one image.
QIcon LoadIcon(int resourceId);
