// SPDX-License-Identifier: GPL-3.0-or-later
// What a folder is the top of, in Windows' terms: a drive's root is the top
// of a file system, any folder below it is not; the file system's own name
// says whether it is of the FAT family; the partition Windows recorded as
// the system partition is the boot partition. R: is a folder mapped as a
// removable drive by the ctest fixture; Wine names the file system of every
// mapped folder NTFS.
#include "platform/volumes.h"
#include "platform/win32/volumenames.h"
#include "tests/windows/guardfiles.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

const std::string kDrive = PLUMDECK_TEST_DRIVE_UTF8;

// A drive letter nothing is mapped to.
std::string FreeDrive() {
    const DWORD drives = GetLogicalDrives();
    for (int letter = 'Y' - 'A'; letter > 'D' - 'A'; --letter) {
        if (!(drives & (DWORD{1} << letter))) {
            return {static_cast<char>('A' + letter), ':'};
        }
    }
    return {};
}

TEST(WinVolumeTop, FileSystemNamesOfTheFatFamily) {
    const struct {
        const wchar_t* name;
        bool fat;
    } cases[] = {
        {L"FAT", true},   {L"FAT12", true}, {L"FAT16", true},   {L"FAT32", true}, {L"fat32", true},
        {L"exFAT", true}, {L"EXFAT", true}, {L"NTFS", false},   {L"ReFS", false}, {L"UDF", false},
        {L"CDFS", false}, {L"vfat", false}, {L"FAT32 ", false}, {L"FATX", false}, {L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFatFamilyName(c.name), c.fat) << testing::PrintToString(std::wstring(c.name));
    }
}

TEST(WinVolumeTop, DeviceNamesCompareWithoutCase) {
    EXPECT_TRUE(IsSameDevice(L"\\Device\\HarddiskVolume1", L"\\device\\harddiskvolume1"));
    EXPECT_FALSE(IsSameDevice(L"\\Device\\HarddiskVolume1", L"\\Device\\HarddiskVolume10"));
    EXPECT_FALSE(IsSameDevice(L"", L""));
}

TEST(WinVolumeTop, ADriveRootIsATopInEverySpelling) {
    std::string lower = kDrive;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    for (const std::string& root : {kDrive, kDrive + "\\", lower, "\\\\?\\" + kDrive + "\\"}) {
        // Whether it is the boot partition is left to the test below, which
        // changes what the system says about that meanwhile.
        const VolumeTop top = DescribeVolumeTop(root);
        EXPECT_TRUE(top.isTop) << root;
        EXPECT_FALSE(top.fatFamily) << root;
    }
}

TEST(WinVolumeTop, FoldersBelowARootTheSystemDriveAndAFreeLetterAreNoTops) {
    ScratchFolder scratch;
    const std::string free = FreeDrive();
    ASSERT_FALSE(free.empty());
    for (const std::string& folder :
         {kDrive + "\\iPod_Control", PlainPath(scratch.Path()), std::string("C:"),
          std::string("C:\\"), free, std::string()}) {
        const VolumeTop top = DescribeVolumeTop(folder);
        EXPECT_FALSE(top.isTop) << folder;
        EXPECT_FALSE(top.fatFamily) << folder;
        EXPECT_FALSE(top.systemBoot) << folder;
    }
}

// Sets HKLM\SYSTEM\Setup\SystemPartition for the test's length, as Windows
// setup records it, and puts back what was there.
class SystemPartitionValue final {
public:
    explicit SystemPartitionValue(const std::wstring& device) {
        DWORD size = sizeof(m_old);
        m_had = RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_SZ, nullptr, m_old,
                             &size) == ERROR_SUCCESS;
        m_set = Set(device.c_str());
    }
    ~SystemPartitionValue() {
        if (m_had) {
            Set(m_old);
        } else {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue);
        }
    }
    SystemPartitionValue(const SystemPartitionValue&) = delete;
    SystemPartitionValue& operator=(const SystemPartitionValue&) = delete;
    bool IsSet() const { return m_set; }

private:
    static constexpr const wchar_t* kKey = L"SYSTEM\\Setup";
    static constexpr const wchar_t* kValue = L"SystemPartition";
    static bool Set(const wchar_t* text) {
        const auto bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_SZ, text, bytes) ==
               ERROR_SUCCESS;
    }
    wchar_t m_old[MAX_PATH + 1] = {};
    bool m_had = false;
    bool m_set = false;
};

TEST(WinVolumeTop, TheSystemPartitionIsTheBootPartition) {
    wchar_t device[MAX_PATH + 1] = {};
    const std::wstring drive(kDrive.begin(), kDrive.end());
    ASSERT_NE(QueryDosDeviceW(drive.c_str(), device, MAX_PATH + 1), 0u);
    {
        const SystemPartitionValue value(device);
        ASSERT_TRUE(value.IsSet());
        const VolumeTop top = DescribeVolumeTop(kDrive);
        EXPECT_TRUE(top.isTop);
        EXPECT_TRUE(top.systemBoot);
    }
    {
        const SystemPartitionValue other(L"\\Device\\HarddiskVolume99");
        ASSERT_TRUE(other.IsSet());
        EXPECT_FALSE(DescribeVolumeTop(kDrive).systemBoot);
    }
}

} // namespace
