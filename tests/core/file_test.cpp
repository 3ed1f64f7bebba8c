// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/filefind.h"
#include "platform/rootpin.h"
#include "restore/dbfolder.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises file writing, removal and folder listing on real scratch folders, with links,
// read-only files and renames set up through system calls. Changes go through a RootPin and a path
// relative to it; listings go through CFileFind, which can open a subfolder from the entry it
// stands on. A new file takes its name only at Close, so the tests compare whole folders and old
// contents afterwards. WriteWhole is the writer they share: it opens, writes and closes, and
// returns false if the file cannot be opened.
bool WriteWhole(const RootPin& pin, const std::string& path, const std::string& content) {
    CFile file;
    if (!file.Open(pin, path, CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    // Writing one byte at a time sends long content through a great many small writes, so whatever
    // gathers them has to keep every byte in order.
    for (char c : content) {
        file.Write(&c, 1);
    }
    file.Close();
    return true;
}

TEST(CFile, CreatesAndTruncates) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    ASSERT_TRUE(WriteWhole(pin, "f", std::string(200000, 'a')));
    EXPECT_EQ(ReadFileBytes(dir / "f"), std::string(200000, 'a'));
    // Five bytes replace 200,000, so any tail left from the first content would show in the
    // comparison.
    ASSERT_TRUE(WriteWhole(pin, "f", "short"));
    EXPECT_EQ(ReadFileBytes(dir / "f"), "short");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"f"}) << "no temporary file left";
}

TEST(CFile, OpenFailsAndCreatesNothing) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    // Replacing a name takes rights on the folder and not on the file, so the read-only mode set
    // here has to be respected by Open itself.
    dir.Write("readonly", "keep");
    ::chmod((dir / "readonly").c_str(), 0444);
    dir.MakeFolder("folder");
    CFile file;
    EXPECT_FALSE(file.Open(pin, "missing/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, "readonly", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, "folder", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(ReadFileBytes(dir / "readonly"), "keep");
    // The missing parent folder has not been made along the way, and no partial file is left
    // beside the other two.
    EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{"folder", "readonly"}));
}

TEST(CFile, UnclosedFileLeavesTheOldOneWhole) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    dir.Write("f", "old content");
    {
        // The inner block ends the life of the file object before the checks, so its destructor
        // has already dealt with the unfinished content when the folder is read.
        CFile file;
        ASSERT_TRUE(file.Open(pin, "f", CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
        // e.g. an exception elsewhere: the object goes away without Close
    }
    EXPECT_EQ(ReadFileBytes(dir / "f"), "old content");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"f"});
}

