#pragma once

#include "tests/support/scratchdir.h"

#include <string>

// A scratch folder for runs that write a lot. When root, a private tmpfs is
// mounted on it (in a mount namespace of this test process, so nobody else
// sees it), which spares a thousand restores the disk's fsync; otherwise it is
// a plain folder on the disk.
class TmpfsScratch final {
public:
    TmpfsScratch();
    ~TmpfsScratch();
    TmpfsScratch(const TmpfsScratch&) = delete;
    TmpfsScratch& operator=(const TmpfsScratch&) = delete;

    const std::string& Path() const { return m_dir.Path(); }
    std::string operator/(const std::string& relative) const { return m_dir / relative; }
    void Write(const std::string& relative, const std::string& content = "") const {
        m_dir.Write(relative, content);
    }
    bool OnTmpfs() const { return m_mounted; }

private:
    ScratchDir m_dir;
    bool m_mounted = false;
};
