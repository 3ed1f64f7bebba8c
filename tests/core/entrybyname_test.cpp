// SPDX-License-Identifier: GPL-3.0-or-later
// A name looked up without listing its folder gives the path a listing gives,
// and only where the name is spelt exactly; the search in any letter case
// still finds every other spelling through the listing.
#include "platform/filefind.h"
#include "scan/anycasepath.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// The path a listing of folder gives for its entry called name.
std::string ListedPath(const std::string& folder, const std::string& name) {
    CFileFind find;
    if (!find.FindFile(folder)) {
        return {};
    }
    bool more = false;
    do {
        more = find.FindNextFile();
        if (find.GetFileName() == name) {
            return find.GetFilePath();
        }
    } while (more);
    return {};
}

TEST(FindEntryByName, GivesTheListedPathOfAnExactNameOnly) {
    ScratchDir dir;
    dir.MakeFolder("iPod_Control");
    dir.MakeFolder("Other");
    dir.Write("file");
    ASSERT_EQ(::symlink((dir / "Other").c_str(), (dir / "linked").c_str()), 0);
    const struct {
        const char* name;
        bool mustBeFolder;
        bool found;
    } cases[] = {
        {"iPod_Control", true, true},  {"iPod_Control", false, true},
        {"IPOD_CONTROL", true, false}, {"ipod_control", false, false},
        {"file", false, true},         {"file", true, false},
        {"linked", true, true},        {"missing", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = FindEntryByName(dir.Path(), c.name, c.mustBeFolder);
        EXPECT_EQ(found, c.found ? ListedPath(dir.Path(), c.name) : "");
        if (c.found) {
            EXPECT_EQ(found, dir / c.name);
        }
    }
    // The top folder joins without a second slash, as a listing does.
    EXPECT_EQ(FindEntryByName("/", "tmp", true), ListedPath("/", "tmp"));
}

TEST(FindAnyCase, TakesTheExactSpellingFirstAndFindsAnyOtherByListing) {
    ScratchDir dir;
    dir.MakeFolder("IPOD_CONTROL/DEVICE");
    dir.Write("IPOD_CONTROL/DEVICE/SysInfo", "x");
    EXPECT_EQ(FindAnyCase(dir.Path(), {"iPod_Control"}, true), dir / "IPOD_CONTROL");
    EXPECT_EQ(FindAnyCase(dir.Path(), {"iPod_Control", "Device", "SysInfo"}),
              dir / "IPOD_CONTROL/DEVICE/SysInfo");
    // With both spellings on a file system that tells them apart, the one
    // asked for.
    dir.MakeFolder("iPod_Control");
    EXPECT_EQ(FindAnyCase(dir.Path(), {"iPod_Control"}, true), dir / "iPod_Control");
    EXPECT_FALSE(FindAnyCase(dir.Path(), {"ipod_CONTROL"}, true).empty());
    EXPECT_EQ(FindAnyCase(dir.Path(), {"iPod_Control", "Device"}, true), "");
}

} // namespace
