#pragma once

#include "cli/commandline.h"

#include <cstdio>

// Runs one parsed command line and returns the process's exit status.
int RunCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);
