// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/imagewriter.h"

#include "restore/dbfile.h"
#include "restore/images/controlimage.h"
#include "restore/images/dbimage.h"
#include "restore/images/prefsimage.h"
#include "restore/images/winprefsimage.h"

CImageWriter::~CImageWriter() = default;

// Writes the whole image as a new file at path. Only a file that cannot be
// written at all is passed over (see DbFile::Open).
bool CImageWriter::Write(const std::string& path, std::span<const std::uint8_t> image) {
    DbFile file;
    if (!file.Open(m_player, path, image.size())) {
        return false;
    }
    file.Write(image);
    file.Close();
    m_replaced = m_replaced || file.Replaced();
    return true;
}

bool CImageWriter::WriteDbImage(const std::string& path) {
    return Write(path, DbImage());
}

bool CImageWriter::WriteControlImage(const std::string& path) {
    return Write(path, ControlImage());
}

bool CImageWriter::WritePrefsImage(const std::string& path) {
    return Write(path, PrefsImage());
}

bool CImageWriter::WriteWinPrefsImage(const std::string& path) {
    return Write(path, WinPrefsImage());
}

bool CImageWriter::CreateEmptyFile(const std::string& path) {
    // Nothing to write; the close still turns the new, empty file into the
    // file at path (an existing one is cut to nothing).
    return Write(path, {});
}
