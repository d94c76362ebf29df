// One line appended to a log file of the running session (`run/<name>`).
// The recording stand-ins of outside libraries keep their calls there, so
// a test or a user can read what a session asked of them. The line is
// written with one append, so lines of several processes never mix. A
// workspace that is not open, or a file that cannot be opened, drops the
// line; the answer says whether the line was written whole.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "qcore/paths.h"

namespace qor {

inline std::filesystem::path run_log_path(std::string_view name) {
  if (!Workspace::is_open()) return {};
  return Workspace::run_dir() / std::string(name);
}

// One line appended to the file `p` (its folder made), as above.
inline bool append_log_line(const std::filesystem::path& p, std::string_view line) {
  if (p.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::string l(line);
  l += '\n';
  const bool whole = ::write(fd, l.data(), l.size()) == static_cast<ssize_t>(l.size());
  return (::close(fd) == 0) && whole;
}

inline bool append_run_log(std::string_view name, std::string_view line) {
  return append_log_line(run_log_path(name), line);
}

}  // namespace qor
