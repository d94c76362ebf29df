#include "names.h"

#include "landreg/landreg.h"
#include "qcore/text.h"

namespace disttotl {

namespace {

constexpr size_t kDistrictColumns = 40;
constexpr size_t kCategoryColumns = 20;

bool district_name(int32_t code, std::string* name) {
  CKU_REC r{};
  int32_t st = -1;
  CKU_GET(code, &r, &st);
  if (st != 0) return false;
  *name = std::string(qor::pstr_view(r.name));
  return true;
}

// `s` padded with blanks to `width` bytes and cut there by whole
// characters (a blank takes the place of a character that does not fit).
std::string fit(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  size_t keep = qor::safe_cut(s, width);
  s.resize(keep);
  s.append(width - keep, ' ');
  return s;
}

}  // namespace

std::string CKU_NAME_SET(int32_t code) {
  std::string name, part;
  bool found = district_name(code / 1000 * 1000, &part);
  if (found) name = std::string(qor::trim_right(part));
  if (code % 1000 != 0) {
    found = district_name(code, &part);
    if (found) name += part;
  }
  if (found) return fit(std::move(name), kDistrictColumns);
  return name.substr(0, qor::safe_cut(name, kDistrictColumns));
}

void TIMO_NAM_GET(int32_t code, std::string* name, int32_t* status) {
  CMK_STT();
  CMK_REC r{};
  *status = -1;
  CMK_GET(code, &r, status);
  CMK_END();
  if (*status != 0) {
    name->assign(kCategoryColumns, ' ');
    return;
  }
  *name = fit(std::string(qor::pstr_view(r.name)), kCategoryColumns);
}

}  // namespace disttotl
