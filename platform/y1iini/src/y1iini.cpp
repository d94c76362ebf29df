#include "y1iini/y1iini.h"

#include <cstring>
#include <string>

#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

int32_t fill(const char* name, const char* fallback, char* out, int32_t size) {
  if (out == nullptr || size <= 0) return -1;
  std::string v = qor::reg::qor_string("QorTQD", name).value_or(std::string());
  while (!v.empty() && v.back() == ' ') v.pop_back();
  if (v.empty()) v = fallback;
  size_t n = qor::safe_cut(v, static_cast<size_t>(size - 1));
  std::memcpy(out, v.data(), n);
  out[n] = '\0';
  return static_cast<int32_t>(n);
}

}  // namespace

extern "C" {

int32_t TqdIni_GetTqdDir(char* out, int32_t size) { return fill("TQDDIR", "A:", out, size); }
int32_t TqdIni_GetTmpDir(char* out, int32_t size) {
  return fill("TMPDIR", "C:\\TEMP", out, size);
}
int32_t TqdIni_GetQorprogsDir(char* out, int32_t size) {
  return fill("PROGSDIR", "A:", out, size);
}
int32_t TqdIni_GetFontDir(char* out, int32_t size) {
  char tqd[260];
  TqdIni_GetTqdDir(tqd, sizeof tqd);
  return fill("FONTDIR", tqd, out, size);
}
int32_t TqdIni_GetSheetDir(char* out, int32_t size) {
  char tqd[260];
  TqdIni_GetTqdDir(tqd, sizeof tqd);
  return fill("SHEETDIR", tqd, out, size);
}
int32_t TqdIni_GetVelmarCabinetDir(int32_t which, char* out, int32_t size) {
  return fill(("CABINET" + std::to_string(which)).c_str(), "", out, size);
}

}
