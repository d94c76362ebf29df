// Replacing a file whole through a locked temporary beside its real file.
#include "qcore/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "folder_names.h"
#include "qcore/owner.h"

namespace qor {

namespace {

// True when `fd` is still the file that `path` names (not renamed away or
// removed and made again by someone else meanwhile).
bool names_same_file(int fd, const fs::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// True when `rest` is ".<digits>.<digits>" (the end of a temporary's name).
bool is_counter_tail(std::string_view rest) {
  size_t i = 0;
  for (int part = 0; part < 2; ++part) {
    if (i >= rest.size() || rest[i] != '.') return false;
    size_t digits = ++i;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
    if (i == digits) return false;
  }
  return i == rest.size();
}

// True when `name` is a temporary of the replacements of "<file>" whose
// "<file><suffix>" is `base`: `base` itself (the form older saves left) or
// `base` followed by ".<digits>.<digits>".
bool is_temporary_name(std::string_view name, std::string_view base) {
  if (name.compare(0, base.size(), base) != 0) return false;
  return name.size() == base.size() || is_counter_tail(name.substr(base.size()));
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
  // A replacement killed before its rename leaves its temporary to a later
  // run (qcore/owner.h).
  own_replacements_of(target_);
  struct stat st {};
  bool have = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  // Every replacement writes a temporary of its own,
  // "<file><suffix>.<process>.<count>", made exclusively: replacements of
  // one file by several processes (or threads) never write into one
  // another's temporary, and the last rename wins whole.
  static std::atomic<uint32_t> counter{0};
  const std::string pid = std::to_string(::getpid());
  for (int tries = 0; tries < 100; ++tries) {
    temp_ = target_;
    temp_ += std::string(suffix) + "." + pid + "." + std::to_string(++counter);
    int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, have ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // left by an earlier process of the same number
      return false;
    }
    // Locked while the replacement is under way, so that it is not taken
    // for one left by a crash. A clean-up that locked it first (between the
    // create and the lock) may have removed the name: then a fresh one.
    if (::flock(fd, LOCK_EX) != 0) {
      ::close(fd);
      ::unlink(temp_.c_str());
      return false;
    }
    if (!names_same_file(fd, temp_)) {
      ::close(fd);
      continue;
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

bool FileReplacement::commit(bool durable) {
  if (fd_ < 0) return false;
  bool ok = !durable || ::fsync(fd_) == 0;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp_.c_str());
  ::close(fd_);  // releases the lock
  fd_ = -1;
  if (ok && durable) sync_folder(target_, ok);
  return ok;
}

bool put_in_place(const fs::path& finished, const fs::path& path) {
  const fs::path target = link_target(path);
  int fd = ::open(finished.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (ok && ::rename(finished.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(finished.c_str());
    return false;
  }
  sync_folder(target, ok);
  return ok;
}

void FileReplacement::abandon() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
}

namespace {

// Removes the files of `dir` whose names `is_temp` accepts and that no
// replacement holds locked. The folder is read with one open and its
// entries in large reads (an open of a drawing pays this each time, most
// often to find nothing).
template <class Pred> void remove_unheld(const fs::path& dir_in, Pred is_temp) {
  const fs::path dir = dir_in.empty() ? fs::path(".") : dir_in;
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  std::vector<fs::path> found;
  each_folder_name(dfd, [&](std::string_view name) {
    if (is_temp(name)) found.push_back(dir / name);
    return true;
  });
  ::close(dfd);
  for (const fs::path& temp : found) {
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A temporary whose replacement is under way is locked by it; anything
    // but a plain file is not ours to remove.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        names_same_file(fd, temp))
      ::unlink(temp.c_str());
    ::close(fd);
  }
}

}  // namespace

void remove_stale_replacement(const fs::path& path, std::string_view suffix, bool older_form) {
  fs::path target = link_target(path);
  std::string base = target.filename().string();
  if (base.empty()) return;
  base += std::string(suffix);
  remove_unheld(target.parent_path(), [&](std::string_view name) {
    return is_temporary_name(name, base) && (older_form || name.size() > base.size());
  });
}

void remove_stale_replacements_in(const fs::path& folder, std::string_view suffix) {
  if (suffix.empty()) return;
  remove_unheld(folder, [&](std::string_view name) {
    // "<file><suffix>.<pid>.<n>" of any file: the suffix, then the tail.
    for (size_t at = name.find(suffix, 1); at != std::string_view::npos; at = name.find(suffix, at + 1))
      if (is_counter_tail(name.substr(at + suffix.size()))) return true;
    return false;
  });
}

void remove_stale_replacements_of(const fs::path& path) {
  fs::path target = link_target(path);
  std::string base = target.filename().string();
  if (base.empty()) return;
  remove_unheld(target.parent_path(), [&](std::string_view name) {
    // "<file>.<suffix>.<pid>.<n>": after the name a dot, a suffix of at
    // least one character, and the tail.
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
      return false;
    for (size_t at = base.size() + 2; at < name.size(); ++at)
      if (name[at] == '.' && is_counter_tail(name.substr(at))) return true;
    return false;
  });
}

bool write_all(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

bool replace_whole(const fs::path& path, std::string_view bytes, std::string_view suffix) {
  FileReplacement r;
  return r.begin(path, suffix) && write_all(r.fd(), bytes.data(), bytes.size()) && r.commit();
}

}  // namespace qor
