#pragma once

#include <string>
#include <vector>

// Folder listing in the framework's find-first/find-next style.
//
// FindFile takes "folder/*.*" and lists every entry of the folder in the order
// the file system returns them. FindNextFile makes the next entry current and
// returns whether a further one follows, so the loop
//     do { more = find.FindNextFile(); ...use current... } while (more);
// visits every entry exactly once. The folder is read whole and closed at
// FindFile, so a deep tree walked recursively holds no open folder per level.
class CFileFind final {
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    bool FindFile(const std::string& pattern);
    bool FindNextFile();
    void Close();

    bool IsDots() const;
    // The directory attribute. A symbolic link is never a folder here: the
    // search must not follow a link into a loop or off the player.
    bool IsDirectory() const { return m_current.folder; }
    const std::string& GetFileName() const { return m_current.name; }
    std::string GetFilePath() const;

private:
    struct Entry {
        std::string name;
        bool folder = false;
    };

    std::string m_folder; // absolute, no trailing slash unless it is "/"
    std::vector<Entry> m_entries;
    std::size_t m_index = 0; // the entry FindNextFile makes current next
    Entry m_current;
};
