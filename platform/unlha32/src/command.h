// The command texts of Unlha read into their parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unlha {

struct Command {
  char letter = 0;                 // 'a' or 'x'
  bool stored_folders = true;      // false with the switch x0
  std::vector<std::string> paths;  // the archive first, code page 932
};

// False for a text that is not "a" or "x" with known switches, an archive
// and at least one more path (exactly one for "x"), or whose quotation
// marks do not pair.
bool ParseCommand(std::string_view text, Command& command);

}  // namespace unlha
