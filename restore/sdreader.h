// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"
#include "restore/sdformat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads an iTunesSD back, accepting exactly the files the restore writes, with
// or without all formats: the right size for its count, every constant in
// place, the type and flags that go with each name, each name zero-padded.
struct SdReadResult {
    bool ok = false;
    std::string error; // when not ok: what is wrong, for the user
    // Each entry's name field, the units before the first zero.
    std::vector<std::vector<std::uint16_t>> names;
    // Read with the device paths a restore would write now: true when the
    // file names exactly those, in their order. names is then left empty,
    // since the paths say it all.
    bool sameAsExpected = false;
};

SdReadResult ReadSd(std::span<const std::uint8_t> file);

// The same reading for a file taken in pieces, so that a list of any length
// (a full one is over 9 GB) is read in bounded memory: only the names are
// kept. The pieces come in file order and may be cut anywhere.
class SdReader final {
public:
    // size: the whole file's. expected, when given, are the device paths a
    // restore would write now: entries that name them one for one are
    // checked against them as they come and not kept (see sameAsExpected),
    // which spares a copy of every name in the common case.
    explicit SdReader(std::uint64_t size, const std::vector<std::string_view>* expected = nullptr);

    // False once the bytes so far show that the file is malformed; the rest
    // need not be read then.
    bool Feed(std::span<const std::uint8_t> bytes);
    // After the last piece: the result for everything fed.
    SdReadResult Finish();

    bool Failed() const { return !m_result.error.empty(); }

private:
    void Take(std::span<const std::uint8_t> piece);
    void TakeHeader(std::span<const std::uint8_t> header);
    void TakeEntry(std::span<const std::uint8_t> entry);
    // The entry a restore writes for an empty name of kind.
    const SdEntry& TemplateFor(const SongKind& kind);
    void Fail(std::string why);
    void StopMatching();

    std::uint64_t m_size;
    std::uint64_t m_fed = 0;
    std::uint64_t m_entries = 0; // what the size holds
    bool m_headerRead = false;
    std::vector<std::uint8_t> m_carry; // the start of a header or entry cut between pieces
    SdReadResult m_result;
    // The entry the restore writes for an empty name of the last kind seen:
    // every byte outside the name is compared with it.
    SdEntry m_template{};
    std::optional<SongKind> m_templateKind;
    std::uint64_t m_entriesTaken = 0;
    const std::vector<std::string_view>* m_expected;
    bool m_matching;           // every entry so far named its expected path
    std::size_t m_matched = 0; // how many, not kept in names
    SdEntry m_expectedEntry{};  // what a restore writes for the next expected path
};
