// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

class RootPin;

// Writes the fixed files of the player's database folder. Each operation
// writes to the path it is given, relative to the pinned root, and returns false
// only when the file cannot be written at all: it, its folder or its medium is
// read-only, or its folder is missing (nothing is created then). A medium that
// refuses the new file, and a refused write or close, escape as CFileException. The bytes go out
// one at a time, as the images are defined, through CFile's buffer.
class CImageWriter {
public:
    // The writer holds only the pin every file is reached from.
    explicit CImageWriter(const RootPin& player) : m_player(player) {}
    virtual ~CImageWriter();

    bool WriteDbImage(const std::string& path);       // iTunesDB, 3000 bytes
    bool WriteControlImage(const std::string& path);  // iTunesControl, 262144 bytes
    bool WritePrefsImage(const std::string& path);    // iTunesPrefs, 236 bytes
    bool WriteWinPrefsImage(const std::string& path); // winPrefs, 16 bytes
    bool CreateEmptyFile(const std::string& path);    // iTunesPlaylists, iTunesPodcasts

    // Whether any file written so far was replaced; one that already held
    // its image is left as it was (see DbFile).
    bool ReplacedAny() const { return m_replaced; }

private:
    bool Write(const std::string& path, std::span<const std::uint8_t> image);

    const RootPin& m_player;
    bool m_replaced = false;
};
