// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileexception.h"
#include "platform/rootpin.h"
#include "restore/images/imagewriter.h"
#include "tests/images/filesizelimit.h"
#include "tests/images/golden.h"
#include "tests/support/bytesmatch.h"
#include "tests/support/scratchdir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

// CImageWriter on real files in a scratch folder.

namespace {

namespace fs = std::filesystem;

using Operation = bool (CImageWriter::*)(const std::string&);

// Runs each CImageWriter operation against real files and checks both the bytes written and what
// is left in the folder. The parameterized tests take an operation and its expected content from
// kWriters and call it through Write on a fresh ScratchDir. They cover new, longer, repeated,
// read-only, blocked and linked targets. The last test lowers the file size limit to make a write
// fail midway, where the writer throws instead of returning false.
std::vector<std::uint8_t> GoldenControlFile() {
    const std::vector<std::uint8_t> block = GoldenControlBlock();
    std::vector<std::uint8_t> file;
    // 1024 blocks of 256 bytes give the 262144 bytes expected of iTunesControl.
    for (int k = 0; k < 1024; ++k) {
        file.insert(file.end(), block.begin(), block.end());
    }
    return file;
}

// Lets the empty file share the table, whose rows need a function for the expected content.
std::vector<std::uint8_t> NoBytes() {
    return {};
}

struct WriterCase {
    const char* name; // the file the operation writes in the player's folder
    Operation write;
    std::vector<std::uint8_t> (*expected)();
    // Kept apart from the expected bytes so that a wrongly built expectation also shows up as a
    // size mismatch.
    std::size_t size;
};

const WriterCase kWriters[] = {
    {"iTunesDB", &CImageWriter::WriteDbImage, GoldenDbImage, 3000},
    {"iTunesControl", &CImageWriter::WriteControlImage, GoldenControlFile, 262144},
    {"iTunesPrefs", &CImageWriter::WritePrefsImage, GoldenPrefsImage, 236},
    {"winPrefs", &CImageWriter::WriteWinPrefsImage, GoldenWinPrefsImage, 16},
    {"iTunesPlaylists", &CImageWriter::CreateEmptyFile, NoBytes, 0},
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageWriterFile : public ::testing::TestWithParam<WriterCase> {
protected:
    // The operation is a pointer to member, so it has to be bound to m_writer before the call.
    bool Write(const std::string& path) { return (m_writer.*GetParam().write)(path); }
    std::string Target() const { return m_dir / GetParam().name; }

    // The file holds exactly the image and nothing else is in the folder
    // (no temporary file left behind).
    void ExpectImageAlone() const {
        const std::string content = ReadFileBytes(Target());
        EXPECT_EQ(content.size(), GetParam().size);
        EXPECT_TRUE(BytesMatch(content, GetParam().expected()));
        // Comparing the whole listing with a single name also catches leftover files under any
        // other name.
        EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{GetParam().name});
    }

    // Members are built in this order and destroyed in reverse: the pin needs the folder's path
    // and the writer needs the pin, so the three must not be reordered.
    ScratchDir m_dir;
    RootPin m_pin{m_dir.Path()};
    CImageWriter m_writer{m_pin};
};

TEST_P(ImageWriterFile, CreatesTheFileWithTheImage) {
    ASSERT_TRUE(Write(GetParam().name));
    ExpectImageAlone();
}

TEST_P(ImageWriterFile, CutsALongerFileToSize) {
    m_dir.Write(GetParam().name, std::string(300000, '\xEE'));
    ASSERT_TRUE(Write(GetParam().name));
    ExpectImageAlone();
}

TEST_P(ImageWriterFile, SecondRunWritesTheSameBytes) {
    ASSERT_TRUE(Write(GetParam().name));
    const std::string first = ReadFileBytes(Target());
    ASSERT_TRUE(Write(GetParam().name));
    EXPECT_EQ(ReadFileBytes(Target()), first);
    ExpectImageAlone();
}

TEST_P(ImageWriterFile, MissingFolderGivesFalseAndCreatesNothing) {
    // The scratch folder has no iPod_Control here, and the empty listing afterwards shows that the
    // writer did not create it.
    EXPECT_FALSE(Write(m_dir / ("iPod_Control/iTunes/" + std::string(GetParam().name))));
    EXPECT_TRUE(ListFolder(m_dir.Path()).empty());
}

TEST_P(ImageWriterFile, ReadOnlyFileGivesFalseAndKeepsItsContent) {
    m_dir.Write(GetParam().name, "previous content");
    ASSERT_EQ(::chmod(Target().c_str(), 0444), 0);
    EXPECT_FALSE(Write(GetParam().name));
    EXPECT_EQ(ReadFileBytes(Target()), "previous content");
    EXPECT_EQ(ListFolder(m_dir.Path()), std::vector<std::string>{GetParam().name});
}

TEST_P(ImageWriterFile, FolderInTheWayGivesFalseAndStays) {
    m_dir.MakeFolder(std::string(GetParam().name) + "/inside");
    EXPECT_FALSE(Write(GetParam().name));
    EXPECT_TRUE(fs::is_directory(m_dir / (std::string(GetParam().name) + "/inside")));
}

TEST_P(ImageWriterFile, ReplacesALinkNotItsTarget) {
    ScratchDir outside;
    outside.Write("elsewhere", "not the player's");
    fs::create_symlink(outside / "elsewhere", Target());
    ASSERT_TRUE(Write(GetParam().name));
    EXPECT_FALSE(fs::is_symlink(Target()));
    EXPECT_EQ(ReadFileBytes(outside / "elsewhere"), "not the player's");
    ExpectImageAlone();
}

INSTANTIATE_TEST_SUITE_P(Writers, ImageWriterFile, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.name); });

