// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/eject.h"

#include "platform/modulepath.h"

#include "platform/win32/apipath.h"
#include "platform/win32/ownedhandle.h"
#include "platform/win32/systemreason.h"
#include "platform/win32/winapi.h"

#include <winioctl.h>

#include <cwctype>

namespace {

// A program with a file open on the drive holds its lock for a moment after
// it closes the file (an indexer, an antivirus scan): a few tries.
constexpr int kLockTries = 10;
constexpr DWORD kLockPause = 200; // milliseconds

std::string ReasonOf(DWORD error) {
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) {
        return "the player is in use by another program";
    }
    return SystemReason(error);
}

bool Control(HANDLE volume, DWORD code, void* in, DWORD inSize) {
    DWORD returned = 0;
    return DeviceIoControl(volume, code, in, inSize, nullptr, 0, &returned, nullptr) != 0;
}

} // namespace

// The volume is locked, so that no other program writes while it goes,
// dismounted, which writes back what is cached, and then its medium ejected.
EjectOutcome EjectDrive(const std::string& top) {
    EjectOutcome outcome;
    // "E:" or "E:\": a folder on the drive is not the drive.
    const bool drive =
        (top.size() == 2 || (top.size() == 3 && (top[2] == '\\' || top[2] == '/'))) &&
        top[1] == ':';
    if (!drive) {
        outcome.reason = "not the top folder of a drive: " + top;
        return outcome;
    }
    // A program started from the player holds its own file open there, and
    // Windows never lets a volume go while that is so: say that, rather
    // than that some other program uses the player.
    const std::string module = GetModulePath();
    if (module.size() >= 2 && module[1] == ':' &&
        std::towupper(static_cast<wchar_t>(module[0])) ==
            std::towupper(static_cast<wchar_t>(top[0]))) {
        outcome.reason = "Plumdeck itself runs from the player";
        return outcome;
    }
    const std::wstring device = L"\\\\.\\" + Wide(top.substr(0, 2));
    OwnedHandle volume(CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr),
                       reinterpret_cast<OwnedHandle::Closer>(&CloseHandle));
    if (!volume.Valid()) {
        outcome.reason = ReasonOf(GetLastError());
        return outcome;
    }
    bool locked = false;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kLockTries && !locked; ++attempt) {
        locked = Control(volume.Get(), FSCTL_LOCK_VOLUME, nullptr, 0);
        if (!locked) {
            error = GetLastError();
            Sleep(kLockPause);
        }
    }
    if (!locked) {
        outcome.reason = ReasonOf(error);
        return outcome;
    }
    PREVENT_MEDIA_REMOVAL allow{};
    allow.PreventMediaRemoval = FALSE;
    if (!Control(volume.Get(), FSCTL_DISMOUNT_VOLUME, nullptr, 0) ||
        !Control(volume.Get(), IOCTL_STORAGE_MEDIA_REMOVAL, &allow, sizeof allow) ||
        !Control(volume.Get(), IOCTL_STORAGE_EJECT_MEDIA, nullptr, 0)) {
        outcome.reason = ReasonOf(GetLastError());
        return outcome;
    }
    outcome.ejected = true;
    return outcome;
}
