// The drawing windows of the session's host: the lent drawing's window
// first when there is one, then those the tasks had the host take, in the
// order taken (windows.lst of the session's folder, qcore/session.h; one
// UTF-8 suite path a line). A window's
// title is its drawing's suite path (code page 932); its handle is its
// place in the list, from 1.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "qcore/session.h"
#include "qcore/text.h"

namespace qor {

inline constexpr const char* kSessionWindowList = "windows.lst";

inline std::vector<std::string> session_windows() {
  std::vector<std::string> out;
  const char* lent = std::getenv("QOR_LENT_DRAWING");
  if (lent && *lent) out.emplace_back(lent);
  const std::filesystem::path list = session_log_path(kSessionWindowList);
  if (list.empty()) return out;
  std::ifstream in(list);
  std::string line, title;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(utf8_to_cp932(line, title) ? title : line);
  return out;
}

}  // namespace qor
