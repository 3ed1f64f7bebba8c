// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/images/golden.h"

#include "tests/support/bytesmatch.h"

#include <string>

namespace {

// Builds the expected images as byte vectors from hex text, with runs of zeros added by count.
// GoldenDbImage appends its records strictly in file order, and AddPlaylistSection supplies the
// section that occurs twice. The lengths inside the records are typed, not computed, so a change
// to any record's size must be carried by hand into the totals of the records around it. The 3000
// bytes are 104 + 188 + 2 x 1354.
void Add(std::vector<std::uint8_t>& out, const std::string& hex) {
    const std::vector<std::uint8_t> bytes = Hex(hex);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Appends the zeros that fill a record up to its stated length, so each count is that length minus
// the bytes already typed.
void Zeros(std::vector<std::uint8_t>& out, std::size_t count) {
    out.insert(out.end(), count, 0);
}

// A "mhsd" with its "mhlp", the "mhyp" and its seven "mhod" records; the file
// holds it twice, with type 03 and then 02.
void AddPlaylistSection(std::vector<std::uint8_t>& db, const std::string& type) {
    // mhsd: magic, header 96, total 1354, type
    Add(db, "6D 68 73 64  60 00 00 00  4A 05 00 00 " + type + " 00 00 00");
    // 16 bytes are typed above, and 80 more complete the 96-byte header. The section's total is 96
    // + 92 + 1166 = 1354.
    Zeros(db, 80);
    // mhlp: magic, header 92, count 1
    Add(db, "6D 68 6C 70  5C 00 00 00  01 00 00 00");
    // 12 + 80 = 92. The mhlp states a count where other records have their total.
    Zeros(db, 80);
    // mhyp: magic, header 108, total 1166, 7 mhod; 0, 1, 7C B6 D0 BF,
    // C1 3D 8B 41 16 8B 6B D9, 0, 1, 1
    Add(db, R"(6D 68 79 70  6C 00 00 00  8E 04 00 00  07 00 00 00
               00 00 00 00  01 00 00 00  7C B6 D0 BF
               C1 3D 8B 41 16 8B 6B D9
               00 00 00 00  01 00 00 00  01 00 00 00)");
    // 48 typed bytes and 60 zeros give the header of 108. The total of 1166 also covers the mhod
    // records: 108 + 50 + 648 + 5 x 72.
    Zeros(db, 60);
    // mhod type 1: header 24, total 50; 1, text length 10, 1, 0, "iPod1"
    Add(db, R"(6D 68 6F 64  18 00 00 00  32 00 00 00  01 00 00 00
               00 00 00 00 00 00 00 00
               01 00 00 00  0A 00 00 00  01 00 00 00  00 00 00 00
               69 00 50 00 6F 00 64 00 31 00)");
    // mhod type 100: header 24, total 648
    Add(db, R"(6D 68 6F 64  18 00 00 00  88 02 00 00  64 00 00 00
               00 00 00 00 00 00 00 00)");
    // Takes the record from the end of its header at +24 to +40, where the next group is placed.
    Zeros(db, 16);
    // +40: 130, 1, 1, nine entries, 0
    Add(db, "82 00  01 00  01 00 00 00  09 00 00 00  00 00 00 00");
    // +56: the nine entries of 16 bytes
    Add(db, R"(01 00 28 00 00 00 00 00  00 00 00 00 00 00 00 00
               02 00 C8 00 00 00 00 00  00 00 00 00 00 00 00 00
               0D 00 3B 00 00 00 00 00  00 00 00 00 00 00 00 00
               04 00 7D 00 00 00 00 00  00 00 00 00 00 00 00 00
               03 00 7D 00 00 00 00 00  00 00 00 00 00 00 00 00
               08 00 50 00 00 00 00 00  00 00 00 00 00 00 00 00
               17 00 4F 00 01 00 00 00  00 00 00 00 00 00 00 00
               14 00 50 00 01 00 00 00  00 00 00 00 00 00 00 00
               15 00 7D 00 01 00 00 00  00 00 00 00 00 00 00 00)");
    // The nine entries end at 56 + 9 x 16 = 200, and 368 zeros lead to +568.
    Zeros(db, 368);
    Add(db, "8C 00 00 00"); // +568: 140
    // 568 + 4 + 76 = 648, the total stated in this record's header.
    Zeros(db, 76);
    // five mhod type 52: header 24, total 72, and the number at +24
    for (const char* number : {"03", "05", "04", "07", "12"}) {
        Add(db, R"(6D 68 6F 64  18 00 00 00  48 00 00 00  34 00 00 00
                   00 00 00 00 00 00 00 00)");
        Add(db, std::string(number) + " 00 00 00");
        // 24 + 4 + 44 = 72 bytes for each of the five records.
        Zeros(db, 44);
    }
}

} // namespace

std::vector<std::uint8_t> GoldenDbImage() {
    std::vector<std::uint8_t> db;
    // mhbd: magic, header 104, total 3000, 1, 16, 3 mhsd, 71 EF ..., 2, 03 DF ...
    Add(db, R"(6D 68 62 64  68 00 00 00  B8 0B 00 00  01 00 00 00
               10 00 00 00  03 00 00 00  71 EF BF 31 67 74 66 83
               02 00 00 00  03 DF 95 AD C0 19 B5 4E)");
    // 44 typed bytes and 60 zeros make the 104-byte header, so the first mhsd starts at offset
    // 104.
    Zeros(db, 60);
    // mhsd: magic, header 96, total 188, type 1
    Add(db, "6D 68 73 64  60 00 00 00  BC 00 00 00  01 00 00 00");
    // This section is only two headers, 96 + 92 = 188, because its mhlt has no records.
    Zeros(db, 80);
    // mhlt: magic, header 92, count 0
    Add(db, "6D 68 6C 74  5C 00 00 00  00 00 00 00");
    Zeros(db, 80);
    // The order matters: type 03 lands at offset 292 and type 02 at 1646.
    AddPlaylistSection(db, "03");
    AddPlaylistSection(db, "02");
    return db;
}

// Sixteen rows of sixteen bytes make one 256-byte block; the iTunesControl file is this block
// repeated.
std::vector<std::uint8_t> GoldenControlBlock() {
    return Hex(R"(0D F2 0C F1 0D F6 0C F5 0D FA 0C F9 0D FE 0C FD
                  0D E2 0C E1 0D E6 0C E5 0D EA 0C E9 0D EE 0C ED
                  0D D2 0C D1 0D D6 0C D5 0D DA 0C D9 0D DE 0C DD
                  0D C2 0C C1 0D C6 0C C5 0D CA 0C C9 0D CE 0C CD
                  0D B2 0C B1 0D B6 0C B5 0D BA 0C B9 0D BE 0C BD
                  0D A2 0C A1 0D A6 0C A5 0D AA 0C A9 0D AE 0C AD
                  0D 92 0C 91 0D 96 0C 95 0D 9A 0C 99 0D 9E 0C 9D
                  0D 82 0C 81 0D 86 0C 85 0D 8A 0C 89 0D 8E 0C 8D
                  0D 72 0C 71 0D 76 0C 75 0D 7A 0C 79 0D 7E 0C 7D
                  0D 62 0C 61 0D 66 0C 65 0D 6A 0C 69 0D 6E 0C 6D
                  0D 52 0C 51 0D 56 0C 55 0D 5A 0C 59 0D 5E 0C 5D
                  0D 42 0C 41 0D 46 0C 45 0D 4A 0C 49 0D 4E 0C 4D
                  0D 32 0C 31 0D 36 0C 35 0D 3A 0C 39 0D 3E 0C 3D
                  0D 22 0C 21 0D 26 0C 25 0D 2A 0C 29 0D 2E 0C 2D
                  0D 12 0C 11 0D 16 0C 15 0D 1A 0C 19 0D 1E 0C 1D
                  0D 02 0C 01 0D 06 0C 05 0D 0A 0C 09 0D 0E 0C 0D)");
}

std::vector<std::uint8_t> GoldenPrefsImage() {
    std::vector<std::uint8_t> prefs = Hex(R"(66 72 70 64 01 00 03 00 01 01 01 02 03 DF 95 AD
               C0 19 B5 4E 02 DF 95 AD C0 19 B5 4E 00 00 00 01
               00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00
               00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 00
               12 9F 7A 25 00 00 00 00 00 00 00 00 00 00 00 00
               04 DF 95 AD C0 19 B5 4E 00 01 01 00 00 00 00 00
               AE 3D 8B 41 16 8B 6B D9 02 00 00 00 AD 3D 8B 41
               16 8B 6B D9 00 00 00 00 00 01 01 00 00 00 00 00)");
    // Eight typed rows are 128 bytes, and 108 zeros bring the image to 236.
    Zeros(prefs, 108);
    return prefs;
}

std::vector<std::uint8_t> GoldenWinPrefsImage() {
    return Hex("66 72 70 77 01 00 00 00 04 00 00 00 00 00 00 00");
}
