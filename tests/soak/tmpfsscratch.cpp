#include "tests/soak/tmpfsscratch.h"

#include <sched.h>
#include <sys/mount.h>

namespace {

// Once per process: a mount namespace of our own whose mounts do not
// propagate back to the system's.
bool PrivateMounts() {
    static const bool done = [] {
        if (!IsRoot() || ::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return done;
}

} // namespace

TmpfsScratch::TmpfsScratch() {
    m_mounted = PrivateMounts() &&
                ::mount("plumdeck-soak", m_dir.Path().c_str(), "tmpfs", 0, "size=64m") == 0;
}

TmpfsScratch::~TmpfsScratch() {
    if (m_mounted) {
        ::umount2(m_dir.Path().c_str(), MNT_DETACH);
    }
}
