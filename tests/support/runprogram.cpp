// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/runprogram.h"

#include "tests/support/scratchdir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Output goes to files, not pipes, so a child that prints a lot cannot block while the parent
// waits for it. Both files are read into the result before capture removes them.
ProgramResult RunProgram(const std::vector<std::string>& argv) {
    ScratchDir capture;
    const std::string outPath = capture / "out";
    const std::string errPath = capture / "err";
    ProgramResult result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        // execvp needs a null at the end of the array. The pointers refer to argv's own strings,
        // which stay alive until the new program takes over.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork or a child ended by a signal leaves exitCode at -1; a program that could not
    // be started shows as 127.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadFileBytes(outPath);
    result.err = ReadFileBytes(errPath);
    return result;
}

ProgramResult RunShell(const std::string& script, const std::vector<std::string>& args) {
    // The second "sh" becomes $0, so that args start at $1.
    std::vector<std::string> argv = {"sh", "-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

std::string CliPath() {
    return PLUMDECK_CLI_PATH;
}
