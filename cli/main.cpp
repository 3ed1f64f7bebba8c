#include "cli/commandline.h"
#include "cli/commands.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = RunCommandLine(ParseCommandLine(args), stdout, stderr);
    // A write that failed on the way counts as much as one that fails now.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("plumdeck-cli: stdout");
        return 2;
    }
    return status;
}
