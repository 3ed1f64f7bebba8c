/*
 * Creates a uniquely named folder with mkdtemp, which throws on failure, and deletes its whole
 * tree with nftw in the destructor.
 */
#include "bench/tools/scratchfolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    ::remove(path);
    // Zero keeps nftw walking, so an entry that cannot be removed does not stop the others.
    return 0;
}

} // namespace

CScratchFolder::CScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/plumdeck-bench-XXXXXX";
    // mkdtemp fills in the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error(pattern + ": " + std::strerror(errno));
    }
    m_path = buffer.data();
}

CScratchFolder::~CScratchFolder() {
    // Children first (FTW_DEPTH), links removed as links (FTW_PHYS).
    ::nftw(m_path.c_str(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS);
}
