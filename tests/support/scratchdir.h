#pragma once

#include <string>
#include <vector>

// A temporary folder removed with everything in it when the test ends.
class ScratchDir final {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

    // Creates the file (and its folders) with the given content.
    void Write(const std::string& relative, const std::string& content = "") const;
    void MakeFolder(const std::string& relative) const;

private:
    std::string m_path;
};

std::string ReadFileBytes(const std::string& path);
bool PathExists(const std::string& path);                     // without following a final link
std::vector<std::string> ListFolder(const std::string& path); // names, sorted, no dots

// True when running as root (mounts in a private namespace are possible).
bool IsRoot();
