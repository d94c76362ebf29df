// SHELLHST DRAWING: the drawing viewer's shell as a stand-in. It appends
// the drawing's path and whether the file is there to run/shellhst.log and
// answers 0, or 1 without a path.
#include <cstdio>
#include <string>

#include "qcore/file_replace.h"
#include "qcore/paths.h"

int main(int argc, char** argv) {
  if (argc < 2 || !qor::Workspace::is_open()) return 1;
  const std::string drawing = argv[1];
  const qor::HostPath host = qor::host_path(drawing);
  std::error_code ec;
  const bool present = host.ok() && qor::fs::is_regular_file(host.path, ec);
  const qor::fs::path log = qor::Workspace::run_dir() / "shellhst.log";
  std::string text;
  if (FILE* f = std::fopen(log.c_str(), "rb")) {
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  text += drawing + (present ? "\n" : " MISSING\n");
  return qor::replace_whole(log, text, ".part") ? 0 : 1;
}
