// The drive probe: does a drive take a file? Removable media and their
// marks come from the base system (settings/drives.ini).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "y4nubexd/y4nubexd.h"

namespace prun {

int ProbeErrorOf(int err) {
  switch (err) {
    case EROFS:
    case EACCES:
    case EPERM:
      return kWriteProtect;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      return kNotReady;
    case EIO:
      return kGenFailure;
    default:
      return 0;
  }
}

int ProbeDrive(char drive) {
  const qor::fs::path root = qor::Workspace::drive_root(drive);
  if (root.empty()) return 0;  // no such drive: not one of the probe's errors
  std::error_code ec;
  const bool present = qor::fs::is_directory(root, ec);
  // A folder that is there but marked not ready is a drive without a disk.
  if (present && !DEVREADY(drive)) return kNotReady;
  if (present && DEVPROTECT(drive)) return kWriteProtect;
  const std::string name = std::string(1, drive) + ":\\TEMP.LOG";
  const qor::HostPath file = qor::host_path(name);
  if (!file.ok()) return 0;
  bool made = false;
  int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(file.path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    made = fd >= 0;
  }
  if (fd < 0) return ProbeErrorOf(errno);
  ::close(fd);
  if (made) ::unlink(file.path.c_str());
  return 0;
}

int InstallDiskPresent(std::string_view media_folder) {
  // The path is built in a text of 81 bytes.
  const std::string file = MediaPath(media_folder, "VelmarUP.INF");
  if (file.size() > 80) return -4;
  const qor::HostPath host = qor::host_path(file);
  std::error_code ec;
  return host.ok() && qor::fs::is_regular_file(host.path, ec) ? 0 : -4;
}

bool IsDriveReady(char drive) { return ProbeDrive(drive) != kNotReady; }

}  // namespace prun
