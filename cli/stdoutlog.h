// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/songsink.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The command line's log: each appended line on its own line of stdout.
//
// On a terminal each line goes out at once, with its control characters
// escaped so that a name cannot drive the terminal. Elsewhere names are
// written as they are, and the output goes out in large blocks: a listing of
// a million songs is a few dozen writes, not thousands.
class StdoutLog final : public LogSink, public SongSink {
public:
    struct Style {
        bool terminal = false; // out is a terminal a person is looking at
        // Found paths end in NUL instead of a newline, written as they are,
        // and every other line goes to others, so out holds nothing but
        // the paths.
        bool nullEnds = false;
        std::FILE* others = nullptr;
        bool othersTerminal = false; // others is a terminal: its lines are escaped
    };

    explicit StdoutLog(std::FILE* out = stdout) : StdoutLog(out, Style{}) {}
    StdoutLog(std::FILE* out, Style style);
    ~StdoutLog() override;
    StdoutLog(const StdoutLog&) = delete;
    StdoutLog& operator=(const StdoutLog&) = delete;

    // Called once, before the first line goes out (e.g. to wipe a progress line).
    void BeforeFirstLine(std::function<void()> hook) { m_beforeFirst = std::move(hook); }

    void AppendLine(std::string text) override;
    // Each song's path on a line of its own (see Style::nullEnds).
    void AppendSongs(std::span<const FoundSong> songs) override;

    // Hands everything held so far to out.
    void Flush();

    // The size of the blocks written when out is not a terminal.
    static constexpr std::size_t kBlockSize = 256 * 1024;

private:
    void BeforeAnyLine();
    void RunBeforeFirstLine();
    void PutLine(std::string_view text);
    void PutEscaped(std::string_view text);
    void Put(std::string_view text);
    void PutSlowly(std::string_view text);
    void EndLine(char end);
    void WritePending();

    std::FILE* m_out;
    Style m_style;
    // Not yet handed to m_out: the first m_pendingSize bytes of a block.
    std::unique_ptr<char[]> m_pending;
    std::size_t m_pendingSize = 0;
    std::function<void()> m_beforeFirst;
};
