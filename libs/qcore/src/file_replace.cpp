// Replacing a file whole through a locked temporary beside its real file.
#include "qcore/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace qor {

namespace {

// True when `fd` is still the file that `path` names (not renamed away or
// removed and made again by someone else meanwhile).
bool names_same_file(int fd, const fs::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

void sync_folder(const fs::path& file, bool& ok) {
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;  // a folder we may not read cannot be synced; the rename stands
  // Some file systems cannot sync a folder at all (EINVAL): nothing to do.
  if (::fsync(d) != 0 && errno != EINVAL) ok = false;
  ::close(d);
}

}  // namespace

fs::path link_target(const fs::path& path) {
  fs::path p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;  // a loop of links: the open fails on it as it would on the link
}

bool FileReplacement::begin(const fs::path& path, std::string_view suffix) {
  abandon();
  target_ = link_target(path);
  if (target_.filename().empty()) return false;
  temp_ = target_;
  temp_ += std::string(suffix);
  struct stat st {};
  bool have = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  // Another replacement of the same file holds its temporary locked until
  // it has been renamed: wait for it, then make a fresh one.
  for (int tries = 0; tries < 100; ++tries) {
    int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, have ? 0600 : 0666);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX) != 0) {
      ::close(fd);
      return false;
    }
    if (!names_same_file(fd, temp_)) {
      ::close(fd);
      continue;
    }
    if (::ftruncate(fd, 0) != 0) {
      ::close(fd);
      ::unlink(temp_.c_str());
      return false;
    }
    if (have) {
      // Owner and group where the process may give them (the group alone
      // when only that is allowed), then the mode: changing the owner
      // would clear set-id bits.
      if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, uid_t(-1), st.st_gid);
      (void)::fchmod(fd, st.st_mode & 07777);
    }
    fd_ = fd;
    return true;
  }
  return false;
}

bool FileReplacement::commit() {
  if (fd_ < 0) return false;
  bool ok = ::fsync(fd_) == 0;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp_.c_str());
  ::close(fd_);  // releases the lock
  fd_ = -1;
  if (ok) sync_folder(target_, ok);
  return ok;
}

void FileReplacement::abandon() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
}

void remove_stale_replacement(const fs::path& path, std::string_view suffix) {
  fs::path temp = link_target(path);
  if (temp.filename().empty()) return;
  temp += std::string(suffix);
  int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  // A temporary whose replacement is under way is locked by it; anything
  // but a plain file is not ours to remove.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      names_same_file(fd, temp))
    ::unlink(temp.c_str());
  ::close(fd);
}

}  // namespace qor
