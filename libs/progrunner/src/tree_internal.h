// What the runner's file operations share inside the library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace prun {

// One file copied whole through the base system's copy (paths of at most
// 255 bytes); true when it succeeded.
bool CopyOneFile(const std::string& from, const std::string& to);
// The plain files of a suite folder ("B:\DIR\") matching the mask, as
// suite names; `searched` (when given) false for a folder that cannot be
// searched.
std::vector<std::string> PlainFiles(std::string_view folder, std::string_view mask, bool* searched);

}  // namespace prun
