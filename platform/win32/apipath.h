// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
