// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileexception.h"

// Builds the message in the base first, while both strings are still whole, then moves them into
// the members.
CFileException::CFileException(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), m_path(std::move(path)),
      m_reason(std::move(reason)) {}
