// The start-up parameters: the command line and the parameter file a
// calling program hands over, and the results written back into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sxfbatch/entry.h"

namespace sxfbatch {

// Exit code of a command line that names no existing parameter file.
inline constexpr int kBadCommandLine = -4;
// Exit code of a second front end started while one runs.
inline constexpr int kAlreadyRunning = 1;

struct ParamAnalyze {
  std::string parameter_file;  // suite path given with /p
  int64_t owner = 0;
  int srcchg = 9, srcdsp = 1, dstchg = 9, dstdsp = 1, type = 0;
  std::string in, out;
  int outchg = 9, outdsp = 9;
  std::string tosxfini, tocadini;
  int autostt = 1;
  std::vector<Entry> entries;
  bool read = false;

  // Analyses the arguments (without the program): 0 for interactive mode
  // (none) or parameter mode (the file read), kBadCommandLine otherwise.
  int analyse(const std::vector<std::string>& args);
  // Reads the parameter file (every missing key 0 or empty).
  void read_file();
  // Writes the type, folders, count and the entries' texts and results
  // back. False when the file could not be written.
  bool write_back(int type_at_end, const std::string& in_at_end, const std::string& out_at_end,
                  const std::vector<Entry>& list) const;
};

// The destination a parameter file's entry gets when it names none (TYPE 1
// to 4; empty for other types). `earlier` are the destinations made before.
std::string derive_destination(int type, const Entry& e, const std::vector<std::string>& earlier);

// A profile number: a decimal 32-bit integer, anything else 0.
int32_t profile_number(const std::string& text);

// The numbers n from 1 to `count` for which the INI file (a host path)
// holds a section named `prefix` and n (decimal, no leading zeros), in
// ascending order: a count far beyond the file's sections costs nothing.
std::vector<int> numbered_sections(const std::string& host_file, const std::string& prefix, int count);

}  // namespace sxfbatch
