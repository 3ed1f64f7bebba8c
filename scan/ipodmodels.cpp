// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/ipodmodels.h"

#include <array>

namespace {

// Apple's model numbers, without the leading letter, from the public model
// tables. A number in neither table proves nothing, so only models we are sure
// of are listed: a wrong entry among the other iPods would refuse a shuffle.

// iPod shuffle, 1st generation (2005) and 2nd generation (2006 to 2008, the
// clip in all its colours).
constexpr std::array<std::string_view, 27> kEarlyShuffles = {
    "9724", "9725",                                 // 1st, 512 MB and 1 GB
    "A546", "A947", "A949", "A951", "A953", "C167", // 2nd, 1 GB, 2006
    "B225", "B227", "B228", "B229", "B231", "B233", // 2nd, 1 GB, 2007
    "B518", "B520", "B522", "B524", "B526",         // 2nd, 2 GB, 2008
    "B811", "B813", "B815", "B817",                 // 2nd, 1 GB, late 2008
    "B681", "B683", "B685", "B779",                 // 2nd, 2 GB, late 2008
};

// Every other iPod whose number we are sure of.
constexpr std::array<std::string_view, 176> kOtherIpods = {
    // iPod shuffle, 3rd generation (2009) and 4th generation (2010)
    "B867",
    "C164",
    "C303",
    "C306",
    "C307",
    "C323",
    "C328",
    "C331",
    "C381",
    "C384",
    "C387",
    "C584",
    "C585",
    "C749",
    "C750",
    "C751",
    // iPod, 1st to 4th generation
    "8513",
    "8541",
    "8697",
    "8709",
    "8737",
    "8738",
    "8740",
    "8741",
    "8946",
    "8948",
    "8976",
    "9244",
    "9245",
    "9460",
    "9268",
    "9282",
    "9787",
    // iPod mini, 1st and 2nd generation
    "9160",
    "9434",
    "9435",
    "9436",
    "9437",
    "9800",
    "9801",
    "9802",
    "9803",
    "9804",
    "9805",
    "9806",
    "9807",
    // iPod photo
    "9585",
    "9586",
    "9829",
    "9830",
    "A079",
    "A127",
    // iPod with video, iPod classic
    "A002",
    "A003",
    "A146",
    "A147",
    "A452",
    "A444",
    "A446",
    "A448",
    "A450",
    "A664",
    "B029",
    "B145",
    "B147",
    "B150",
    "B562",
    "B565",
    "C293",
    "C297",
    // iPod nano, 1st generation
    "A004",
    "A005",
    "A099",
    "A107",
    "A350",
    "A352",
    // iPod nano, 2nd generation
    "A426",
    "A428",
    "A477",
    "A487",
    "A489",
    "A497",
    "A725",
    "A726",
    // iPod nano, 3rd generation
    "A978",
    "A980",
    "B249",
    "B253",
    "B257",
    "B261",
    // iPod nano, 4th generation
    "B480",
    "B598",
    "B651",
    "B654",
    "B657",
    "B660",
    "B663",
    "B666",
    "B732",
    "B735",
    "B739",
    "B742",
    "B745",
    "B748",
    "B751",
    "B754",
    "B903",
    "B905",
    "B907",
    "B909",
    "B911",
    "B913",
    "B915",
    "B917",
    "B918",
    // iPod nano, 5th generation
    "C027",
    "C031",
    "C034",
    "C037",
    "C040",
    "C043",
    "C046",
    "C049",
    "C050",
    "C060",
    "C062",
    "C064",
    "C066",
    "C068",
    "C070",
    "C072",
    "C074",
    "C075",
    // iPod nano, 6th generation
    "C525",
    "C526",
    "C688",
    "C689",
    "C690",
    "C691",
    "C692",
    "C693",
    "C694",
    "C695",
    "C696",
    "C697",
    "C698",
    // iPod touch, 1st to 4th generation
    "A623",
    "A627",
    "B376",
    "B528",
    "B531",
    "B533",
    "C008",
    "C011",
    "C086",
    "C540",
    "C544",
    "C547",
    // iPhone, iPad
    "A501",
    "A712",
    "B384",
    "B046",
    "B048",
    "B496",
    "B500",
    "C131",
    "C133",
    "C134",
    "C603",
    "C605",
    "B292",
    "B293",
    "B294",
    "C349",
    "C496",
    "C497",
};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& table, std::string_view key) {
    for (const std::string_view entry : table) {
        if (entry == key) {
            return true;
        }
    }
    return false;
}

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string ModelKey(std::string_view modelNumber) {
    std::string upper;
    for (const char c : modelNumber) {
        if (!IsAsciiAlnum(c)) {
            break;
        }
        upper.push_back(Upper(c));
    }
    // "xA350", "MA350LL": a sales letter, then the model. "9724": the model.
    if (upper.size() >= 5 && IsAsciiAlpha(upper[0])) {
        return upper.substr(1, 4);
    }
    return upper.size() == 4 ? upper : std::string();
}

ModelKind KindOfModel(std::string_view modelNumber) {
    const std::string key = ModelKey(modelNumber);
    if (key.empty()) {
        return ModelKind::Unknown;
    }
    if (Holds(kEarlyShuffles, key)) {
        return ModelKind::EarlyShuffle;
    }
    if (Holds(kOtherIpods, key)) {
        return ModelKind::OtherIpod;
    }
    return ModelKind::Unknown;
}

std::string ModelNumberInSysInfo(std::string_view sysInfo) {
    constexpr std::string_view kKey = "ModelNumStr:";
    while (!sysInfo.empty()) {
        const std::size_t end = sysInfo.find('\n');
        const std::string_view line = Trim(sysInfo.substr(0, end));
        sysInfo = end == std::string_view::npos ? std::string_view() : sysInfo.substr(end + 1);
        if (!line.starts_with(kKey)) {
            continue;
        }
        // Only the number itself: the text goes into a log line.
        std::string number;
        for (const char c : Trim(line.substr(kKey.size()))) {
            if (!IsAsciiAlnum(c) && c != '/') {
                break;
            }
            number.push_back(c);
        }
        return number.substr(0, 16);
    }
    return {};
}
