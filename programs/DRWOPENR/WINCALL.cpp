// Starting an outside program and waiting for it. The program and each of
// its arguments go to the new process as they stand, so blanks and quotes
// in paths never split or join them.
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "routes.h"

namespace {

constexpr int32_t kFileNotFound = 2;

bool is_program(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

namespace drwopenr {

int32_t RUN_AND_WAIT(const std::vector<std::string>& argv) {
  if (argv.empty()) return kFileNotFound;
  std::string program = argv[0];
  const std::string last = program.substr(qor::name_start(program));
  if (last.find('.') == std::string::npos) program += ".EXE";
  qor::HostPath h = qor::host_path(program);
  if (!h.ok()) return kFileNotFound;
  std::filesystem::path exe = h.path;
  if (!is_program(exe)) {
    // Programs of the suite lie on disk with or without ".EXE".
    std::filesystem::path bare = exe;
    bare.replace_extension();
    if (!is_program(bare)) return kFileNotFound;
    exe = bare;
  }
  std::vector<std::string> args = argv;
  args[0] = exe.string();
  const int code = qor::proc::run(args);
  return code < 0 ? kFileNotFound : int32_t(code);
}

}  // namespace drwopenr
