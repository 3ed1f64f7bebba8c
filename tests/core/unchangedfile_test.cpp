// SPDX-License-Identifier: GPL-3.0-or-later
// A file opened to be replaced by bytes it may already hold: when it holds
// them, it is left as it is (the same inode, the same times, no temporary
// file); whatever differs, or whatever cannot be compared, is written as a
// new file, and an interruption at any step leaves the old file whole.
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/rootpin.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using List = std::vector<std::string>;

// What tells the file at a name from one put there in its place.
struct Identity {
    ino_t inode = 0;
    std::int64_t modified = 0; // ns
    std::int64_t changed = 0;  // ns
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

// Bytes that differ from place to place, so that a piece copied to the
// wrong offset shows; longer than CFile's buffer, so the comparison takes
// several reads.
std::string Content(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t k = 0; k < size; ++k) {
        bytes[k] = static_cast<char>((k * 131 + k / 251) & 0xFF);
    }
    return bytes;
}

constexpr std::size_t kSize = 200 * 1024 + 17;

// Writes content in pieces of odd sizes through OpenUnlessSame; Replaced().
bool WriteUnlessSame(const RootPin& pin, const std::string& path, const std::string& content,
                     std::uint64_t declared) {
    CFile file;
    EXPECT_TRUE(file.OpenUnlessSame(pin, path, declared)) << file.LastOpenReason();
    for (std::size_t at = 0; at < content.size(); at += 4093) {
        file.Write(content.data() + at, std::min<std::size_t>(4093, content.size() - at));
    }
    file.Close();
    return file.Replaced();
}

TEST(UnlessSame, AFileHoldingTheBytesIsLeftAsItIs) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{16}, kSize}) {
        SCOPED_TRACE(size);
        ScratchDir dir;
        const std::string content = Content(size);
        dir.Write("file", content);
        const Identity before = IdentityOf(dir / "file");
        const RootPin pin(dir.Path());
        CFile file;
        ASSERT_TRUE(file.OpenUnlessSame(pin, "file", size));
        file.Write(content.data(), content.size());
        EXPECT_EQ(ListFolder(dir.Path()), List{"file"}) << "a temporary file while comparing";
        file.Close();
        EXPECT_FALSE(file.Replaced());
        EXPECT_EQ(IdentityOf(dir / "file"), before);
        EXPECT_EQ(ReadFileBytes(dir / "file"), content);
        EXPECT_EQ(ListFolder(dir.Path()), List{"file"});
    }
}

// Every way the old file can differ from the new bytes gives the new bytes
// in a new file, nothing else left in the folder.
TEST(UnlessSame, WhateverDiffersIsWrittenAsANewFile) {
    const std::string content = Content(kSize);
    auto changedAt = [&](std::size_t at) {
        std::string old = content;
        old[at] = static_cast<char>(old[at] ^ 0x5A);
        return old;
    };
    const struct {
        const char* what;
        std::string old;
    } cases[] = {
        {"first byte", changedAt(0)},
        {"in the second buffer", changedAt(64 * 1024 + 5)},
        {"last byte", changedAt(kSize - 1)},
        {"cut short", content.substr(0, kSize - 1)},
        {"longer", content + "x"},
        {"empty", ""},
        {"other bytes", std::string(kSize, 'o')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        dir.Write("file", c.old);
        const Identity before = IdentityOf(dir / "file");
        const RootPin pin(dir.Path());
        EXPECT_TRUE(WriteUnlessSame(pin, "file", content, kSize));
        EXPECT_EQ(ReadFileBytes(dir / "file"), content);
        EXPECT_NE(IdentityOf(dir / "file").inode, before.inode);
        EXPECT_EQ(ListFolder(dir.Path()), List{"file"});
    }
}

// The declared size is what decides whether the old file is looked at; a
// caller that writes another amount still gets exactly what it wrote.
TEST(UnlessSame, WhatIsWrittenCountsNotWhatWasDeclared) {
    const std::string content = Content(kSize);
    for (const std::string& written : {content.substr(0, 70000), content + "tail", std::string()}) {
        SCOPED_TRACE(written.size());
        ScratchDir dir;
        dir.Write("file", content);
        const RootPin pin(dir.Path());
        EXPECT_TRUE(WriteUnlessSame(pin, "file", written, kSize));
        EXPECT_EQ(ReadFileBytes(dir / "file"), written);
        EXPECT_EQ(ListFolder(dir.Path()), List{"file"});
    }
}

TEST(UnlessSame, AMissingFileIsCreated) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    EXPECT_TRUE(WriteUnlessSame(pin, "file", "new", 3));
    EXPECT_EQ(ReadFileBytes(dir / "file"), "new");
}

