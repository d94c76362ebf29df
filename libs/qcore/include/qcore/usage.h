// The command line of a program as a person meets it: `--help` or `-h`
// prints the usage and ends the program with 0; a wrong argument is named
// on standard error with the hint to `--help`.
#pragma once

#include <string_view>

namespace qor {

// True when an argument (after the program's own name) is "--help" or
// "-h"; the usage has then been written to standard output.
bool help_asked(int argc, char** argv, std::string_view usage);

// One line on standard error: "PROGRAM: why (PROGRAM --help shows the usage)".
void usage_error(std::string_view program, std::string_view why);

}  // namespace qor
