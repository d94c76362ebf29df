// EA.DAT: the description block of a data folder, and the joining of
// suite paths the library's routines share.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "extrdmgr/core.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace extrdmgr {

// Builds suite paths and moves a folder's description block to and from EA.DAT as raw bytes. A
// write goes to a replacement that takes the file's place on commit, and a read fills a local
// buffer first. JoinPath searches for the backslash instead of testing the last byte, because in
// code page 932 that byte value can also end a two-byte character.
std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || qor::rfind_single(path, '\\') != path.size() - 1) path += '\\';
  path += name;
  return path;
}

int32_t SetDataInf(std::string_view folder, const uint8_t* block) {
  if (block == nullptr) return -1;
  const qor::HostPath file = qor::host_path(JoinPath(folder, "EA.DAT"));
  if (!file.ok()) return -1;
  qor::FileReplacement replacement;
  if (!replacement.begin(file.path, ".new")) return -1;
  // -2 means the replacement was begun but not completed; the earlier failures give -1.
  if (!qor::write_all(replacement.fd(), block, kEaSize) || !replacement.commit()) return -2;
  return 0;
}

int32_t GetDataInf(std::string_view folder, uint8_t* block) {
  if (block == nullptr) return -1;
  const qor::HostPath file = qor::host_path(JoinPath(folder, "EA.DAT"));
  if (!file.ok()) return -1;
  const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // Zeroed so that a file shorter than the block reads as zeros in the rest and still succeeds.
  uint8_t buffer[kEaSize] = {};
  size_t got = 0;
  bool failed = false;
  while (got < kEaSize) {
    const ssize_t n = ::read(fd, buffer + got, kEaSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (failed) return -2;
  // Every text field ends at its last byte.
  for (size_t end : {127u, 255u, 296u, 327u, 358u, 380u, 660u}) buffer[end] = 0;
  // Copied only here, so a failed read leaves the caller's block untouched.
  std::memcpy(block, buffer, kEaSize);
  return 0;
}

}  // namespace extrdmgr
