// The machine's own figures for benchmarks: the same bytes written and
// read back by plain system calls, timed, so that a benchmark can report
// its layer as a ratio to them from the same run.
#pragma once

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/clock.h"

namespace qortest {

namespace plain_io_detail {
inline bool write_all(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}
}  // namespace plain_io_detail

// The whole content of a file (empty when it cannot be read).
inline std::vector<uint8_t> slurp(const std::filesystem::path& file) {
  std::vector<uint8_t> out;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  uint8_t buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r <= 0) break;
    out.insert(out.end(), buf, buf + r);
  }
  ::close(fd);
  return out;
}

// Durability of a plain write the anchor gives.
enum class PlainSync {
  None,     // create, write, close: the bytes sit in the page cache
  Fsync,    // create, write, fsync, close
  Replace,  // a temporary beside the file: write, fsync, close, rename over
            // the file, fsync the folder
};

// `bytes` written as the new content of `file` with the given durability;
// the time taken in nanoseconds, -1 on failure.
inline int64_t plain_write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, PlainSync sync) {
  std::filesystem::path target = file;
  if (sync == PlainSync::Replace) target += ".anchor";
  ::unlink(target.c_str());
  const int64_t t0 = qor::now_ns();
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  bool ok = plain_io_detail::write_all(fd, bytes.data(), bytes.size());
  if (sync != PlainSync::None) ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (sync == PlainSync::Replace) {
    ok = ok && ::rename(target.c_str(), file.c_str()) == 0;
    std::filesystem::path dir = file.parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dfd >= 0 && ::fsync(dfd) == 0 && ok;
    if (dfd >= 0) ::close(dfd);
  }
  const int64_t t = qor::now_ns() - t0;
  return ok ? t : -1;
}

// `file` read sequentially to its end in 64 KB reads (open, read, close);
// the time taken in nanoseconds, -1 on failure. `bytes` receives the count.
inline int64_t plain_read(const std::filesystem::path& file, size_t* bytes = nullptr) {
  static std::vector<uint8_t> buf(65536);
  const int64_t t0 = qor::now_ns();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  size_t total = 0;
  for (;;) {
    ssize_t r = ::read(fd, buf.data(), buf.size());
    if (r < 0) {
      ::close(fd);
      return -1;
    }
    if (r == 0) break;
    total += size_t(r);
  }
  ::close(fd);
  const int64_t t = qor::now_ns() - t0;
  if (bytes) *bytes = total;
  return t;
}

// CPU time of the calling thread in nanoseconds: beside the wall time, the
// figure a loaded machine disturbs least (time spent waiting for a CPU or a
// disk does not count).
inline int64_t thread_cpu_ns() {
  struct timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// A folder on tmpfs where fsync costs nothing, for the CPU side of a
// benchmark that syncs (empty when the machine has none).
inline std::filesystem::path tmpfs_folder() {
  struct statfs sf{};
  if (::statfs("/dev/shm", &sf) == 0 && sf.f_type == TMPFS_MAGIC && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return {};
}

// While alive, temporary folders (TempDir, TempWorkspace) are made in
// `parent` (TMPDIR); an empty parent changes nothing.
class TempParent {
 public:
  explicit TempParent(const std::filesystem::path& parent) {
    if (parent.empty()) return;
    const char* was = ::getenv("TMPDIR");
    had_ = was != nullptr;
    if (had_) old_ = was;
    ::setenv("TMPDIR", parent.c_str(), 1);
    set_ = true;
  }
  ~TempParent() {
    if (!set_) return;
    if (had_) ::setenv("TMPDIR", old_.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  TempParent(const TempParent&) = delete;
  TempParent& operator=(const TempParent&) = delete;

 private:
  bool set_ = false, had_ = false;
  std::string old_;
};

}  // namespace qortest
