// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-bench-iocount -- PROGRAM [ARG...]: runs PROGRAM once and prints
// what it wrote, as the kernel counted it in the program's /proc/PID/io:
//     wchar=BYTES syscw=CALLS out_bytes=BYTES
// wchar and syscw are the bytes passed to write calls and the number of
// those calls, whatever they went to; out_bytes is what PROGRAM printed
// (standard output and error, taken into a temporary file), so wchar minus
// out_bytes is what it wrote to files. The figures are read once PROGRAM has
// ended, before it is reaped. Exits 1 when PROGRAM fails to start or does
// not exit with status 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The value of key in a /proc/PID/io text, or -1.
long long Field(const std::string& text, const char* key) {
    const std::string prefix = std::string(key) + ": ";
    const std::size_t at = text.find(prefix);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + prefix.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--") != 0) {
        std::fputs("usage: plumdeck-bench-iocount -- PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    char outPath[] = "/tmp/plumdeck-iocount-XXXXXX";
    const int out = ::mkstemp(outPath);
    if (out < 0) {
        std::perror("plumdeck-bench-iocount: temporary file");
        return 1;
    }
    ::unlink(outPath);
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) {
            ::_exit(127);
        }
        ::execvp(argv[2], argv + 2);
        ::_exit(127);
    }
    siginfo_t info{};
    // WNOWAIT: the ended program stays a zombie whose counters can be read.
    if (child < 0 || ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0) {
        std::perror("plumdeck-bench-iocount: running the program");
        return 1;
    }
    std::string io;
    if (std::FILE* file = std::fopen(("/proc/" + std::to_string(child) + "/io").c_str(), "r")) {
        char buffer[1024];
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        io.assign(buffer, n);
        std::fclose(file);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    struct stat st {};
    ::fstat(out, &st);
    ::close(out);
    const long long wchar = Field(io, "wchar");
    const long long syscw = Field(io, "syscw");
    if (wchar < 0 || syscw < 0) {
        std::fputs("plumdeck-bench-iocount: no write counters in /proc/PID/io\n", stderr);
        return 1;
    }
    std::printf("wchar=%lld syscw=%lld out_bytes=%lld\n", wchar, syscw,
                static_cast<long long>(st.st_size));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
