// Debug output: each text becomes one line of the trace file named by
// QOR_DEBUG_TRACE, else of the log run/debug.log of the open workspace, or
// of standard error when there is neither; never of standard output.
//
// The file is opened once and kept open for the lines that follow (a run
// that reports every damaged record writes many); it is opened again when
// the name changes (another trace file, another workspace) or when the
// file was removed meanwhile. Each line is one append, so it is kept whole
// whatever happens to the process after it, and lines of several
// processes never mix.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "qcore/run_log.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"

namespace {

class DebugLog {
 public:
  // Appends `line` (ending in a new line) to the file at `path`; false when
  // it cannot be opened or the line was not written whole.
  bool append(const std::string& path, const std::string& line, bool make_folder) {
    if (fd_ >= 0 && (path != path_ || removed())) close();
    if (fd_ < 0 && !open(path, make_folder)) return false;
    if (::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size())) return true;
    close();  // a broken file is opened afresh for the next line
    return false;
  }

 private:
  bool open(const std::string& path, bool make_folder) {
    if (make_folder) {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    }
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    path_ = path;
    return true;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
  }
  bool removed() const {
    struct stat st{};
    return ::fstat(fd_, &st) != 0 || st.st_nlink == 0;
  }

  int fd_ = -1;
  std::string path_;
};

}  // namespace

extern "C" void W32SOUTPUTDEBUGSTRING(const uint8_t* text255) {
  char z[256];
  _StringtoAsciiz(z, text255);
  std::string line = qor::cp932_to_utf8(z);
  line += '\n';
  static std::mutex mu;
  static DebugLog log;
  std::lock_guard<std::mutex> lock(mu);
  const char* trace = std::getenv("QOR_DEBUG_TRACE");
  if (trace && *trace) {
    log.append(trace, line, false);
    return;
  }
  const std::filesystem::path run_log = qor::run_log_path("debug.log");
  if (!run_log.empty() && log.append(run_log.string(), line, true)) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
}
