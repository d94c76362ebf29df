// The shared-folder mirror and its lock file.
#include "formutil_core/shared_mirror.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

#include "progrunner/progrunner.h"
#include "qcore/owner.h"
#include "qcore/paths.h"

namespace formu {

namespace fs = std::filesystem;

namespace {

// Plain files of a host folder by their suite names.
std::set<std::string> plain_files(const fs::path& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string n = qor::suite_name(e.path().filename());
    if (!n.empty() && n[0] != '.') out.insert(n);
  }
  return out;
}

// This machine: its host name and the id of its current boot (a process
// id of an earlier boot names no process of this one).
std::string this_machine() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::string boot;
  if (FILE* in = std::fopen("/proc/sys/kernel/random/boot_id", "rb")) {
    char buf[64] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, in);
    std::fclose(in);
    boot.assign(buf, n);
    while (!boot.empty() && (boot.back() == '\n' || boot.back() == ' ')) boot.pop_back();
  }
  return std::string(host) + " " + boot;
}

// What a lock file says of its holder: "<pid>-<start>@<host> <boot>".
struct Holder {
  bool readable = false;  // the form above
  qor::Owner owner;
  std::string host, boot;
};

Holder read_holder(const std::string& text) {
  Holder h;
  const size_t at = text.find('@');
  if (at == std::string::npos || !qor::parse_owner_tag(std::string_view(text).substr(0, at), h.owner)) return h;
  const std::string machine = text.substr(at + 1);
  const size_t sp = machine.rfind(' ');
  if (sp == std::string::npos || sp == 0) return h;
  h.host = machine.substr(0, sp);
  h.boot = machine.substr(sp + 1);
  h.readable = true;
  return h;
}

}  // namespace

std::string LockText() { return qor::owner_tag(qor::self_owner()) + "@" + this_machine(); }

LockState ProbeLock(const std::string& text, long age_seconds, long stale_age_seconds, std::string& holder) {
  const Holder h = read_holder(text);
  if (text.empty()) {
    // A lock is put in place with its text (TakeLock): an empty one is the
    // remains of a holder that died as it made it, once it has stood
    // longer than making one takes.
    holder = text;
    return age_seconds > kEmptyLockAge ? LockState::kAbandoned : LockState::kHeld;
  }
  if (!h.readable) {
    // A lock being written, or one of unknown make (it names no machine):
    // no process test can tell about it, only its age.
    holder = text;
    return age_seconds > stale_age_seconds ? LockState::kAbandoned : LockState::kHeld;
  }
  holder = h.host + " (" + std::to_string(h.owner.pid) + ")";
  const std::string self = this_machine();
  const size_t sp = self.rfind(' ');
  if (h.host == self.substr(0, sp)) {
    // Our own machine can say whether the holder still runs.
    if (h.boot != self.substr(sp + 1) || !qor::owner_alive(h.owner)) return LockState::kAbandoned;
    return LockState::kHeld;
  }
  // Another machine's process is never judged here; only an age far past
  // any mirror run frees its lock.
  return age_seconds > stale_age_seconds ? LockState::kAbandoned : LockState::kHeld;
}

namespace {

// The state of the lock file now; `holder` tells who holds it.
LockState probe_lock_file(const fs::path& lock, long stale_age_seconds, std::string& holder) {
  FILE* in = std::fopen(lock.c_str(), "rb");
  if (!in) return LockState::kAbandoned;  // gone meanwhile: try again
  char buf[512] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, in);
  std::fclose(in);
  struct stat st{};
  const long age = ::stat(lock.c_str(), &st) == 0 ? static_cast<long>(std::time(nullptr) - st.st_mtime) : 0;
  return ProbeLock(std::string(buf, n), age, stale_age_seconds, holder);
}

}  // namespace

bool MirrorFolder(const std::string& from, const std::string& to, bool remove_missing, bool& changed) {
  changed = false;
  const qor::HostPath src = qor::host_path(from), dst = qor::host_path(to);
  std::error_code ec;
  if (!src.ok() || !dst.ok() || !fs::is_directory(src.path, ec) || !fs::is_directory(dst.path, ec)) return false;
  const std::set<std::string> have = plain_files(src.path);
  if (remove_missing) {
    for (const auto& n : plain_files(dst.path)) {
      if (have.count(n)) continue;
      if (!fs::remove(qor::host_path(to + n).path, ec)) return false;
      changed = true;
    }
  }
  for (const auto& n : have) {
    const fs::path s = qor::host_path(from + n).path;
    const fs::path d = qor::host_path(to + n).path;
    const auto ts = fs::last_write_time(s, ec);
    if (ec) return false;
    std::error_code ec2;
    if (fs::exists(d, ec2) && fs::last_write_time(d, ec2) == ts && !ec2) continue;
    if (prun::CopyTree(from + n, to + n) != 1) return false;
    fs::last_write_time(qor::host_path(to + n).path, ts, ec);
    changed = true;
  }
  return true;
}

