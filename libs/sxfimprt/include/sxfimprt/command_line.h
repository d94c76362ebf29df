// The converter's command line: the SXF file, the drawing file, then
// options in any order. An option has at least three characters, starts
// with "-" or "/" and is selected by its second character in either case:
// P the settings file, L the conversion log (the path follows the letter
// directly; a later one replaces an earlier one), N with "t"/"T" third the
// start token, which must be present. An N option with another third
// character is passed over. Any other option refuses the line.
#pragma once

#include <string>

namespace sxfimprt {

struct CommandLine {
  std::string sxf;       // full suite paths; settings and log may be empty
  std::string drawing;
  std::string settings;
  std::string log;
  std::string log_given;  // the log as the line gives it
  int kind = 0;          // 1 ".SFC", 2 ".P21", 0 otherwise
};

// False when the line is refused (exit code 1, nothing touched).
bool parse_command_line(int argc, const char* const* argv, CommandLine& out);

// Why the line's log cannot be written where it names, empty when it can:
// a host path ("/...") is no suite path (the folder of that name on the
// current drive would be meant, and is not there), and a log whose folder
// is not there would be written nowhere. The line is then refused (exit
// code 1) before anything is written.
std::string log_path_refusal(const CommandLine& line);

}  // namespace sxfimprt
