// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/imagewriter.h"

#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/rootpin.h"
#include "restore/images/controlimage.h"
#include "restore/images/dbimage.h"
#include "restore/images/prefsimage.h"
#include "restore/images/winprefsimage.h"

#include <cstdint>
#include <span>

namespace {

// Opens the path as a new file and writes the whole image with one call.
// Close is explicit: its failure must reach the caller rather than be
// swallowed by the destructor. Only a file that cannot be written at all
// (read-only, its folder missing) is passed over; a medium that refuses the
// new file (full, out of inodes, failing) fails like a refused write, or the
// image would silently stay old.
bool WriteImage(const RootPin& player, const std::string& path,
                std::span<const std::uint8_t> image) {
    CFile file;
    if (!file.Open(player, path, CFile::modeCreate | CFile::modeWrite)) {
        if (file.LastOpenFailure() == CFile::OpenFailure::Refused) {
            throw CFileException(player.PathOf(path), file.LastOpenReason());
        }
        return false;
    }
    if (!image.empty()) {
        file.Write(image.data(), image.size());
    }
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
