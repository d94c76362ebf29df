// The print system's outside programs, found in a suite folder.
#pragma once

#include <sys/types.h>

#include <string>

namespace prntools {

// Starts the program of a command line as TqdDos_RunProgram does, its
// standard input /dev/null: its process id for qor::proc::wait, or -1 when
// the line names no program that could be started.
pid_t start_program(const char* command_line);

// The host path of program `exe` ("DFKEEPER.EXE") in the suite folder
// `dir` (a backslash is added when missing), or of the same name without
// ".EXE"; empty when neither is a file.
std::string program_path(const std::string& dir, const std::string& exe);

}  // namespace prntools
