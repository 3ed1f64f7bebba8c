// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/imagewriter.h"

#include "restore/dbfile.h"
#include "restore/images/controlimage.h"
#include "restore/images/dbimage.h"
#include "restore/images/prefsimage.h"
#include "restore/images/winprefsimage.h"

#include <cstdint>
#include <span>

namespace {

// Writes the whole image as a new file at path. Only a file that cannot be
// written at all is passed over (see DbFile::Open).
bool WriteImage(const RootPin& player, const std::string& path,
                std::span<const std::uint8_t> image) {
    DbFile file;
    if (!file.Open(player, path)) {
        return false;
    }
    file.Write(image);
    file.Close();
    return true;
}

} // namespace

CImageWriter::~CImageWriter() = default;

bool CImageWriter::WriteDbImage(const std::string& path) {
    return WriteImage(m_player, path, DbImage());
}

bool CImageWriter::WriteControlImage(const std::string& path) {
    return WriteImage(m_player, path, ControlImage());
}

bool CImageWriter::WritePrefsImage(const std::string& path) {
    return WriteImage(m_player, path, PrefsImage());
}

bool CImageWriter::WriteWinPrefsImage(const std::string& path) {
    return WriteImage(m_player, path, WinPrefsImage());
}

bool CImageWriter::CreateEmptyFile(const std::string& path) {
    // Nothing to write; the close still turns the new, empty file into the
    // file at path (an existing one is cut to nothing).
    return WriteImage(m_player, path, {});
}
