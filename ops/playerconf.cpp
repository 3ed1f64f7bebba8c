// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/playerconf.h"

#include "core/pathtable.h"
#include "platform/filereader.h"
#include "platform/utf8.h"

#include <array>
#include <vector>

namespace {

// Far more than any list of options: a file beyond it is no options file.
constexpr std::size_t kMostRead = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Whether line names an option; if so, it is added to options.
bool Take(std::string_view line, RestoreOptions& options) {
    if (line == "keep-state") {
        options.keepState = true;
    } else if (line == "books") {
        options.books = true;
    } else if (line == "all-formats") {
        options.formats = SongFormats::All;
    } else {
        return false;
    }
    return true;
}

// Windows PowerShell's "echo books > E:\plumdeck.conf" writes UTF-16 LE,
// two bytes a character after this mark, and so does Notepad's "UTF-16 LE":
// read as it is, each option would be a line of its letters and NULs. A last
// odd byte is no character.
std::string FromUtf16Le(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t k = 0; k < units.size(); ++k) {
        units[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                         static_cast<unsigned char>(bytes[2 * k + 1]) << 8);
    }
    return utf8::FromUtf16(units);
}

} // namespace

RestoreOptions AddConfOptions(std::string_view text, RestoreOptions given, LogSink& log) {
    constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
    if (text.starts_with(kUtf16LeMark)) {
        const std::string utf8 = FromUtf16Le(text.substr(kUtf16LeMark.size()));
        return AddConfOptions(utf8, given, log);
    }
    // Notepad on Windows may start a file saved as UTF-8 with this mark; it
    // is no part of the first line's option.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string_view line = Trimmed(raw.substr(0, raw.find('#')));
        if (!line.empty() && !Take(line, given)) {
            log.AppendLine(std::string(paths::kPlayerConf) +
                           ": unknown line ignored: " + std::string(Trimmed(raw)));
        }
    }
    return given;
}

RestoreOptions WithPlayerConf(const std::string& root, const RestoreOptions& given, LogSink& log) {
    const std::string path = JoinRoot(root, paths::kPlayerConf);
    FileReader file;
    switch (file.Open(path)) {
    case FileReader::Status::Missing:
        return given;
    case FileReader::Status::Failed:
        log.AppendLine(path + " cannot be read, so it is not used: " + file.Reason());
        return given;
    case FileReader::Status::Ok:
        break;
    }
    std::vector<std::uint8_t> bytes(kMostRead);
    std::size_t got = 0;
    if (!file.Read(bytes, got)) {
        log.AppendLine(path + " cannot be read, so it is not used: " + file.Reason());
        return given;
    }
    return AddConfOptions(std::string_view(reinterpret_cast<const char*>(bytes.data()), got), given,
                          log);
}
