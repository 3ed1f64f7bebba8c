// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/folderflush.h"

#include "platform/fsops.h"

#include <utility>

// Runs one folder flush for all changes marked since the last, at destruction if not sooner.
FolderFlush::FolderFlush(const RootPin& player, std::string folder)
    : m_player(player), m_folder(std::move(folder)) {}

FolderFlush::~FolderFlush() {
    Now();
}

void FolderFlush::Now() {
    if (m_pending) {
        // Cleared first, so the destructor won't repeat a flush that threw.
        m_pending = false;
        FlushFolder(m_player, m_folder);
    }
}
