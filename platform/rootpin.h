// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

// Holds the player's top folder open for the length of one operation. Every
// file operation below the root is handed the pin and reaches its folder from
// the open folder rather than by name, so a player that is pulled out (and
// unmounted lazily) mid-restore can never make us write into whatever then
// lies at its name — the empty mount point folder on the system disk,
// typically. The operations take paths relative to the root; one that starts
// at a top folder of its own (a separator first) is refused.
class RootPin final {
public:
    explicit RootPin(const std::string& root);
    ~RootPin();
    RootPin(const RootPin&) = delete;
    RootPin& operator=(const RootPin&) = delete;

    // True while the root's name still leads to the folder that was pinned.
    bool StillInPlace() const;

    const std::string& Root() const { return m_root; }

    // The full path of an entry given relative to the root, as messages name
    // it: the root, this system's separator, then the relative path written
    // with that separator. Never used to reach the entry.
    std::string PathOf(const std::string& relative) const;

    // Whether a path given relative to the root lies below it ("" is the root
    // itself): not when it starts with a separator.
    static bool IsBelow(const std::string& relative);

    // The system's hold on the folder; only the platform's file operations
    // know what is inside.
    struct Handle;
    const Handle& Held() const { return *m_handle; }

private:
    std::string m_root;
    std::unique_ptr<Handle> m_handle;
};
