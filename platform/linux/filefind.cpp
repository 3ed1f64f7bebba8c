// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filefind.h"

#include "platform/linux/filedescriptor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A chain of folders holds one descriptor per level. Past this many levels
// the shallowest ones are set aside and found again through ".." on the way
// back, so a tree of any depth stays within the process's descriptor limit.
constexpr unsigned kOpenLevels = 64;

// The system fills a read buffer with as many entries as fit, and needs room
// for at least one: a record of the longest name fits this with room over.
constexpr std::size_t kReadSize = 256 * 1024;
constexpr std::size_t kLeastRoom = 4096;

// A walk reuses the listing of each depth folder after folder, so down to
// this depth a listing reads into a buffer of its own, kept from folder to
// folder, and its entries are used where the system put them. Deeper, it
// reads into one buffer of the thread's and keeps a copy of just the bytes its
// folder needs, so that a deep chain does not hold a large buffer per level.
constexpr unsigned kOwnBufferLevels = 64;

std::string MakeAbsolute(const std::string& folder) {
    if (folder.starts_with('/')) {
        return folder;
    }
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return folder;
    }
    std::string base(cwd);
    if (folder == ".") {
        return base;
    }
    return base == "/" ? "/" + folder : base + "/" + folder;
}

unsigned char TypeOfMode(mode_t mode) {
    if (S_ISDIR(mode)) {
        return DT_DIR;
    }
    if (S_ISREG(mode)) {
        return DT_REG;
    }
    if (S_ISLNK(mode)) {
        return DT_LNK;
    }
    // Devices, pipes and sockets are all just "not a folder" to a listing.
    return DT_FIFO;
}

// The type of an entry the listing does not type (some file systems, FUSE
// among them, do not say), asked without following a link. Rare: kept out of
// the listing's steps.
[[gnu::noinline]] unsigned char TypeAt(const FileDescriptor& folder, const char* name) {
    struct stat st {};
    return folder.Valid() && ::fstatat(folder.Get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0
               ? TypeOfMode(st.st_mode)
               : static_cast<unsigned char>(DT_FIFO);
}

} // namespace

struct CFileFind::Listing {
    FileDescriptor folderFd;
    std::string folder; // absolute, no trailing slash unless it is "/"
    // The folder's entries as the system gave them: recordCount bytes at
    // records, in own or in kept.
    const char* records = nullptr;
    std::size_t recordCount = 0;
    std::unique_ptr<char[]> own;
    std::size_t ownSize = 0;
    std::vector<char> kept;
    std::size_t next = 0; // offset of the record FindNextFile makes current next

    // The current entry's type; its name is CFileFind's m_current.name, which
    // points into the record, where the system ends it with a zero.
    unsigned char type = DT_UNKNOWN;
    mutable signed char linkToFolder = -1; // asked only when needed: -1 not yet

    Listing* parent = nullptr; // the listing this one was opened from
    unsigned depth = 0;
    // Set aside for the descriptor budget; identity kept to find it again.
    bool setAside = false;
    dev_t device = 0;
    ino_t inode = 0;

    bool ReadAll();
    void SetAside();
    void ComeBackTo(Listing& parentListing) const;
    void ClearCurrent() {
        type = DT_UNKNOWN;
        linkToFolder = -1;
    }
};

bool CFileFind::Listing::ReadAll() {
    next = 0;
    recordCount = 0;
    if (depth < kOwnBufferLevels) {
        for (;;) {
            if (ownSize - recordCount < kLeastRoom) {
                // A larger folder than any before at this depth.
                const std::size_t size = ownSize == 0 ? kReadSize : ownSize * 2;
                auto larger = std::make_unique_for_overwrite<char[]>(size);
                std::copy_n(own.get(), recordCount, larger.get());
                own = std::move(larger);
                ownSize = size;
            }
            const ssize_t got =
                ::getdents64(folderFd.Get(), own.get() + recordCount, ownSize - recordCount);
            // Whatever was read before a failure is still listed.
            if (got <= 0) {
                break;
            }
            recordCount += static_cast<std::size_t>(got);
        }
        records = own.get();
        return recordCount > 0;
    }
    thread_local std::unique_ptr<char[]> scratch;
    if (!scratch) {
        scratch = std::make_unique_for_overwrite<char[]>(kReadSize);
    }
    kept.clear();
    for (;;) {
        const ssize_t got = ::getdents64(folderFd.Get(), scratch.get(), kReadSize);
        if (got <= 0) {
            break;
        }
        kept.insert(kept.end(), scratch.get(), scratch.get() + got);
    }
    records = kept.data();
    recordCount = kept.size();
    return recordCount > 0;
}

void CFileFind::Listing::SetAside() {
    struct stat st {};
    if (!folderFd.Valid() || ::fstat(folderFd.Get(), &st) != 0) {
        return;
    }
    device = st.st_dev;
    inode = st.st_ino;
    folderFd = FileDescriptor();
    setAside = true;
}

// Reopens the parent through "..", which is never a link, and takes it only if
// it is the very folder that was set aside: one moved meanwhile is lost, and
// its remaining subfolders are then left out like any folder that vanished.
void CFileFind::Listing::ComeBackTo(Listing& parentListing) const {
    parentListing.setAside = false;
    if (!folderFd.Valid()) {
        return;
    }
    FileDescriptor up(::openat(folderFd.Get(), "..", kFolderFlags));
    struct stat st {};
    if (up.Valid() && ::fstat(up.Get(), &st) == 0 && st.st_dev == parentListing.device &&
        st.st_ino == parentListing.inode) {
        parentListing.folderFd = std::move(up);
    }
}