// A link is replaced by a file as ever, even when what it leads to holds the
// bytes; a read-only file holding them is refused as ever.
TEST(UnlessSame, ALinkIsReplacedAndAReadOnlyFileRefusedWhateverTheyHold) {
    ScratchDir dir;
    ScratchDir outside;
    outside.Write("same", "bytes");
    ASSERT_EQ(::symlink((outside / "same").c_str(), (dir / "link").c_str()), 0);
    dir.Write("readonly", "bytes");
    ASSERT_EQ(::chmod((dir / "readonly").c_str(), 0444), 0);
    const RootPin pin(dir.Path());
    EXPECT_TRUE(WriteUnlessSame(pin, "link", "bytes", 5));
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFileBytes(outside / "same"), "bytes");

    CFile file;
    EXPECT_FALSE(file.OpenUnlessSame(pin, "readonly", 5));
    EXPECT_EQ(file.LastOpenFailure(), CFile::OpenFailure::ReadOnly);
    EXPECT_EQ(ListFolder(dir.Path()), (List{"link", "readonly"}));
}

// A file that cannot be read for the comparison is written as ever. Root
// reads every file, so as root the write runs in a child that has given up
// root for nobody's rights.
TEST(UnlessSame, AFileThatCannotBeReadIsWrittenAsEver) {
    ScratchDir dir;
    dir.Write("file", "bytes");
    ASSERT_EQ(::chmod((dir / "file").c_str(), 0222), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const Identity before = IdentityOf(dir / "file");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        if (::access((dir / "file").c_str(), R_OK) == 0) {
            ::_exit(4); // still readable: the case would not be what it says
        }
        const RootPin pin(dir.Path());
        CFile file;
        if (!file.OpenUnlessSame(pin, "file", 5)) {
            ::_exit(5);
        }
        file.Write("bytes", 5);
        file.Close();
        ::_exit(file.Replaced() ? 0 : 6);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(IdentityOf(dir / "file").inode, before.inode);
    EXPECT_EQ(ReadFileBytes(dir / "file"), "bytes");
    EXPECT_EQ(ListFolder(dir.Path()), List{"file"});
}

// A file given up at any step — while it still matched, just after the first
// difference, halfway through the rest — leaves the old file whole and no
// temporary file.
TEST(UnlessSame, AnAbandonedFileAtAnyStepLeavesTheOldOneWhole) {
    const std::string content = Content(kSize);
    std::string old = content;
    old[100000] = 'x';
    for (const std::size_t stop :
         {std::size_t{70000}, std::size_t{100001}, std::size_t{150000}, kSize}) {
        SCOPED_TRACE(stop);
        ScratchDir dir;
        dir.Write("file", old);
        const Identity before = IdentityOf(dir / "file");
        const RootPin pin(dir.Path());
        {
            CFile file;
            ASSERT_TRUE(file.OpenUnlessSame(pin, "file", kSize));
            file.Write(content.data(), stop);
        }
        EXPECT_EQ(IdentityOf(dir / "file"), before);
        EXPECT_EQ(ReadFileBytes(dir / "file"), old);
        EXPECT_EQ(ListFolder(dir.Path()), List{"file"});
    }
}

// A folder that no longer takes a new file when the difference shows (its
// owner took the right away meanwhile; as root, the folder is nobody's and a
// child with nobody's rights writes) makes the write fail with the system's
// reason naming the file; the old file stays whole.
TEST(UnlessSame, ARefusalAtTheFirstDifferenceNamesTheFile) {
    const std::string content = Content(kSize);
    std::string old = content;
    old[kSize - 1] = 'x';
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    dir.Write("file", old);
    ASSERT_EQ(::chmod((dir / "file").c_str(), 0666), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        const RootPin pin(dir.Path());
        CFile file;
        if (!file.OpenUnlessSame(pin, "file", kSize)) {
            ::_exit(4);
        }
        file.Write(content.data(), kSize - 1);
        // The folder's owner takes its right to take new files away.
        if (::chmod(dir.Path().c_str(), 0555) != 0) {
            ::_exit(5);
        }
        file.Write(content.data() + kSize - 1, 1);
        try {
            file.Close();
        } catch (const CFileException& error) {
            ::_exit(error.Path() == dir / "file" && error.Reason() == "Permission denied" ? 0 : 7);
        }
        ::_exit(6);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir.Path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(dir / "file"), old);
    EXPECT_EQ(ListFolder(dir.Path()), List{"file"});
}

} // namespace
