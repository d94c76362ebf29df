// Running programs from tests: a program of the build's program folder by
// name, started with its standard output (and, when asked, its standard
// error) caught in files of a folder of its own, waited for under a time
// limit; its exit code and what it wrote.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace qortest {

// Variables added to (or replaced in) a child's environment.
using Env = std::vector<std::pair<std::string, std::string>>;

// The build's programs: QOR_BIN, else bin/ beside the folder of this
// test or benchmark.
inline std::string bin_dir() {
  if (const char* b = std::getenv("QOR_BIN")) return b;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path().parent_path() / "bin").string();
}

// The program `name` of the build (QOR_BIN), or the bare name.
inline std::string bin_program(const std::string& name) {
  const char* b = std::getenv("QOR_BIN");
  return b ? std::string(b) + "/" + name : name;
}

// What a finished run gave.
struct Run {
  int code;         // the exit code; -1 when the time limit passed (the process is then ended)
                    // or the program could not be started
  std::string out;  // what it wrote to its standard output
  int64_t ms;       // from the start to the end of the wait
  std::string err = {};  // its standard error, when caught (Err::Capture)
};

// Where a child's standard error goes.
enum class Err {
  Inherit,  // the test's own (shown in the test's log)
  Capture,  // caught in Run::err
  Merge,    // into the standard output, in the order written
  Discard,  // nowhere
};

struct RunOptions {
  Env env = {};
  int limit_ms = 30000;      // past it the process is ended and the code is -1; < 0: no limit
  Err err = Err::Inherit;
  std::string input = {};    // given on the standard input (empty: the test's own)
  std::string cwd = {};      // empty: the test's own
};

// A program started with its output caught, not yet waited for: several
// may run side by side. A process still running when the object ends is
// ended with it.
class Started {
 public:
  Started(const std::vector<std::string>& argv, const RunOptions& o = {}) : err_mode_(o.err) {
    qor::proc::SpawnOptions opt;
    opt.env = o.env;
    opt.cwd = o.cwd;
    if (!o.input.empty()) {
      write_file(dir_.path() / "in", o.input);
      opt.stdin_fd = ::open((dir_.path() / "in").c_str(), O_RDONLY | O_CLOEXEC);
    }
    opt.stdout_fd = ::open(out_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (o.err == Err::Capture)
      opt.stderr_fd = ::open(err_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    else if (o.err == Err::Merge)
      opt.stderr_fd = opt.stdout_fd;
    else if (o.err == Err::Discard)
      opt.stderr_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    t0_ = qor::now_ms();
    pid_ = qor::proc::spawn(argv, opt);
    for (int fd : {opt.stdin_fd, opt.stdout_fd})
      if (fd >= 0) ::close(fd);
    if (opt.stderr_fd >= 0 && opt.stderr_fd != opt.stdout_fd) ::close(opt.stderr_fd);
  }
  ~Started() {
    if (pid_ > 0) qor::proc::terminate(pid_);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  // The process id; -1 when it could not be started or was waited for.
  pid_t pid() const { return pid_; }
  // Where its standard output goes, for reading it while it runs.
  std::filesystem::path out_file() const { return dir_.path() / "out"; }

  // Waits (up to `limit_ms`, < 0: no limit); past it the process is ended
  // and the code is -1.
  Run finish(int limit_ms = 30000) {
    int code = -1;
    if (pid_ > 0) {
      code = qor::proc::wait(pid_, limit_ms);
      if (code < 0) qor::proc::terminate(pid_);
      pid_ = -1;
    }
    Run r{code, read_file(out_file()), qor::now_ms() - t0_};
    if (err_mode_ == Err::Capture) r.err = read_file(err_file());
    return r;
  }

 private:
  std::filesystem::path err_file() const { return dir_.path() / "err"; }

  TempDir dir_;
  Err err_mode_;
  pid_t pid_ = -1;
  int64_t t0_ = 0;
};

// Runs `argv` and waits for it.
inline Run run_program(const std::vector<std::string>& argv, const RunOptions& o = {}) {
  return Started(argv, o).finish(o.limit_ms);
}

// Runs `argv` (with `env` added to its environment), no time limit; its
// exit code, and its standard output in `out`.
inline int run_to(const std::vector<std::string>& argv, std::string* out = nullptr, const Env& env = {}) {
  RunOptions o;
  o.env = env;
  o.limit_ms = -1;
  Run r = run_program(argv, o);
  if (out) *out = std::move(r.out);
  return r.code;
}

// csftool with `args`.
inline int csftool(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<std::string> argv{bin_program("csftool")};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_to(argv, out);
}

}  // namespace qortest
