// The path split that PATHSEP and FNAMESEP share: a suite path into its
// folder and its name, the name held to the caller's length.
#pragma once

#include <string>
#include <string_view>

namespace cnvtext {

// The split of PATHSEP with a name of up to `name_cap` bytes.
void split_path(std::string_view path, size_t name_cap, std::string& dir, std::string& name);

}  // namespace cnvtext
