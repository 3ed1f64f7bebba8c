// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tempname.h"

#include <atomic>

namespace {

constexpr std::string_view kMark = ".plumdeck-";

// Empty text is refused, so a missing number does not pass as one.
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
    // One counter serves all names, so two files never share a number until it wraps.
    static std::atomic<unsigned> counter{0};
    return TempNameFor(name, process, counter.fetch_add(1));
}

bool IsTempName(std::string_view name) {
    // A dot, a name of at least one character, the mark, two numbers.
    if (name.size() < 2 || name.front() != '.') {
        return false;
    }
    // The last mark counts, as the target's own name may contain the same text.
    const std::size_t mark = name.rfind(kMark);
    // In ".a.plumdeck-12-3" the mark is at 2, behind the dot and one character; a smaller position
    // means an empty name.
    if (mark == std::string_view::npos || mark < 2) {
        return false;
    }
    const std::string_view numbers = name.substr(mark + kMark.size());
    // "12-3" splits into "12" and "3"; "12-3-4" fails because "3-4" is not all digits.
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
           AllDigits(numbers.substr(dash + 1));
}
