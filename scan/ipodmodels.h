// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// What an iPod's model number says about it. The number is the one its
// SysInfo file gives as ModelNumStr ("xA350", "M9724"): a letter for the kind
// of sale, then the four characters that name the model.
enum class ModelKind {
    Unknown,      // in neither table: no evidence either way
    EarlyShuffle, // a 1st or 2nd generation iPod shuffle: what we write for
    OtherIpod,    // any other iPod: its database has another layout
};

ModelKind KindOfModel(std::string_view modelNumber);

// The four characters that name the model ("A350" for "xA350" or "MA350LL/A"),
// in upper case; empty when the text is no model number.
std::string ModelKey(std::string_view modelNumber);

// The ModelNumStr value of a SysInfo text ("ModelNumStr: xA350" on a line of
// its own), cut to the characters a model number has; empty when it has none.
std::string ModelNumberInSysInfo(std::string_view sysInfo);
