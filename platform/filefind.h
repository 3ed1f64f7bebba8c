#pragma once

#include <dirent.h>
#include <string>
#include <vector>

// Folder listing in the framework's find-first/find-next style.
//
// FindFile takes either "folder/*.*", which lists every entry of the folder in
// the order the file system returns them (readdir order), or an exact path,
// which finds that one entry. FindNextFile makes the next entry current and
// returns whether a further one follows, so the loop
//     do { more = find.FindNextFile(); ...use current... } while (more);
// visits every entry exactly once. The folder is read whole and closed at
// FindFile, so a deep tree walked recursively holds no descriptor per level.
class CFileFind final {
public:
    CFileFind() = default;
    ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    bool FindFile(const std::string& pattern);
    bool FindNextFile();
    void Close();

    bool IsDots() const;
    // The directory attribute. A symbolic link is never a folder here: the
    // search must not follow a link into a loop or off the player.
    bool IsDirectory() const;
    const std::string& GetFileName() const { return m_current.name; }
    std::string GetFilePath() const;

private:
    struct Entry {
        std::string name;
        unsigned char type = DT_UNKNOWN;
        bool valid = false;
    };

    std::string m_folder; // absolute, no trailing slash unless it is "/"
    std::vector<Entry> m_entries;
    std::size_t m_index = 0; // the entry FindNextFile makes current next
    Entry m_current;
};
