// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tempname.h"

#include <atomic>

namespace {

constexpr std::string_view kMark = ".plumdeck-";

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A number as std::to_string writes one that fits in 32 bits.
bool IsWrittenNumber(std::string_view text) {
    if (!AllDigits(text) || text.size() > 10 || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    unsigned long long value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 0xFFFFFFFFull;
}

} // namespace

std::string TempNameFor(std::string_view name, unsigned long process, unsigned counter) {
    std::string temp = ".";
    temp += name;
    temp += kMark;
    temp += std::to_string(process);
    temp += '-';
    temp += std::to_string(counter);
    return temp;
}

std::string NextTempName(std::string_view name, unsigned long process) {
    static std::atomic<unsigned> counter{0};
    return TempNameFor(name, process, counter.fetch_add(1));
}

bool IsTempName(std::string_view name) {
    // A dot, a name of at least one character, the mark, two numbers.
    if (name.size() < 2 || name.front() != '.') {
        return false;
    }
    const std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark < 2) {
        return false;
    }
    const std::string_view numbers = name.substr(mark + kMark.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
           AllDigits(numbers.substr(dash + 1));
}

bool IsTempNameOf(std::string_view name, std::string_view target) {
    // ".", the target, the mark, then the two numbers and nothing else.
    if (target.empty() || name.size() < 1 + target.size() + kMark.size() || name.front() != '.' ||
        name.substr(1, target.size()) != target ||
        name.substr(1 + target.size(), kMark.size()) != kMark) {
        return false;
    }
    const std::string_view numbers = name.substr(1 + target.size() + kMark.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && IsWrittenNumber(numbers.substr(0, dash)) &&
           IsWrittenNumber(numbers.substr(dash + 1));
}
