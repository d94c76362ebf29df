// Answers of the host that a person can act on: the programs nearest to a
// name the program folder does not hold, the suite path meant by a host
// path given where a suite path is wanted, what `--init` made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qorhost {

// The programs of `folder` nearest to `name` (case does not matter, nor
// ".EXE"): at most `count` bare names, nearest first (fewest letters
// added, dropped or changed; a name that begins with `name` counts as one).
std::vector<std::string> nearest_programs(const std::string& name, const std::filesystem::path& folder,
                                          size_t count = 3);

// The answer to `run NAME` of a program that `folder` (the folder "A:"
// maps to) does not hold: where the program is when a subfolder holds
// it, else the nearest names, and where the programs and the usage are
// listed. One line without the leading "qorhost: ".
std::string unknown_program(const std::string& name, const std::filesystem::path& folder);

// True when `value` is a host path (absolute, and inside the workspace
// `root` or naming a file on the host) rather than a suite path; `answer`
// then says which suite path names that place ("'B:\DATA\X.DXF'", UTF-8)
// or, outside the workspace, how the file gets a suite path.
bool host_path_given(const std::string& value, const std::filesystem::path& root, std::string& answer);

// What `--init` made: the workspace (new, or `existed` and only completed),
// the template, the program folder "A:" maps to, and what to do next.
std::vector<std::string> init_report(const std::filesystem::path& root, const std::filesystem::path& from,
                                     const std::filesystem::path& programs, bool existed);

}  // namespace qorhost
