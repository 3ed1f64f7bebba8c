// SPDX-License-Identifier: GPL-3.0-or-later
// What CFileFind does the same on every system; the listing itself is each
// system's own.
#include "platform/filefind.h"

std::string CFileFind::GetFilePath() const {
    std::string path;
    AppendFilePath(path);
    return path;
}
