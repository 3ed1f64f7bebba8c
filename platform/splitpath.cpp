// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/splitpath.h"

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    // A trailing slash leaves the name empty: a/b/ gives a/b and "", and / gives / and "".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.assign(1, '.');
        name.assign(path);
    } else if (slash == 0) {
        folder.assign(1, '/');
        name.assign(path, 1);
    } else {
        folder.assign(path, 0, slash);
        name.assign(path, slash + 1);
    }
}
