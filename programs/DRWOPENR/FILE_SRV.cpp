// The work folder of the command and the names of its files: the work
// drive's current folder, the system folder, and the work name of a
// drawing on the work drive.
#include <cstring>
#include <filesystem>
#include <string>

#include "drwopenr.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cstdrv/y4cstdrv.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::string g_work_folder;  // found once per process

}  // namespace

namespace drwopenr {

std::string file_name_of(const std::string& path) {
  uint8_t in[256] = {}, out[256] = {};
  qor::pstr_set(in, path);
  G_GET_FILENAME(in, out);
  return std::string(qor::pstr_view(out));
}

bool file_exists(const std::string& path) {
  if (path.empty()) return false;
  qor::HostPath h = qor::host_path(path);
  std::error_code ec;
  return h.ok() && std::filesystem::is_regular_file(h.path, ec);
}

std::string make_work_name(const std::string& path) {
  std::string name = std::string(1, GET_WORK_DRIVE()) + ":" + file_name_of(path);
  name.resize(qor::safe_cut(name, 16));
  // The next-to-last character must be a single-byte one of its own.
  if (name.size() < 4 || qor::byte_kind(name, name.size() - 2) != qor::ByteKind::Single ||
      qor::byte_kind(name, name.size() - 1) != qor::ByteKind::Single)
    return {};
  for (int k = 0; k < kWorkNameTries; ++k) {
    name[name.size() - 2] = static_cast<char>('A' + k);
    if (!file_exists(name)) return name;
  }
  return {};
}

}  // namespace drwopenr

extern "C" {

void GET_WORK_FOLDER(char* folder81) {
  if (g_work_folder.empty()) {
    char drive = static_cast<char>(_cGetDrive());
    if (SYSTEMOSVERSION() >= 3) {
      char d = ' ';
      DRIVETESTDRIVE(3, &d);
      if (d != ' ' && d != 0) drive = d;
    }
    char dir[Y4CSTDRV_DIR_SIZE] = {};
    _cGetDir(drive, dir);
    std::string f(dir);
    if (f.empty()) f = std::string(1, drive) + ":\\";
    if (f.size() > 3) f += '\\';
    f.resize(qor::safe_cut(f, 80));
    g_work_folder = f;
  }
  std::memcpy(folder81, g_work_folder.c_str(), g_work_folder.size() + 1);
}

char GET_WORK_DRIVE(void) {
  char folder[81] = {};
  GET_WORK_FOLDER(folder);
  return folder[0];
}

void IN_SYSTEM_FOLDER(char* name) {
  uint8_t sys[256] = {};
  DRIVETESTDIRECTORY(0, sys);
  std::string s = std::string(qor::pstr_view(sys)) + name;
  s.resize(qor::safe_cut(s, 255));
  std::memcpy(name, s.c_str(), s.size() + 1);
}

}  // extern "C"
