// An exclusive lock of a lock file (flock), held for the life of the
// object: servers of the session that keep their state in the workspace
// hold it around one request's read, change and write. The file is made
// when missing; when it cannot be opened the object holds nothing
// (held() is false) and the caller goes on unlocked. A relative path (a
// workspace folder asked for while no workspace is open) is never made:
// nothing is left in the current folder.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace qor {

class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file) {
    if (!file.is_absolute()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  // Tries the lock once, without waiting: held() is false when another
  // holder has it (or the file cannot be opened). A program that must run
  // once per workspace holds such a lock for its life.
  struct TryOnly {};
  FileLock(const std::filesystem::path& file, TryOnly) {
    if (!file.is_absolute()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_UN);
      ::close(fd_);
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qor
