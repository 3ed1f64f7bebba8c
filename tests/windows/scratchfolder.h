// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/win32/removetree.h"

#include <string>
#include <string_view>

// A fresh folder under the user's temporary folder, removed with everything
// in it when the object goes. The path is a \\?\ path, so trees deeper than
// MAX_PATH can be built in it and still be removed.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// Makes the file at path (a \\?\ path or any other), or empties it, and
// writes bytes into it; false on any failure.
bool MakeFile(const std::wstring& path, std::string_view bytes = {});
