// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class RootPin;

// A new file written from start to end: the one way the program writes.
//
// Open creates or truncates the file for writing only. What the caller sees is
// exactly that, but the bytes go to a hidden temporary file beside the target,
// which Close renames over it once everything is on the disk. A player pulled
// out, a full disk or an error halfway therefore leaves the old file whole and
// no temporary file behind. Writes are collected in a buffer, so callers may
// write one byte at a time without a system call per byte.
//
// Every path is relative to the pinned player root and is reached from the
// pin; errors name the full path (RootPin::PathOf).
//
// Close puts the file in place with its data on the medium, but leaves the
// folder's own flush to the caller (FlushFolder), who knows when a batch of
// files is done: one flush then serves every rename before it.
class CFile final {
public:
    // The framework's open flags; the program only ever uses both together.
    static constexpr unsigned modeWrite = 0x0001;
    static constexpr unsigned modeCreate = 0x1000;

    CFile();
    ~CFile(); // an open file that was not closed is abandoned: the old one stays
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False when the file cannot be written: it is not below the pinned root,
    // its folder is missing or a link, it is a folder, or it is read-only (no
    // write permission bit at all, which is how the FAT read-only attribute
    // shows; refused for root as well). Nothing is created then.
    bool Open(const RootPin& player, const std::string& path, unsigned flags);

    // Opens like Open, for a file whose new content is size bytes long and
    // where keeping the file already at path is as good as writing it. While
    // what is written matches that file byte for byte, nothing is created;
    // when the whole of it matched, Close leaves the file as it is: no
    // temporary file, no rename, no flush, nothing worn on a flash medium.
    // The first byte that differs makes it a write like Open's, the matching
    // start copied from the old file. A file of another size, one that cannot
    // be read, a link, or a folder or medium that would refuse a new file is
    // written (or refused) as Open does.
    bool OpenUnlessSame(const RootPin& player, const std::string& path, std::uint64_t size);

    // After Close: whether the new file was put in place (false when the old
    // one held the same bytes and was left as it was).
    bool Replaced() const { return m_replaced; }

    // Why the last Open returned false. A target that cannot be written at all
    // (a read-only file, folder or medium, a folder missing or a link) is what
    // a caller may pass over; a medium that refuses to take the new file
    // (full, out of inodes, failing) is a write error like a refused write.
    enum class OpenFailure {
        None,
        Unreachable, // not below the root, its folder missing or a link, a folder at path
        ReadOnly,    // the file, its folder or the whole medium is read-only
        Refused,     // the new file could not be made: no space, no inode, an I/O error
    };
    OpenFailure LastOpenFailure() const { return m_openFailure; }
    // The system's reason for that failure, in words.
    const std::string& LastOpenReason() const { return m_openReason; }

    // Throw CFileException naming the target path when the system refuses.
    void Write(const void* data, std::size_t count);
    void Close();

    bool IsOpen() const;

    // Deletes a file (never a folder, never what a link points to). Read-only
    // files are refused as above. Throws CFileException on failure.
    static void Remove(const RootPin& player, const std::string& path);

private:
    // Open's steps that are each system's own, put in order with the checks
    // all systems share in platform/file.cpp. Reach makes m_open with the
    // target's folder reached; LookAtTarget asks what is at its name without
    // following a link (a Folder also for a path that names none); MakeTemp
    // creates the next temporary file beside it. Failures Refuse.
    enum class Existing { Nothing, File, ReadOnlyFile, Folder };
    enum class Made { File, NameTaken, Failed };
    // The refusals all systems make, each in its own words (a table in this
    // order).
    enum class Refusal { NotForWriting, NotAFile, ReadOnly, NoFreeName, ReadFault };
    bool Reach(const RootPin& player, const std::string& path);
    Existing LookAtTarget() const;
    Made MakeTemp(const RootPin& player);
    static std::string Words(Refusal refusal);
    bool Begin(const RootPin& player, const std::string& path, unsigned flags,
               const std::uint64_t* sameSize);
    bool OpenWith(const RootPin& player, const std::string& path, unsigned flags,
                  const std::uint64_t* sameSize);
    bool MakeTempFile(const RootPin& player);

    // The comparison with the old file, each system's own: OpenOld holds the
    // file at the target's name for reading when it is a plain file of size
    // bytes and a new file could be made beside it; ReadOld reads at offset
    // (fewer bytes only at its end; false on an error, its reason in
    // m_openReason); CloseOld lets it go.
    bool OpenOld(std::uint64_t size);
    bool ReadOld(std::uint64_t offset, unsigned char* into, std::size_t count, std::size_t& got);
    void CloseOld() noexcept;
    // Shared: whether the buffered bytes match the old file where they go
    // (then they are done with); Diverge turns the comparison into a write.
    bool MatchBuffer();
    void Diverge();

    // Each system's own: writes bytes to the temporary file, and Finish puts
    // it in place once its data is on the medium.
    void WriteOut(const unsigned char* data, std::size_t count);
    void Finish();
    void Flush();
    void Abandon() noexcept;
    [[noreturn]] void Fail(const std::string& reason);
    bool Refuse(OpenFailure failure, std::string reason);

    // Each system's own; deleted where it is defined, so that the shared
    // code can hold one.
    struct OpenFile;
    struct DeleteOpenFile {
        void operator()(OpenFile* open) const noexcept;
    };
    std::unique_ptr<OpenFile, DeleteOpenFile> m_open;
    std::string m_path; // the target's full path, for messages
    // Writes are gathered here, so a file written in small pieces still goes
    // out in a few large writes.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    std::unique_ptr<unsigned char[]> m_buffer;
    std::size_t m_used = 0;
    // While comparing: the old file's size, how much of it matched so far,
    // and where its bytes are read for the comparison.
    const RootPin* m_player = nullptr;
    bool m_comparing = false;
    std::uint64_t m_oldSize = 0;
    std::uint64_t m_matched = 0;
    std::unique_ptr<unsigned char[]> m_oldBytes;
    bool m_replaced = false;
    OpenFailure m_openFailure = OpenFailure::None;
    std::string m_openReason;
};
