// The outside readers' check of the DXF files of one folder
// (libs/cnvrtr/tests/dxf_check.py: ezdxf loads each file, its audit and its
// recovering loader find no error and mend nothing, ogrinfo counts every
// entity). Answers the script's exit code and what it printed: a line
// "name: ok" for each file read whole, its problems for the others.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace qortest {

struct DxfCheck {
  int code = -1;
  std::string out;
};

// `script` is dxf_check.py; the report is written beside the folder.
inline DxfCheck dxf_check(const std::string& python, const std::string& script, const std::filesystem::path& folder) {
  DxfCheck r;
  const std::filesystem::path report = folder.string() + ".report";
  const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return r;
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  opt.stderr_fd = fd;
  r.code = qor::proc::run({python, script, folder.string()}, opt);
  ::close(fd);
  r.out = read_file(report);
  std::error_code ec;
  std::filesystem::remove(report, ec);
  return r;
}

}  // namespace qortest
