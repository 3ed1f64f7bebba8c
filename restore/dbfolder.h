#pragma once

#include <string>

// Exists: the entry is there (a link counts as itself, whatever it points to).
bool FileExists(const std::string& path);
// Deletes a file; false when the delete failed (read-only, a folder, missing).
bool RemoveFile(const std::string& path);
// Creates a folder; false when it exists already or cannot be made.
bool MakeFolder(const std::string& path);
