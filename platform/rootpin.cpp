// SPDX-License-Identifier: GPL-3.0-or-later
// What RootPin does the same on every system: the names of what lies below
// the root. Holding the folder is each system's own.
#include "platform/rootpin.h"

#include "platform/pathsyntax.h"

std::string RootPin::PathOf(const std::string& relative) const {
    return m_root + pathsyntax::Separator() + pathsyntax::Native(relative);
}

bool RootPin::IsBelow(const std::string& relative) {
    return relative.empty() || !pathsyntax::IsSeparator(relative.front());
}
