// SPDX-License-Identifier: GPL-3.0-or-later
// ToDevicePath, BuildSdHeader and BuildSdEntry on any bytes: the entry keeps
// its size and constants whatever the path, the name field holds the path's
// UTF-16 units, the kind of song sets the type and flags alone, and the
// reader accepts what the writer wrote.
#include "core/songkinds.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/utf16.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/sdlayout.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <string>
#include <vector>

namespace {

void CheckDevicePath(const std::string& path, const std::string& root, const std::string& device,
                     bool builtBelowRoot) {
    // Either nothing is cut, or exactly the root, leaving the "/" after it.
    const bool cut = device != path;
    if (cut) {
        FUZZ_CHECK(!device.empty() && device.front() == '/');
        FUZZ_CHECK(root + device == path);
    }
    // A path that is not root + "/" + something is never touched.
    if (!path.starts_with(root + "/")) {
        FUZZ_CHECK(!cut);
    }
    // A path made below a real root is always cut (root "/" is the system drive).
    if (builtBelowRoot && !root.empty() && root != "/") {
        FUZZ_CHECK(cut);
    }
}

void CheckHeader(std::uint32_t n) {
    SdHeader header;
    header.fill(0xAA);
    BuildSdHeader(n, header);
    FUZZ_CHECK(layout::HasFixed(header, layout::kHeaderFixed));
    FUZZ_CHECK(layout::HeaderCount(header) == (n & 0xFFFFFF));
}

void CheckEntry(const std::string& device) {
    // On the heap with its exact size, so a write past the 558 bytes is caught.
    auto entry = std::make_unique<SdEntry>();
    entry->fill(0xAA);
    BuildSdEntry(device, *entry);
    FUZZ_CHECK(layout::HasFixed(*entry, layout::kEntryFixed));
    FUZZ_CHECK(layout::HasFixed(*entry, layout::kMp3Kind));

    std::vector<std::uint16_t> expected = Utf8ToUtf16(device, layout::kNameUnits);
    FUZZ_CHECK(expected.size() <= layout::kNameUnits);
    const std::size_t stored = expected.size();
    expected.resize(layout::kNameUnits, 0);
    const std::vector<std::uint16_t> field = layout::NameField(*entry);
    FUZZ_CHECK(field == expected);
    // ASCII needs no decoder to predict: one unit per byte, cut at 261.
    if (std::all_of(device.begin(), device.end(), [](char c) { return c > 0; })) {
        FUZZ_CHECK(stored == std::min(device.size(), layout::kNameUnits));
        for (std::size_t k = 0; k < stored; ++k) {
            FUZZ_CHECK(field[k] == static_cast<unsigned char>(device[k]));
        }
    }

    // The kind of song changes the type and flags and nothing else. A path
    // the restore writes holds no NUL and fits whole; its kind is then the
    // one its stored name stands for.
    const auto firstZero = std::find(field.begin(), field.end(), 0);
    const std::vector<std::uint16_t> name(field.begin(), firstZero);
    const bool whole =
        device.find('\0') == std::string::npos && Utf16Length(device) <= layout::kNameUnits;
    auto kinded = std::make_unique<SdEntry>();
    kinded->fill(0xAA);
    BuildSdEntry(device, *kinded, whole ? EntryKindOf(device) : EntryKindOf(name));
    FUZZ_CHECK(layout::HasFixed(*kinded, layout::kEntryFixed));
    FUZZ_CHECK(layout::HasFixed(*kinded, layout::KindFields(name)));
    FUZZ_CHECK(layout::NameField(*kinded) == field);

    // A file of this one entry, read back. A real path holds no NUL; a NUL
    // byte ends the name for the reader, so the file is only valid when
    // nothing but zeros follows it.
    SdHeader header;
    BuildSdHeader(1, header);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.insert(file.end(), kinded->begin(), kinded->end());
    const SdReadResult read = ReadSd(file);
    const bool zerosAfter =
        std::all_of(firstZero, field.end(), [](std::uint16_t u) { return u == 0; });
    FUZZ_CHECK(read.ok == zerosAfter);
    if (device.find('\0') == std::string::npos) {
        FUZZ_CHECK(read.ok);
    }
    if (read.ok) {
        FUZZ_CHECK(read.names.size() == 1);
        FUZZ_CHECK(read.names[0] == name);
    } else {
        FUZZ_CHECK(!read.error.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    CheckHeader(in.ConsumeIntegral<std::uint32_t>());
    const bool belowRoot = in.ConsumeBool();
    const std::string root = in.ConsumeRandomLengthString(512);
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const std::string path = belowRoot ? root + "/" + rest : rest;
    std::string device = path;
    ToDevicePath(device, root);
    CheckDevicePath(path, root, device, belowRoot);
    CheckEntry(device);
    return 0;
}
