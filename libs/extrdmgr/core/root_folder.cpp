// The data root: the profile's CURRENT_PATH, else a folder on the data drive
// the registry names.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <cstring>

#include "extrdmgr/core.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"

namespace extrdmgr {

namespace {

constexpr const char* kSection = "EXTRDMGR";
constexpr const char* kKey = "CURRENT_PATH";

void Trace(const std::string& line) { qor::append_run_log("extrdmgr.log", line); }

// A text value of a key under SOFTWARE\Qor of the local machine, read into
// a buffer of `size` bytes: a value that does not fit reads as missing.
std::string ReadRegSp(const char* subkey, const char* name, size_t size) {
  const auto value = qor::reg::get_string(qor::reg::Hive::LocalMachine,
                                          std::string(qor::reg::kQorKey) + "\\" + subkey, name);
  const std::string v = value && value->size() < size ? *value : std::string();
  Trace(std::string("ReadRegSp Name[") + name + "] Val[" + v + "]");
  return v;
}

// The free-space query of a drive: it only has to succeed.
bool FreeSpaceQuery(char letter) {
  const fs::path root = qor::Workspace::drive_root(letter);
  struct statvfs st {};
  return !root.empty() && ::statvfs(root.c_str(), &st) == 0;
}

// The letter of the data drive, 0 when there is none.
char DataDrive() {
  const std::string installed = ReadRegSp("INSTALL_DRIVE", "INSTALL_AP_PATH", 128);
  if (installed.empty()) return 0;
  const qor::HostPath ap = qor::host_path(installed);
  std::error_code ec;
  if (!ap.ok() || !fs::exists(ap.path, ec)) return 0;
  Trace("isVelmarMachine!!");
  const std::string net = ReadRegSp("QorLAN", "MyNetID", 4);
  if (std::strtol(net.c_str(), nullptr, 10) != 0) {
    const std::string common = ReadRegSp("QorSYS", "COMMONCAB", kPathBuffer);
    if (!common.empty() && FreeSpaceQuery(common[0])) return common[0];
  }
  const std::string local = ReadRegSp("QorSYS", "LOCALCAB", kPathBuffer);
  if (!local.empty() && FreeSpaceQuery(local[0])) return local[0];
  return 0;
}

}  // namespace

fs::path ProfileFile() {
  if (!qor::Workspace::is_open()) return {};
  return qor::Workspace::settings_dir() / "EXTRDMGR.INI";
}

int32_t GetRootFolder(std::string& path) {
  char buffer[kPathBuffer] = {};
  const fs::path profile = ProfileFile();
  if (!profile.empty()) qor::ini::get_string(profile, kSection, kKey, "", buffer, sizeof buffer);
  if (buffer[0] != 0) {
    path = buffer;
    return static_cast<int32_t>(path.size());
  }
  const char drive = DataDrive();
  if (drive == 0) {
    path.clear();
    return 1;
  }
  path = std::string(1, drive) + ":\\抽出データ";
  const qor::HostPath host = qor::host_path(path);
  return host.ok() && ::mkdir(host.path.c_str(), 0777) == 0 ? 0 : -1;
}

bool SetRootFolder(std::string_view path) {
  const fs::path profile = ProfileFile();
  // A line break would make lines of its own in the profile.
  if (profile.empty() || path.find_first_of("\r\n") != std::string_view::npos) return false;
  return qor::ini::write_string(profile, kSection, kKey, std::string(path).c_str());
}

}  // namespace extrdmgr
