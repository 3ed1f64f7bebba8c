// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Folder listing in the framework's find-first/find-next style.
//
// FindFile lists every entry of one folder in the order the file system
// returns them. FindNextFile makes the next entry current and returns whether
// a further one follows, so the loop
//     do { more = find.FindNextFile(); ...use current... } while (more);
// visits every entry exactly once. The entries are read whole at FindFile; the
// folder stays open until Close so that its subfolders are opened from it and
// never again by name. A listing may be reused: FindFile on it again drops
// what it held and keeps its buffers.
class CFileFind final {
public:
    CFileFind();
    ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Lists folder (made absolute; "" is the top folder). A folder that
    // cannot be listed gives false and an empty listing.
    bool FindFile(const std::string& folder);
    // Lists parent's current entry, opened from parent's open folder without
    // following a link: a link, or a folder swapped for one since parent was
    // read, lists nothing. parent must stay as it is (no FindNextFile, no
    // Close) until this listing is closed or destroyed. Chains of any depth
    // work: only a bounded number of folders are held open at once.
    bool FindFile(CFileFind& parent);
    bool FindNextFile();
    // Ends the listing and lets the folder go; also done by the destructor.
    void Close();

    // The current entry. Inline, since a search asks them of every entry.
    bool IsDots() const {
        const std::string_view name = m_current.name;
        return name == "." || name == "..";
    }
    // The directory attribute: a folder, or a link to one. FindFile(parent)
    // enters only a real folder.
    bool IsDirectory() const {
        return m_current.directory || (m_current.link && LinkLeadsToFolder());
    }
    // A symbolic link (on Windows a reparse point), wherever it points.
    bool IsLink() const { return m_current.link; }
    // Valid until the next FindFile or Close, so that a folder's names can be
    // kept while it is listed without copying them.
    std::string_view GetFileName() const { return m_current.name; }
    // The listed folder, made absolute, then a slash and the entry's name.
    std::string GetFilePath() const;
    // The same path appended to out, so that many paths can share one buffer.
    void AppendFilePath(std::string& out) const;
    // The first bytes of the current entry when it is a plain file (not a
    // link), read through the open folder: how many were read, fewer for a
    // short file, 0 when it cannot be read.
    std::size_t ReadFileStart(unsigned char* buffer, std::size_t size) const;

    // What each system keeps for a listing.
    struct Listing;

private:
    // What FindNextFile tells of the entry it makes current; all empty and
    // false when there is none.
    struct Current {
        std::string_view name; // into the listing
        // The directory attribute where the listing tells it; of a link, the
        // system may have to be asked (LinkLeadsToFolder).
        bool directory = false;
        bool link = false;
    };

    // For a link: whether it leads to a folder, asked of the system the
    // first time.
    bool LinkLeadsToFolder() const;

    Current m_current;
    std::unique_ptr<Listing> m_listing;
};

// Looks name up in folder without listing it: the entry's path as a listing
// of folder gives it (GetFilePath, the name as stored), or "" when the lookup
// cannot tell it and the caller must list the folder. A folder of a hundred
// thousand songs is then not read just to find one name. With mustBeFolder
// only a folder counts, or what a listing takes for one. On Linux the entry
// must be spelt exactly name, on a file system that keeps letter case apart
// (where the name in the other case is no other name for it); on Windows,
// which folds case, the lookup finds it in any case and tells the stored
// spelling.
std::string FindEntryByName(const std::string& folder, const std::string& name, bool mustBeFolder);
