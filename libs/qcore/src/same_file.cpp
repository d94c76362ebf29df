/*
 * Tells whether two names lead to the same host file, and whether a file looks like text. Suite
 * paths go through host_path first; files that both exist are compared by device and inode, so
 * hard links and symbolic links to one file count as the same.
 */
#include "qcore/same_file.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "qcore/paths.h"

namespace qor {

namespace fs = std::filesystem;

bool same_host_file(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa {}, sb {};
  const bool ea = ::stat(a.c_str(), &sa) == 0, eb = ::stat(b.c_str(), &sb) == 0;
  if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // One of them does not exist yet: the places the names resolve to.
  std::error_code ec;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

bool same_file(std::string_view suite_a, std::string_view suite_b) {
  const HostPath a = host_path(suite_a), b = host_path(suite_b);
  return a.ok() && b.ok() && same_host_file(a.path, b.path);
}

bool text_or_missing(const fs::path& host) {
  std::error_code ec;
  if (!fs::exists(host, ec)) return true;
  if (!fs::is_regular_file(host, ec)) return false;
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  // A zero byte within the first 64 KiB marks the file as not text; later bytes are not looked at,
  // and an empty file passes.
  static constexpr size_t kLooked = 64 * 1024;
  std::string head(kLooked, '\0');
  in.read(head.data(), std::streamsize(kLooked));
  head.resize(size_t(in.gcount()));
  return head.find('\0') == std::string::npos;
}

}  // namespace qor
