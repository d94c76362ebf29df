// A task program started without a starter: from a shell, or as a plain
// process. Its starter (the host, or another task through TSKOPEN or
// TSKOPN) hands every task the child side of its channel; without one the
// program has nobody to take its parameters from or to answer.
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "internal.h"
#include "y4nubexd/nubex.h"

namespace nubex {

bool started_as_task() { return detail::inherited().task_fd >= 0; }

bool refuse_bare_start(std::string_view name) {
  if (started_as_task()) return false;
  const std::string n = name.empty() ? std::string(program_invocation_short_name) : std::string(name);
  // The host maps "A:" to its own folder; a program of another folder (a
  // generation of its own) is started with --bin naming that folder.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  std::string bin;
  if (!ec && !std::filesystem::exists(folder / "qorhost", ec)) bin = " --bin " + folder.string();
  std::fprintf(stderr,
               "%s: a task program of the suite, started by the host or by another program of the suite;\n"
               "started on its own it has no host and does nothing. A person starts it with\n"
               "  qorhost --workspace W run %s [FIELD=VALUE]...%s\n"
               "(qorhost run %s --help lists its fields; %s --help says what it does)\n",
               n.c_str(), n.c_str(), bin.c_str(), n.c_str(), n.c_str());
  std::fflush(stderr);
  return true;
}

void set_task_channel(int fd) {
  detail::Inherited& in = detail::inherited_mutable();
  in.task_fd = fd;
  in.starter = fd >= 0 ? ::getppid() : 0;
}

}  // namespace nubex
