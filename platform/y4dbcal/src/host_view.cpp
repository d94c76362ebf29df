// The window matrix of the host's view, kept in the session's shared state
// (run/hostview.wmx, replaced whole) so that every process of the session
// can ask what the host's window shows.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "y4dbcal/view.h"

namespace y4dbcal {

namespace {

std::filesystem::path kept_path() { return qor::Workspace::run_dir() / "hostview.wmx"; }

}  // namespace

void keep_host_wmatrix(const DBCAL_VO_WMATRIX* record) {
  std::error_code ec;
  const std::filesystem::path path = kept_path();
  if (!record || record->tag != 61) {
    std::filesystem::remove(path, ec);
    return;
  }
  std::filesystem::create_directories(path.parent_path(), ec);
  qor::FileReplacement r;
  if (!r.begin(path, ".tmp")) return;
  if (::write(r.fd(), record, sizeof *record) != ssize_t(sizeof *record)) return;  // abandoned
  r.commit();
}

bool host_wmatrix(DBCAL_VO_WMATRIX& record) {
  const int fd = ::open(kept_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  DBCAL_VO_WMATRIX r{};
  const bool whole = ::read(fd, &r, sizeof r) == ssize_t(sizeof r);
  ::close(fd);
  if (!whole || r.tag != 61) return false;
  record = r;
  return true;
}

}  // namespace y4dbcal