// A write the system refuses halfway escapes as CFileException naming the file;
// the previous file stays whole and no temporary file is left. The limit lies
// below both images' sizes, so the refusal comes in the middle of writing.
TEST(ImageWriterRefusedWrite, EscapesAndKeepsThePreviousFile) {
    const struct {
        const char* name;
        Operation write;
    } cases[] = {
        {"iTunesDB", &CImageWriter::WriteDbImage},
        {"iTunesControl", &CImageWriter::WriteControlImage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        dir.Write(c.name, "previous");
        const RootPin pin(dir.Path());
        CImageWriter writer(pin);
        bool thrown = false;
        {
            FileSizeLimit limit(1000);
            ASSERT_TRUE(limit.Active()) << "cannot lower the file size limit";
            try {
                (writer.*c.write)(c.name);
            } catch (const CFileException& error) {
                thrown = true;
                EXPECT_EQ(error.Path(), dir / c.name);
            }
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(ReadFileBytes(dir / c.name), "previous");
        EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{c.name});
    }
}

// The same refusal when the old file held the image up to a point: the part
// that matched is copied from the old file first, and the copy is refused as
// the rest would be. Whether the difference lies at the start or near the
// end, the old file stays whole and no temporary file is left.
TEST(ImageWriterRefusedWrite, AfterAMatchingStartKeepsThePreviousFile) {
    const std::vector<std::uint8_t> image = GoldenControlFile();
    for (const std::size_t at : {std::size_t{0}, image.size() - 1}) {
        SCOPED_TRACE(at);
        std::string old(image.begin(), image.end());
        old[at] = static_cast<char>(old[at] ^ 1);
        ScratchDir dir;
        dir.Write("iTunesControl", old);
        const RootPin pin(dir.Path());
        CImageWriter writer(pin);
        bool thrown = false;
        {
            FileSizeLimit limit(1000);
            ASSERT_TRUE(limit.Active()) << "cannot lower the file size limit";
            try {
                writer.WriteControlImage("iTunesControl");
            } catch (const CFileException& error) {
                thrown = true;
                EXPECT_EQ(error.Path(), dir / "iTunesControl");
            }
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(ReadFileBytes(dir / "iTunesControl"), old);
        EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"iTunesControl"});
    }
}

} // namespace
