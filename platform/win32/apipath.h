// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Names cross into the wide API here: UTF-8 (generalised, so that a name with
// an unpaired surrogate comes back whole) inside, UTF-16 outside.
std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

// The path as the wide API takes it without the MAX_PATH limit: absolute,
// backslashes only, behind the \\?\ prefix (\\?\UNC\ for a share). "E:" is
// the drive's top folder, never its current folder. A relative path, or one
// with "." or ".." in it, is made absolute first.
std::wstring ApiPath(const std::string& path);

// The path without the \\?\ prefix, as a person writes it.
std::wstring WithoutApiPrefix(std::wstring path);

// The full path of a relative one, by the system's rules; the input when the
// system cannot say.
std::wstring FullPath(const std::wstring& path);

// What a call that fills a wide buffer writes there. fill(buffer, size)
// returns the length written, 0 on failure, or at least size when the
// buffer is too small (some calls say the size they need). Empty on failure.
template <typename Fill> std::wstring FilledBy(Fill fill) {
    std::wstring text(260, L'\0'); // MAX_PATH, enough nearly always
    for (;;) {
        const std::size_t length = fill(text.data(), static_cast<unsigned long>(text.size()));
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(std::max(length + 1, text.size() * 2));
    }
}
