// Running the suite's tools from tests: a program of the build's program
// folder by name, its exit code and what it wrote to standard output.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace qortest {

// The program `name` of the build (QOR_BIN), or the bare name.
inline std::string bin_program(const std::string& name) {
  const char* b = std::getenv("QOR_BIN");
  return b ? std::string(b) + "/" + name : name;
}

// Runs `argv` (with `env` added to its environment); its exit code, and its
// standard output in `out`.
inline int run_to(const std::vector<std::string>& argv, std::string* out = nullptr,
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
  TempDir d;
  auto file = d.path() / "out.txt";
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  opt.env = env;
  int rc = qor::proc::run(argv, opt);
  if (fd >= 0) ::close(fd);
  if (out) *out = read_file(file);
  return rc;
}

// csftool with `args`.
inline int csftool(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<std::string> argv{bin_program("csftool")};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_to(argv, out);
}

}  // namespace qortest
