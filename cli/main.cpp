// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <string>
#include <vector>

// Passes the arguments after the program's name to RunCli and returns its status.
int main(int argc, char** argv) {
    return RunCli(std::vector<std::string>(argv + 1, argv + argc));
}
