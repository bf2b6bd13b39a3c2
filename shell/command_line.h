// The entry's options: --help and --version answer on standard output without
// opening a window; anything else unknown is refused with the usage.
#pragma once

#include <cstdio>
#include <optional>

// The exit status when the command line is answered here (0 for --help and
// --version, 2 for an unknown argument); none when the program is to run: no
// arguments, one project file, or a subcommand such as `print`, which the
// entry dispatches.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err);
