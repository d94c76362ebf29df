// The current drive and folders of the process, as the path layer keeps
// them; a folder is made current only when it exists on the host.
#include "y4cstdrv/y4cstdrv.h"

#include <cstring>
#include <string>
#include <system_error>

#include "qcore/paths.h"

namespace {

bool is_letter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

extern "C" {

int32_t _cGetDrive(void) { return static_cast<unsigned char>(qor::current_drive()); }

int32_t _cGetDir(int32_t drive, char* buffer) {
  if (!buffer) return -1;
  buffer[0] = 0;
  if (!is_letter(drive)) return -1;
  char letter = static_cast<char>(drive & ~0x20);
  std::string folder = qor::current_folder(letter);  // "\" or "\DIR\SUB\"
  if (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  std::string out = std::string(1, letter) + ":" + folder;
  // A folder too long for the buffer is not cut in the middle of a name:
  // the caller gets the error instead.
  if (out.size() >= Y4CSTDRV_DIR_SIZE) return -1;
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return 0;
}

int32_t _cSetDir(const char* path) {
  if (!path || !*path) return -1;
  std::string full = qor::full_suite_path(path);  // "X:\DIR\SUB" or "X:\"
  if (full.size() < 3) return -1;
  qor::HostPath hp = qor::host_path(full);
  std::error_code ec;
  if (!hp.ok() || !qor::fs::is_directory(hp.path, ec)) return -1;
  // The folder as the host spells it, so that the current folder reads
  // back as the folder's own name whatever case the caller used.
  std::string folder = "\\";
  qor::fs::path rel = hp.path.lexically_relative(qor::Workspace::drive_root(full[0]));
  if (rel.empty() || *rel.begin() == "..") return -1;
  for (const auto& part : rel) {
    if (part == ".") continue;
    folder += qor::suite_name(part) + "\\";
  }
  return qor::set_current_folder(full[0], folder) ? 0 : -1;
}

}  // extern "C"
