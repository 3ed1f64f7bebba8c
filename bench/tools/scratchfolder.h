#pragma once

#include <string>

// A temporary folder under $TMPDIR (or /tmp), removed with everything in it
// when the object goes.
class CScratchFolder final {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
