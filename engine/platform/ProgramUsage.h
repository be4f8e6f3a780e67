#pragma once
// ProgramUsage: the command-line conventions every program of the game keeps.
//
//   program --help     the usage on stdout, exit 0
//   a bad option       one line "program: reason" and the usage on stderr, exit 2
//
// Results go to stdout and diagnostics to stderr. Header-only, so the build
// tools (which link nothing of the engine) use it too.

#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

struct ProgramUsage {
    const char* program;  // "artgen"
    const char* usage;    // "usage: artgen --source DIR ...\n"

    // True when the arguments ask for help (--help or -h anywhere); the
    // usage is then printed on stdout.
    bool help(int argc, char** argv) const {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
                std::fputs(usage, stdout);
                return true;
            }
        }
        return false;
    }
    // Prints "program: reason" and the usage on stderr; returns the exit code 2.
    int refuse(const std::string& reason) const {
        std::fprintf(stderr, "%s: %s\n%s", program, reason.c_str(), usage);
        return 2;
    }
};

}  // namespace engine
