#pragma once

#include <string>

// Holds the player's top folder open for the length of one operation. While
// a pin is active, every folder below its root is reached from the open
// folder rather than by name, so a player that is pulled out (and unmounted
// lazily) mid-restore can never make us write into whatever then lies at its
// name — the empty mount point folder on the system disk, typically.
class CRootPin final {
public:
    explicit CRootPin(const std::string& root);
    ~CRootPin();
    CRootPin(const CRootPin&) = delete;
    CRootPin& operator=(const CRootPin&) = delete;

    // True while the root's name still leads to the folder that was pinned.
    bool StillInPlace() const;

    // The pin in force, or null. One operation runs at a time.
    static const CRootPin* Active();

    const std::string& Root() const { return m_root; }
    int Fd() const { return m_fd; }

    // When path is the root or below it: the part after the root ("" for the
    // root itself). Otherwise false.
    bool Below(const std::string& path, std::string& rest) const;

private:
    std::string m_root;
    int m_fd = -1;
    const CRootPin* m_outer = nullptr;
};
