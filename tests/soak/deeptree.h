// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Files below root at paths longer than the system's path limit (PATH_MAX,
// 4096 bytes with the closing NUL): no call taking a whole path reaches them,
// so they are made, and removed again, one folder at a time relative to open
// descriptors.
class DeepTree final {
public:
    // top is the first folder below root that the tree lives in; it is removed
    // with everything below it when the tree goes.
    DeepTree(std::string root, std::string top);
    ~DeepTree();
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    // Creates root/top/relative: the folders on the way and an empty file at
    // the end. Components are at most 255 bytes; the whole may be any length.
    void AddFile(const std::string& relative) const;

private:
    std::string m_root;
    std::string m_top;
};
