// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Runs a program to its end with stdin closed, collecting what it printed.
struct ProgramResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramResult RunProgram(const std::vector<std::string>& argv);

// Runs a shell script with "sh -c". Arguments are passed as $1, $2, ...
ProgramResult RunShell(const std::string& script, const std::vector<std::string>& args = {});

// The command-line front end built with the tests.
std::string CliPath();