SharedSession::~SharedSession() { ReleaseLock(); }

std::string SharedSession::LockPath() const {
  if (!f_.lock_drive) return {};
  return std::string(1, f_.lock_drive) + ":\\UFUSING.LOG";
}

namespace {

// Puts the lock file `lock` in place with the text `tag`, whole: the text
// goes to a file of this process beside it first, which is then linked to
// the lock's name (a link fails on a name that is there), so that no other
// process ever reads a lock without its text. Where the file system makes
// no links the lock is made exclusively and written. 1: taken; 0: the lock
// is there; -1: it cannot be made.
int put_lock(const fs::path& lock, const std::string& tag) {
  static std::atomic<unsigned> count{0};
  fs::path temp = lock;
  temp += "." + std::to_string(::getpid()) + "." + std::to_string(count++);
  qor::own_path(temp);  // a run killed here leaves it to a later one
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) {
    const bool ok = ::write(fd, tag.data(), tag.size()) == static_cast<ssize_t>(tag.size());
    ::close(fd);
    const int linked = ok ? ::link(temp.c_str(), lock.c_str()) : -1;
    const int link_errno = errno;
    ::unlink(temp.c_str());
    if (linked == 0) return 1;
    if (ok && link_errno == EEXIST) return 0;
    if (ok && link_errno != EPERM && link_errno != ENOTSUP && link_errno != EOPNOTSUPP && link_errno != ENOSYS)
      return -1;
  }
  fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? 0 : -1;
  const bool ok = ::write(fd, tag.data(), tag.size()) == static_cast<ssize_t>(tag.size());
  ::close(fd);
  if (ok) return 1;
  std::error_code ec;
  fs::remove(lock, ec);
  return -1;
}

}  // namespace

bool SharedSession::TakeLock() {
  const qor::HostPath h = qor::host_path(LockPath());
  if (!h.ok()) return false;
  const std::string tag = LockText();
  const std::time_t until = std::time(nullptr) + lock_wait_;
  for (;;) {
    const int put = put_lock(h.path, tag);
    if (put > 0) {
      holder_.clear();
      return locked_ = true;
    }
    if (put < 0) return false;
    if (probe_lock_file(h.path, stale_age_, holder_) == LockState::kAbandoned) {
      // Its holder is gone (or it stood far longer than any run takes).
      std::error_code ec;
      fs::remove(h.path, ec);
      continue;
    }
    if (std::time(nullptr) >= until) return false;
    ::sleep(1);
  }
}

void SharedSession::ReleaseLock() {
  if (!locked_) return;
  std::error_code ec;
  fs::remove(qor::host_path(LockPath()).path, ec);
  locked_ = false;
}

bool SharedSession::Pull() {
  pulled_ = false;
  if (!f_.network) return pulled_ = true;
  if (f_.shared.empty()) {
    ui_.Message(16, {});
    return false;
  }
  if (!TakeLock()) {
    // The person is told who holds the shared folder.
    ui_.Message(16, holder_);
    return false;
  }
  const qor::HostPath shared = qor::host_path(f_.shared);
  std::error_code ec;
  if (!shared.ok() || !fs::is_directory(shared.path, ec)) {
    // Not reachable: the local forms stay, and no shared folder is made.
    ReleaseLock();
    ui_.Message(16, {});
    return false;
  }
  // Deletions are taken over only from a shared folder that holds a list,
  // so an empty or fresh one never wipes the local forms.
  const bool holds_list = fs::is_regular_file(qor::host_path(f_.shared + "USERFORM.ini").path, ec);
  bool changed = false;
  if (!MirrorFolder(f_.shared, f_.user, holds_list, changed)) {
    ReleaseLock();
    ui_.Message(16, {});
    return false;
  }
  if (changed) BuildFormList(f_.user, f_.user + "USERFORM.ini");
  return pulled_ = true;
}

void SharedSession::Refresh() {
  // The list view is filled from this file: one that could not be made
  // anew would show the folder as it was.
  if (!BuildFormList(f_.user, f_.user + "USERFORM.ini")) ui_.Message(20, f_.user + "USERFORM.ini");
  if (pulled_ && f_.network && locked_) {
    bool changed = false;
    if (!MirrorFolder(f_.user, f_.shared, true, changed)) ui_.Message(17, {});
  }
  ReleaseLock();
  pulled_ = false;
}

}  // namespace formu