CFileFind::CFileFind() : m_listing(std::make_unique<Listing>()) {}

CFileFind::~CFileFind() {
    Close();
}

void CFileFind::Close() {
    Listing& l = *m_listing;
    if (l.parent != nullptr && l.parent->setAside) {
        l.ComeBackTo(*l.parent);
    }
    l.folderFd = FileDescriptor();
    l.records = nullptr;
    l.recordCount = 0;
    l.kept.clear();
    l.next = 0;
    l.parent = nullptr;
    l.depth = 0;
    l.setAside = false;
    l.ClearCurrent();
    m_current = Current();
}

bool CFileFind::FindFile(const std::string& folder) {
    Close();
    Listing& l = *m_listing;
    // "" is the top folder, as the path "/" that joins it with a name.
    l.folder = MakeAbsolute(folder.empty() ? std::string(1, '/') : folder);
    // The top folder is named by the user and may itself be reached through a
    // link; nothing below it is.
    l.folderFd = FileDescriptor(::open(l.folder.c_str(), kFolderFlags));
    return l.folderFd.Valid() && l.ReadAll();
}

bool CFileFind::FindFile(CFileFind& parent) {
    Close();
    Listing& p = *parent.m_listing;
    const std::string_view name = parent.m_current.name;
    if (!parent.m_current.directory || !p.folderFd.Valid()) {
        return false;
    }
    Listing& l = *m_listing;
    l.folderFd = FileDescriptor(::openat(p.folderFd.Get(), name.data(), kFolderFlags | O_NOFOLLOW));
    if (!l.folderFd.Valid()) {
        return false;
    }
    l.folder.assign(p.folder == "/" ? std::string_view() : std::string_view(p.folder));
    l.folder += '/';
    l.folder.append(name);
    l.parent = &p;
    l.depth = p.depth + 1;
    if (l.depth >= kOpenLevels) {
        Listing* far = &p;
        for (unsigned k = 1; k < kOpenLevels && far->parent != nullptr; ++k) {
            far = far->parent;
        }
        if (!far->setAside) {
            far->SetAside();
        }
    }
    return l.ReadAll();
}

bool CFileFind::FindNextFile() {
    Listing& l = *m_listing;
    if (l.next >= l.recordCount) {
        l.ClearCurrent();
        m_current = Current();
        return false;
    }
    const char* record = l.records + l.next;
    unsigned short length = 0;
    std::memcpy(&length, record + offsetof(struct dirent64, d_reclen), sizeof length);
    l.next += length;
    l.linkToFolder = -1;
    l.type = static_cast<unsigned char>(record[offsetof(struct dirent64, d_type)]);
    const char* name = record + offsetof(struct dirent64, d_name);
    if (l.type == DT_UNKNOWN) {
        l.type = TypeAt(l.folderFd, name);
    }
    m_current.name = std::string_view(name, std::strlen(name));
    m_current.directory = l.type == DT_DIR;
    m_current.link = l.type == DT_LNK;
    return l.next < l.recordCount;
}

bool CFileFind::LinkLeadsToFolder() const {
    const Listing& l = *m_listing;
    if (l.linkToFolder < 0) {
        struct stat st {};
        l.linkToFolder = l.folderFd.Valid() &&
                                 ::fstatat(l.folderFd.Get(), m_current.name.data(), &st, 0) == 0 &&
                                 S_ISDIR(st.st_mode)
                             ? 1
                             : 0;
    }
    return l.linkToFolder == 1;
}

void CFileFind::AppendFilePath(std::string& out) const {
    const Listing& l = *m_listing;
    // The top folder "/" already ends in the slash that joins.
    if (l.folder != "/") {
        out.append(l.folder);
    }
    out += '/';
    out.append(GetFileName());
}

std::size_t CFileFind::ReadFileStart(unsigned char* buffer, std::size_t size) const {
    const Listing& l = *m_listing;
    if (l.type != DT_REG || !l.folderFd.Valid()) {
        return 0;
    }
    // Non-blocking, so a pipe put there since the listing cannot hold us.
    FileDescriptor file(::openat(l.folderFd.Get(), m_current.name.data(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) {
        return 0;
    }
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(file.Get(), buffer + filled, size - filled);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

std::string FindEntryByName(const std::string& folder, const std::string& name, bool mustBeFolder) {
    // Built as AppendFilePath builds a listed entry's path.
    const std::string absolute = MakeAbsolute(folder.empty() ? std::string(1, '/') : folder);
    const std::string base = absolute == "/" ? std::string() : absolute;
    const std::string path = base + '/' + name;
    struct stat exact {};
    if (name.empty() || ::lstat(path.c_str(), &exact) != 0) {
        return {};
    }
    struct stat followed {};
    if (mustBeFolder && (::stat(path.c_str(), &followed) != 0 || !S_ISDIR(followed.st_mode))) {
        return {};
    }
    // The name in the other letter case leading to the same entry means a
    // file system that folds case (FAT, as players are): the entry may be
    // stored in either, so the listing decides, as ever.
    std::string flipped = name;
    for (char& c : flipped) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    struct stat other {};
    if (flipped == name || (::lstat((base + '/' + flipped).c_str(), &other) == 0 &&
                            other.st_dev == exact.st_dev && other.st_ino == exact.st_ino)) {
        return {};
    }
    return path;
}
