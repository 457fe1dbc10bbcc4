#pragma once
// --version and --help of the installed programs. They are answered before any Qt object exists, so they
// need no display and never touch the working folder.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#ifndef TOVRIK_VERSION
#error "TOVRIK_VERSION comes from the build (link the panel_about target)"
#endif

namespace about {

inline const char* version() {
    return TOVRIK_VERSION;
}

// When an argument asks for the version or the help text, prints it to stdout and returns the exit code
// (0); otherwise nullopt and the program goes on.
inline std::optional<int> answer_info_args(int argc, char** argv, const char* program, const std::string& help) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", program, version());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(help.c_str(), stdout);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace about
