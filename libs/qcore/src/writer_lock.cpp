// Claims of files for writing across the processes of a workspace.
#include "qcore/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "qcore/file_replace.h"
#include "qcore/paths.h"

namespace qor {

namespace fs = std::filesystem;

namespace {

struct Claim {
  int fd = -1;
  int count = 0;
  pid_t pid = 0;  // a child made by fork does not hold its parent's claims
};

std::mutex g_mu;
std::map<std::string, Claim>& claims() {
  static auto* m = new std::map<std::string, Claim>;
  return *m;
}

// The file's full path with links followed: every name of one file gives
// one key.
std::string key_of(const fs::path& file) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(link_target(file), ec), ec);
  return p.string();
}

fs::path lock_file(const std::string& key) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  char name[24];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  return Workspace::run_dir() / "locks" / name;
}

pid_t read_holder(int fd) {
  char buf[24] = {};
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  return n > 0 ? static_cast<pid_t>(std::atoi(buf)) : 0;
}

}  // namespace

bool claim_for_writing(const fs::path& file, pid_t* holder) {
  if (holder) *holder = 0;
  if (!Workspace::is_open()) return true;
  const std::string key = key_of(file);
  std::lock_guard lk(g_mu);
  Claim& c = claims()[key];
  if (c.count > 0 && c.pid == ::getpid()) {
    ++c.count;
    return true;
  }
  if (c.count > 0) {
    ::close(c.fd);  // the parent's, copied by fork: the parent keeps its lock
    c = Claim{};
  }
  const fs::path lf = lock_file(key);
  std::error_code ec;
  fs::create_directories(lf.parent_path(), ec);
  int fd = ::open(lf.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // No lock can be kept here: the open goes on as it would without one.
    claims().erase(key);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The holder writes its id just after it took the lock.
    for (int i = 0; holder && i < 20 && (*holder = read_holder(fd)) == 0; ++i) ::usleep(5000);
    ::close(fd);
    claims().erase(key);
    return false;
  }
  const std::string me = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, me.data(), me.size(), 0);
  c.fd = fd;
  c.count = 1;
  c.pid = ::getpid();
  return true;
}

void release_writing(const fs::path& file) {
  if (!Workspace::is_open()) return;
  const std::string key = key_of(file);
  std::lock_guard lk(g_mu);
  auto it = claims().find(key);
  if (it == claims().end() || it->second.pid != ::getpid()) return;
  if (--it->second.count > 0) return;
  // The lock file stays: removing it could let two processes lock two
  // different files of one name.
  (void)::ftruncate(it->second.fd, 0);
  ::close(it->second.fd);
  claims().erase(it);
}

}  // namespace qor
