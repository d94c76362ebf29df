// Cabinet check-out of written files, over the FLSVC cabinet state.
#include "y4ccfmsr/y4ccfmsr.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

char upper_drive(char d) { return (d >= 'a' && d <= 'z') ? static_cast<char>(d - 'a' + 'A') : d; }

// Whether one of the service's folders lies on the drive.
bool holds_cabinet(char drive) {
  if (!qor::Workspace::is_open()) return false;
  for (const auto& key : qor::ini::keys(flsvc::cabinet_file(), "folders")) {
    if (key.size() < 2 || (key[0] != 'K' && key[0] != 'k')) continue;
    const std::string f = flsvc::folder(static_cast<int16_t>(std::atoi(key.c_str() + 1)));
    if (f.size() >= 2 && f[1] == ':' && upper_drive(f[0]) == drive) return true;
  }
  return false;
}

std::mutex g_m;
std::set<int32_t> g_connected;  // handles: the drive letters connected

}  // namespace

extern "C" {

int32_t CCAB_CONNECT2(char drive, int32_t* handle) {
  drive = upper_drive(drive);
  if (handle) *handle = 0;
  if (drive < 'A' || drive > 'Z' || !holds_cabinet(drive)) return 1;
  std::lock_guard lk(g_m);
  g_connected.insert(drive);
  if (handle) *handle = drive;
  return 0;
}

int32_t CCAB_FO_CHECKOUT(int32_t handle, const uint8_t* folder, const uint8_t* name) {
  {
    std::lock_guard lk(g_m);
    if (!g_connected.count(handle)) return 1;
  }
  std::string path(qor::trim(qor::pstr_view(folder)));
  if (path.empty() || qor::rfind_single(path, '\\') != path.size() - 1) path += '\\';
  path += qor::trim(qor::pstr_view(name));
  // The file must be on the connected drive.
  if (path.size() < 2 || path[1] != ':' || upper_drive(path[0]) != handle) return 2;
  auto hp = qor::host_path(path);
  std::error_code ec;
  if (!hp.ok() || !qor::fs::is_regular_file(hp.path, ec)) return 2;
  return qor::ini::write_string(qor::Workspace::settings_dir() / "ccfmsr.ini", "CHECKOUT", path.c_str(), "1") ? 0 : 3;
}

int32_t CCAB_DISCONNECT(int32_t handle) {
  std::lock_guard lk(g_m);
  return g_connected.erase(handle) ? 0 : 1;
}

}  // extern "C"
