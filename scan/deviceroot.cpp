#include "scan/deviceroot.h"

#include "platform/modulepath.h"

std::string GetDeviceRoot() {
    const ModulePath module = GetModulePath();
    if (module.path.empty()) {
        return {};
    }
    if (module.namesPlayer) {
        return CanonicalPath(module.path);
    }
    return MountPointOf(module.path);
}

bool IsSystemRoot(const std::string& root) {
    return root == "/";
}

std::string JoinRoot(const std::string& root, const std::string& relative) {
    return root + "/" + relative;
}
