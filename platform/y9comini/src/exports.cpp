// Y9COMINI's exports over the workspace's settings.
#include <algorithm>
#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "y9comini/y9comini.h"

namespace {

// Settings are looked up in the INI file, then under QorSYS, then under QorFONT, and the first
// non-empty value wins. The program folder is worked out anew at each call, because the INI file
// lies in it. Results are copied out cut to 259 characters plus the zero, so a caller's buffer
// must hold 260 bytes.
void put(char* buf, const std::string& s) {
  const size_t n = std::min<size_t>(s.size(), kQorIniBuffer - 1);
  std::memcpy(buf, s.data(), n);
  buf[n] = '\0';
}

std::string program_dir() {
  std::string dir = qor::reg::qor_string("QorSYS", "QorPROGS").value_or("");
  if (dir.empty()) dir = "A:\\";
  if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

}  // namespace

extern "C" {

int32_t QorIni_GetProgramDir(char* buf) {
  if (buf) put(buf, program_dir());
  return 0;
}

int32_t QorIni_GetCurrentInf_forCommonParts(int32_t selector, const char* key, char* buf) {
  // Emptied before the checks, so an answer of 1 leaves an empty text in a given buffer.
  if (buf) buf[0] = '\0';
  if (selector != 1 || !key || !*key || !buf) return 1;
  std::string value;
  const qor::HostPath ini = qor::host_path(program_dir() + "Y9COMINI.INI");
  // An empty INI value counts as missing and lets the registry answer.
  if (ini.ok()) value = qor::ini::get(ini.path, "COMMON", key).value_or("");
  if (value.empty()) value = qor::reg::qor_string("QorSYS", key).value_or("");
  if (value.empty()) value = qor::reg::qor_string("QorFONT", key).value_or("");
  if (value.empty()) return 1;
  put(buf, value);
  return 0;
}

}  // extern "C"
