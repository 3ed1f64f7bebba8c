// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/systemreason.h"

#include "platform/win32/apipath.h"
#include "platform/win32/winapi.h"

#include <memory>

namespace {

struct LocalFreer {
    void operator()(wchar_t* text) const { LocalFree(text); }
};

} // namespace

std::string SystemReason(unsigned long error) {
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores a pointer to its own buffer, so it is
    // given the pointer's address, cast to the declared type.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Owned before the checks, so that each return below frees it.
    const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    if (length == 0 || buffer == nullptr) {
        return "error " + std::to_string(error);
    }
    std::wstring text(buffer, length);
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    return Narrow(text);
}
