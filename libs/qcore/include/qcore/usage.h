// The command line of a program as a person meets it: `--help` or `-h`
// prints the usage and ends the program with 0; a wrong argument is named
// on standard error with the hint to `--help`. Every main asks
// `help_asked` first, before it makes a window, opens a file or waits.
#pragma once

#include <string>
#include <string_view>

namespace qor {

// True when an argument (after the program's own name) is "--help" or
// "-h"; the usage (code page 932 text) has then been written to standard
// output in the terminal's encoding.
bool help_asked(int argc, char** argv, std::string_view usage);

// One line on standard error: "PROGRAM: why (PROGRAM --help shows the usage)".
void usage_error(std::string_view program, std::string_view why);

// The usage of a task program of the suite, started by name through the
// host: `what` says what it does (one sentence), `io` what it reads and
// writes (lines of their own).
std::string task_usage(std::string_view name, std::string_view what, std::string_view io);

// The usage of a server of the base system: the host starts it under its
// server name when a client first links to it.
std::string server_usage(std::string_view name, std::string_view what, std::string_view io);

}  // namespace qor
