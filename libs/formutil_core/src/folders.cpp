// The folders of the utility from the registry (y4cdssrv).
#include <filesystem>
#include <string>

#include "formutil_core/formutil.h"
#include "qcore/paths.h"
#include "y4cdssrv/y4cdssrv.h"

namespace formu {

namespace {

std::string value(const char* subkey, const char* name, const char* def) {
  uint32_t key = 0;
  char buf[129] = {};
  CdsRegOpenQor(subkey, &key);
  CdsRegQValue(key, name, def, buf);
  CdsRegClose(key);
  return buf;
}

std::string with_slash(std::string s) {
  if (!s.empty() && s.back() != '\\') s += '\\';
  return s;
}

void make(const std::string& folder) {
  std::error_code ec;
  const qor::HostPath h = qor::host_path(folder);
  if (h.ok()) std::filesystem::create_directories(h.path, ec);
}

}  // namespace

Folders ReadFolders() {
  Folders f;
  f.user = with_slash(value("QorSYS", "SYSCAB_USERINF", "C:\\TEMP\\")) + "KYOUYU\\USERFORM\\";
  // No default for the shared cabinet: a missing value must never stand
  // for an empty shared folder that would wipe the local forms.
  const std::string common = value("QorSYS", "COMMON_SYSCAB_USERINF", "");
  if (!common.empty()) {
    f.shared = with_slash(common) + "KYOUYU\\USERFORM\\";
    f.lock_drive = common[0];
  }
  f.work = with_slash(value("QorSYS", "QorTEMP", "C:\\TEMP\\")) + "QorFORM\\";
  f.form = with_slash(value("QorSYS", "QorFORM", "C:\\TEMP\\"));
  f.old = with_slash(value("QorVarnok", "HYO", "C:\\TEMP\\"));
  f.network = std::atoi(value("QorLAN", "MyNetID", "0").c_str()) != 0;
  make(f.user);
  make(f.work);
  return f;
}

}  // namespace formu
