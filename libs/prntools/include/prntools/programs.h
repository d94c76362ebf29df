// The print system's outside programs, found in a suite folder.
#pragma once

#include <string>

namespace prntools {

// The host path of program `exe` ("DFKEEPER.EXE") in the suite folder
// `dir` (a backslash is added when missing), or of the same name without
// ".EXE"; empty when neither is a file.
std::string program_path(const std::string& dir, const std::string& exe);

}  // namespace prntools
