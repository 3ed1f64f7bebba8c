// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commandline.h"

#include <cstdio>
#include <string>
#include <vector>

// Runs one parsed command line and returns the process's exit status.
int RunCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);

// The whole program: the arguments after its name, run on stdout and stderr.
// Returns the exit status, 2 when stdout could not take the output.
int RunCli(const std::vector<std::string>& args);