TEST(CFile, LinkedFileIsReplacedAsALinkTargetUntouched) {
    ScratchDir player;
    ScratchDir outside;
    const RootPin pin(player.Path());
    outside.Write("target", "precious");
    ASSERT_EQ(::symlink((outside / "target").c_str(), (player / "f").c_str()), 0);
    ASSERT_TRUE(WriteWhole(pin, "f", "new"));
    EXPECT_EQ(ReadFileBytes(outside / "target"), "precious");
    struct stat st {};
    // The call must be lstat: stat would follow a link and report a regular file even if the link
    // were still there.
    ASSERT_EQ(::lstat((player / "f").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFileBytes(player / "f"), "new");
}

TEST(CFile, LinkedFolderIsNotEntered) {
    ScratchDir player;
    ScratchDir outside;
    const RootPin pin(player.Path());
    outside.Write("f", "precious");
    // Here the link is in the middle of the path and not at its end. Opening an old file, opening
    // a new one, removing and making a folder must each stop at it, and the folder outside is
    // compared afterwards.
    ASSERT_EQ(::symlink(outside.Path().c_str(), (player / "linked").c_str()), 0);
    CFile file;
    EXPECT_FALSE(file.Open(pin, "linked/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, "linked/new", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(RemoveFile(pin, "linked/f"));
    EXPECT_FALSE(MakeFolder(pin, "linked/sub"));
    EXPECT_EQ(ListFolder(outside.Path()), std::vector<std::string>{"f"});
    EXPECT_EQ(ReadFileBytes(outside / "f"), "precious");
}

TEST(CFile, RemoveRefusesFoldersAndReadOnlyFilesRemovesLinksOnly) {
    ScratchDir player;
    ScratchDir outside;
    const RootPin pin(player.Path());
    outside.Write("target", "precious");
    player.Write("plain");
    player.Write("readonly");
    ::chmod((player / "readonly").c_str(), 0444);
    player.MakeFolder("folder");
    ASSERT_EQ(::symlink((outside / "target").c_str(), (player / "link").c_str()), 0);

    EXPECT_TRUE(RemoveFile(pin, "plain"));
    // Removing a name needs rights on the folder only, so the system alone would allow this; the
    // read-only mode is what refuses it.
    EXPECT_FALSE(RemoveFile(pin, "readonly"));
    EXPECT_FALSE(RemoveFile(pin, "folder"));
    EXPECT_FALSE(RemoveFile(pin, "missing"));
    // The link itself goes and the file it leads to keeps its content.
    EXPECT_TRUE(RemoveFile(pin, "link"));
    EXPECT_EQ(ListFolder(player.Path()), (std::vector<std::string>{"folder", "readonly"}));
    EXPECT_EQ(ReadFileBytes(outside / "target"), "precious");
    // CFile::Remove reports by an exception what RemoveFile reports by returning false.
    EXPECT_THROW(CFile::Remove(pin, "missing"), CFileException);
}

TEST(FileExists, FindsFilesFoldersAndDanglingLinks) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    dir.Write("file");
    dir.MakeFolder("folder");
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    EXPECT_TRUE(FileExists(pin, "file"));
    EXPECT_TRUE(FileExists(pin, "folder"));
    // The name in the folder counts, not where it leads, so a link to nothing still exists.
    EXPECT_TRUE(FileExists(pin, "dangling"));
    EXPECT_FALSE(FileExists(pin, "missing"));
    // A path that goes on below a plain file is a plain no, not an error.
    EXPECT_FALSE(FileExists(pin, "file/below"));
}

TEST(MakeFolder, FailsOnAnExistingFolder) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    EXPECT_TRUE(MakeFolder(pin, "new"));
    EXPECT_FALSE(MakeFolder(pin, "new"));
    // Only the last part of the path is made; the folders above it must be there already.
    EXPECT_FALSE(MakeFolder(pin, "missing/new"));
}

TEST(CFileFind, VisitsEveryEntryOnceWithDots) {
    ScratchDir dir;
    dir.Write("a");
    dir.MakeFolder("sub");
    CFileFind find;
    ASSERT_TRUE(find.FindFile(dir.Path()));
    std::vector<std::string> seen;
    // Names stay valid while the listing is open, past FindNextFile.
    std::vector<std::string_view> names;
    std::vector<std::string> copies;
    int dots = 0;
    bool more = false;
    do {
        // FindFile only opens the listing, and FindNextFile moves to an entry and says whether
        // another follows. The last entry therefore comes with false, and the loop has to look at
        // it before it tests more.
        more = find.FindNextFile();
        names.push_back(find.GetFileName());
        copies.emplace_back(find.GetFileName());
        if (find.IsDots()) {
            ++dots;
            // In a do loop continue goes on to the test of more, so the loop still ends when a dot
            // entry is the last one.
            continue;
        }
        seen.push_back(find.GetFilePath() + (find.IsDirectory() ? "/" : ""));
    } while (more);
    // The views are compared with copies taken at the time, which would differ if a later step of
    // the listing had reused the memory behind the names.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), copies);
    // The system gives entries in no fixed order.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{dir / "a", dir / "sub/"}));
    EXPECT_FALSE(find.FindFile(dir / "missing"));
}

TEST(CFileFind, RelativeFolderGivesAbsolutePaths) {
    ScratchDir dir;
    dir.Write("only");
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    CFileFind find;
    bool found = false;
    // A plain if is used because a failed ASSERT would leave the test here, and the working folder
    // belongs to the whole process: every later test would run in the wrong place.
    if (find.FindFile(".")) {
        bool more = false;
        do {
            more = find.FindNextFile();
            found = found || find.GetFilePath() == dir / "only";
        } while (more);
    }
    ASSERT_EQ(::chdir(cwd), 0);
    EXPECT_TRUE(found);
}

namespace {

// Moves find to the entry of that name; false when the folder has none.
bool FindEntry(CFileFind& find, std::string_view name) {
    // The search goes forward from the entry after the current one and never back, so callers use
    // a listing just opened. The name is compared before more is tested, or the last entry would
    // be missed.
    bool more = true;
    while (more) {
        more = find.FindNextFile();
        if (find.GetFileName() == name) {
            return true;
        }
    }
    return false;
}

} // namespace

// A subfolder is opened from the listing above it, and only a real folder is:
// a link to a folder carries the directory attribute but lists nothing.
TEST(CFileFind, OpensSubfoldersFromTheParentAndNeverThroughALink) {
    ScratchDir dir;
    dir.Write("sub/inner/file");
    dir.Write("away/far");
    ASSERT_EQ(::symlink("away", (dir / "link").c_str()), 0);
    ASSERT_EQ(::symlink("missing", (dir / "broken").c_str()), 0);
    ASSERT_EQ(::symlink("sub/inner/file", (dir / "filelink").c_str()), 0);
    struct Expect {
        const char* name;
        bool directory;
        bool link;
        bool opens;
    };
    // For a link the directory flag tells what it leads to, so the link to a folder has both flags
    // set, while the broken one has nothing to report but being a link. Only "sub" opens, which is
    // why the paths below it are written out.
    for (const Expect& e :
         {Expect{"sub", true, false, true}, Expect{"link", true, true, false},
          Expect{"broken", false, true, false}, Expect{"filelink", false, true, false}}) {
        CFileFind top;
        ASSERT_TRUE(top.FindFile(dir.Path()));
        ASSERT_TRUE(FindEntry(top, e.name)) << e.name;
        EXPECT_EQ(top.IsDirectory(), e.directory) << e.name;
        EXPECT_EQ(top.IsLink(), e.link) << e.name;
        EXPECT_EQ(top.GetFilePath(), dir / e.name);
        CFileFind below;
        // The argument is the parent listing, and the folder opened is the entry it stands on at
        // that moment.
        EXPECT_EQ(below.FindFile(top), e.opens) << e.name;
        if (e.opens) {
            ASSERT_TRUE(FindEntry(below, "inner"));
            EXPECT_EQ(below.GetFilePath(), dir / "sub/inner");
            CFileFind deeper;
            ASSERT_TRUE(deeper.FindFile(below));
            ASSERT_TRUE(FindEntry(deeper, "file"));
            EXPECT_EQ(deeper.GetFilePath(), dir / "sub/inner/file");
        }
    }
}

// A folder renamed into a link after its parent was read is not entered.
TEST(CFileFind, FolderSwappedForALinkAfterTheListingIsNotEntered) {
    ScratchDir dir;
    dir.Write("music/song");
    dir.Write("outside/secret");
    CFileFind top;
    ASSERT_TRUE(top.FindFile(dir.Path()));
    ASSERT_TRUE(FindEntry(top, "music"));
    // The listing has recorded a folder by now, and the swap comes after that. Opening must
    // therefore check again what the name is, and not rely on what was read before.
    ASSERT_TRUE(top.IsDirectory());
    ASSERT_EQ(::rename((dir / "music").c_str(), (dir / "moved").c_str()), 0);
    ASSERT_EQ(::symlink("outside", (dir / "music").c_str()), 0);
    CFileFind below;
    EXPECT_FALSE(below.FindFile(top));
}

// The first bytes of a plain file, read through the listing; nothing from a
// link, a folder or a file that has gone.
TEST(CFileFind, ReadsTheStartOfPlainFilesOnly) {
    ScratchDir dir;
    dir.Write("long", "0123456789");
    dir.Write("short", "ab");
    dir.Write("empty", "");
    dir.MakeFolder("folder");
    ASSERT_EQ(::symlink("long", (dir / "link").c_str()), 0);
    // Opening a pipe for reading normally waits until someone writes to it, so a reader that did
    // not stay clear of it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    dir.Write("gone", "xyz");
    struct Expect {
        const char* name;
        std::string start;
    };
    for (const Expect& e :
         {Expect{"long", "0123"}, Expect{"short", "ab"}, Expect{"empty", ""}, Expect{"folder", ""},
          Expect{"link", ""}, Expect{"pipe", ""}, Expect{"gone", ""}}) {
        CFileFind find;
        ASSERT_TRUE(find.FindFile(dir.Path()));
        ASSERT_TRUE(FindEntry(find, e.name)) << e.name;
        if (std::string_view(e.name) == "gone") {
            // The file goes after the listing has found it, so the entry is still there and only
            // the read can discover the loss; it gives 0 bytes.
            ASSERT_EQ(::unlink((dir / "gone").c_str()), 0);
        }
        unsigned char buffer[4] = {};
        const std::size_t got = find.ReadFileStart(buffer, sizeof buffer);
        // The string is built from the count returned, so the buffer needs no ending zero: of the
        // ten bytes in "long" the four that fit are expected, and of "short" both.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), got), e.start) << e.name;
    }
}

// A listing is reused for folder after folder, as the search does at each
// depth: each time it holds only the new folder's entries.
// More entries than one read of the system takes (3,000 records of over 100
// bytes): every one is listed once, and a folder opened from the listing
// meanwhile is listed too.
TEST(CFileFind, FolderLargerThanOneReadIsListedWhole) {
    ScratchDir dir;
    const std::string padding(100, 'x');
    for (int k = 0; k < 3000; ++k) {
        dir.Write("big/" + padding + std::to_string(k));
    }
    dir.Write("big/inner/only");
    CFileFind find;
    ASSERT_TRUE(find.FindFile(dir / "big"));
    std::set<std::string> seen;
    std::size_t entries = 0;
    bool more = false;
    do {
        more = find.FindNextFile();
        if (find.IsDots()) {
            continue;
        }
        ++entries;
        seen.emplace(find.GetFileName());
        if (find.IsDirectory()) {
            // The inner listing is opened and read while the outer one is under way, and the outer
            // one must go on from its own place afterwards.
            CFileFind inner;
            ASSERT_TRUE(inner.FindFile(find));
            ASSERT_TRUE(FindEntry(inner, "only"));
        }
    } while (more);
    EXPECT_EQ(entries, 3001u);
    // The count and the set work together: 3,000 files and one folder make 3,001, and an entry
    // listed twice in place of another would keep the count right but leave the set one short.
    EXPECT_EQ(seen.size(), 3001u);
    EXPECT_TRUE(seen.contains(padding + "0") && seen.contains(padding + "2999"));
}

TEST(CFileFind, ReusedListingHoldsOnlyTheNewFolder) {
    ScratchDir dir;
    for (int k = 0; k < 300; ++k) {
        dir.Write("big/entry with a long name number " + std::to_string(k));
    }
    dir.Write("small/only");
    CFileFind find;
    // The large folder comes first and the same listing object is used again, so entries left over
    // from the 300 would show up in the folder that has one.
    for (const char* folder : {"big", "small"}) {
        ASSERT_TRUE(find.FindFile(dir / folder));
        std::vector<std::string> seen;
        bool more = false;
        do {
            more = find.FindNextFile();
            if (!find.IsDots()) {
                seen.emplace_back(find.GetFileName());
            }
        } while (more);
        EXPECT_EQ(seen.size(), std::string_view(folder) == "big" ? 300u : 1u) << folder;
    }
}

// Every operation is handed the pin and works from the folder it holds: a
// path beside the root is refused, and a root whose name now leads elsewhere
// is still the one written.
TEST(RootPin, OperationsStayInThePinnedFolder) {
    ScratchDir dir;
    dir.MakeFolder("ipod");
    // The name begins with the whole name of the pinned folder, so a check that compared only the
    // first characters of the paths would take it for a place inside.
    dir.MakeFolder("ipod2");
    const std::string root = dir / "ipod";
    const RootPin pin(root);
    ASSERT_TRUE(pin.StillInPlace());
    CFile file;
    // The file is really there, so the refusals to find or remove it below come from the path and
    // not from its absence.
    dir.Write("ipod2/stale");
    // Whole paths beside the root, and paths that climb out of it.
    for (const std::string& beside :
         {dir / "ipod2", dir.Path(), std::string("../ipod2"), std::string("./../ipod2")}) {
        EXPECT_FALSE(file.Open(pin, beside + "/f", CFile::modeCreate | CFile::modeWrite)) << beside;
        EXPECT_FALSE(MakeFolder(pin, beside + "/sub")) << beside;
        EXPECT_FALSE(FileExists(pin, beside + "/stale")) << beside;
        EXPECT_FALSE(RemoveFile(pin, beside + "/stale")) << beside;
    }
    EXPECT_EQ(ListFolder(dir / "ipod2"), std::vector<std::string>{"stale"});
    EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{"ipod", "ipod2"}));

    // From here the pinned folder is called "gone" and a new, empty folder has its old name, so
    // the place written shows whether the pin holds the folder or just its name.
    ASSERT_EQ(std::rename(root.c_str(), (dir / "gone").c_str()), 0);
    dir.MakeFolder("ipod");
    // The pin can tell that the name now leads elsewhere, yet the operations after this still work
    // in the folder it holds.
    EXPECT_FALSE(pin.StillInPlace());
    EXPECT_TRUE(MakeFolder(pin, "sub"));
    ASSERT_TRUE(WriteWhole(pin, "sub/f", "kept"));
    EXPECT_EQ(ReadFileBytes(dir / "gone/sub/f"), "kept");
    EXPECT_TRUE(ListFolder(root).empty()) << "nothing written at the name";
}

} // namespace
