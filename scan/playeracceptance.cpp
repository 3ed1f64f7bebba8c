// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/playeracceptance.h"

#include "platform/filereader.h"
#include "platform/volumes.h"
#include "scan/anycasepath.h"
#include "scan/ipodmodels.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kControlFolder = "iPod_Control";
// The song list of the 3rd and 4th generation shuffles starts with this tag;
// that of the 1st and 2nd generation with its song count, whose first byte
// is always zero.
constexpr std::string_view kLaterSdTag = "bdhs";
// A SysInfo is a few hundred bytes of "Key: value" lines.
constexpr std::size_t kSysInfoLimit = 16 * 1024;

Failure NotThisModel(const std::string& what) {
    return {"This iPod is not a 1st or 2nd generation iPod shuffle (" + what +
            "): nothing was changed."};
}

// The first bytes of a file of the player, at most limit of them; empty when
// there is no such file. A file that is there but cannot be read, or is no
// plain file, is a failure with the system's reason.
Result<std::string> ReadStart(const std::string& path, std::size_t limit) {
    FileReader file;
    if (path.empty()) {
        return std::string();
    }
    switch (file.Open(path)) {
    case FileReader::Status::Missing:
        return std::string();
    case FileReader::Status::Failed:
        return Failure{file.Reason()};
    case FileReader::Status::Ok:
        break;
    }
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    std::span<std::uint8_t> into(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    if (!file.Read(into, got)) {
        return Failure{file.Reason()};
    }
    bytes.resize(got);
    return bytes;
}

// A root without iPod_Control is a player only when it is the top of a file
// system a fresh player could have: one the user named, or a FAT drive, and
// never where the system keeps its boot files.
bool CouldBeFreshPlayer(const DeviceRoot& player) {
    const VolumeTop top = DescribeVolumeTop(player.root);
    return top.isTop && !top.systemBoot && (player.named || top.fatFamily);
}

// What the player's own files say about its model, when they prove it is
// another iPod. A shuffle has no SysInfo at all as a
// rule, and a damaged song list is what a restore repairs. A SysInfo that
// names a 1st or 2nd generation shuffle settles it: the song list is only a
// file, the model number is the hardware's. A SysInfo that is there but
// cannot be read may be another iPod's: that cannot be ruled out, so it is
// refused too.
Result<void> OtherModelEvidence(const std::string& control) {
    const std::string sysInfo = FindAnyCase(control, {"Device", "SysInfo"});
    const Result<std::string> sysInfoText = ReadStart(sysInfo, kSysInfoLimit);
    if (!sysInfoText) {
        return Failure{"Cannot read " + sysInfo + ": " + sysInfoText.Reason() +
                       ": nothing was changed."};
    }
    const std::string model = ModelNumberInSysInfo(sysInfoText.Value());
    switch (KindOfModel(model)) {
    case ModelKind::OtherIpod:
        return NotThisModel("model " + model);
    case ModelKind::EarlyShuffle:
        return {};
    case ModelKind::Unknown:
        break;
    }
    const std::string sd = FindAnyCase(control, {"iTunes", "iTunesSD"});
    // An unreadable list is what a restore repairs.
    if (const Result<std::string> start = ReadStart(sd, kLaterSdTag.size());
        start && start.Value() == kLaterSdTag) {
        return NotThisModel("its iTunesSD has the layout of the 3rd and 4th generation");
    }
    return {};
}

} // namespace

Result<void> PlayerRefusal(const DeviceRoot& player) {
    const std::string control = FindAnyCase(player.root, {kControlFolder}, true);
    if (control.empty()) {
        if (CouldBeFreshPlayer(player)) {
            return {};
        }
        return Failure{player.root + " is not the top folder of a player: name the folder "
                                     "that holds iPod_Control."};
    }
    return OtherModelEvidence(control);
}

bool AcceptPlayer(LogSink& log, const DeviceRoot& player) {
    if (player.root.empty() || IsSystemRoot(player.root)) {
        ReportNotOnPlayer(log, player);
        return false;
    }
    if (const Result<void> refusal = PlayerRefusal(player); !refusal) {
        log.AppendLine(refusal.Reason());
        ReportNotOnPlayer(log, player);
        return false;
    }
    return true;
}
