// The template `--init` makes a workspace from.
#pragma once

#include <filesystem>
#include <string>

namespace qorhost {

// The template folder: `from` when given (it must be a folder), else the
// first of `share/workspace` beside the host's own folder (an installed
// suite) and the sources' `share/workspace` of the build the host comes
// from. False with one line in `err` when there is none.
bool find_template(const std::string& from, const std::filesystem::path& host_dir, std::filesystem::path& found,
                   std::string& err);

}  // namespace qorhost
