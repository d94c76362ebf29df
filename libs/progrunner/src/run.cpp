// Starting a program and waiting for it to end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"

namespace prun {

namespace {

bool is_regular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A bare name in the host's search path (the command interpreter and the
// like); empty when no folder of it holds the file.
std::string in_search_path(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t cut = rest.find(':');
    std::string_view dir = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (dir.empty()) continue;
    std::string file = std::string(dir) + "/" + std::string(name);
    if (is_regular(file)) return file;
  }
  return {};
}

}  // namespace

std::string ResolveProgram(std::string_view program) {
  const size_t cut = qor::name_start(program);
  if (cut != 0) {
    const std::string_view exe = program.substr(cut);
    if (exe.empty()) return {};
    return qor::program_file_in(program.substr(0, cut), exe);
  }
  if (program.empty()) return {};
  std::string file = qor::program_file_in("A:\\", program);
  if (!file.empty()) return file;
  // The host's programs have no ".EXE".
  std::string bare(program);
  if (bare.size() > 4 && (bare.ends_with(".exe") || bare.ends_with(".EXE"))) bare.resize(bare.size() - 4);
  if (bare.find_first_of("\\/") != std::string::npos) return {};
  return in_search_path(bare);
}

namespace {

int start_and_wait(std::string_view program, const std::vector<std::string>& argv, const qor::proc::SpawnOptions& opt) {
  if (program.empty() && argv.empty()) return kFileNotFound;
  const std::string file = ResolveProgram(program.empty() ? std::string_view(argv.front()) : program);
  if (file.empty()) return kFileNotFound;
  if (::access(file.c_str(), X_OK) != 0) return kAccessDenied;
  std::vector<std::string> args{file};
  if (argv.size() > 1) args.insert(args.end(), argv.begin() + 1, argv.end());
  const pid_t pid = qor::proc::spawn(args, opt);
  if (pid < 0) return kBadExeFormat;
  return qor::proc::wait(pid);
}

}  // namespace

std::vector<std::string> CommandWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (qor::is_lead(c) && i + 1 < line.size()) {
      word.append(line.substr(i, 2));
      in_word = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word.push_back(static_cast<char>(c));
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

int RunProgram(std::string_view program, const std::vector<std::string>& argv) {
  return start_and_wait(program, argv, {});
}

int RunDetached(std::string_view program, const std::vector<std::string>& argv, std::string_view folder) {
  const qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (!dir.ok() || !qor::fs::is_directory(dir.path, ec)) return kDirectoryInvalid;
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  qor::proc::SpawnOptions opt;
  opt.cwd = dir.path.string();
  opt.stdin_fd = opt.stdout_fd = opt.stderr_fd = null;
  const int r = start_and_wait(program, argv, opt);
  if (null >= 0) ::close(null);
  return r;
}

}  // namespace prun
