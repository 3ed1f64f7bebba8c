#pragma once

#include <string>

// Opens a folder for use with the *at() calls without following a symbolic
// link on any component of its path. The paths handed in are canonical device
// roots plus relative paths, so any link met on the way lies inside the player
// tree and may point anywhere: refusing it keeps every write on the player.
// Returns -1 with errno set when a component is missing, not a folder or a link.
int OpenFolderNoFollow(const std::string& folder);

// RAII owner of a descriptor from OpenFolderNoFollow or open().
class CFd final {
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd();
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    CFd(CFd&& other) noexcept : m_fd(other.Release()) {}
    CFd& operator=(CFd&& other) noexcept;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release();

private:
    int m_fd;
};

// Splits "a/b/c" into "a/b" and "c"; "/c" gives "/" and "c"; "c" gives "." and "c".
void SplitPath(const std::string& path, std::string& folder, std::string& name);
