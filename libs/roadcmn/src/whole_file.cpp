// Whole-file reads and replacements.
#include "whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "qcore/file_replace.h"
#include "qcore/paths.h"

namespace road {

// Failure is an empty path, which read_whole and replace_whole both refuse, so a caller may pass
// the result straight on.
std::filesystem::path host_file(std::string_view suite_path) {
  if (suite_path.empty()) return {};
  const qor::HostPath p = qor::host_path(suite_path);
  return p.ok() ? p.path : std::filesystem::path();
}

std::optional<std::vector<uint8_t>> read_whole(const std::filesystem::path& file, size_t limit) {
  if (file.empty()) return std::nullopt;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[8192];
  while (bytes.size() < limit) {
    // The request never exceeds what is left of the limit: with 10000, a full first read of 8192
    // leaves at most 1808 for the next. A longer file is cut there without an error.
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

bool replace_whole(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  if (file.empty()) return false;
  std::error_code ec;
  // The error code only keeps this call from throwing; the result reported is that of the
  // replacement itself.
  std::filesystem::create_directories(file.parent_path(), ec);
  return qor::replace_whole(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ".$$$");
}

}  // namespace road
