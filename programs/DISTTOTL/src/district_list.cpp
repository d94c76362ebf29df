#include "district_list.h"

#include "qcore/text.h"

namespace disttotl {

PutResult SEKA_PNT_PUT(DistrictList& list, int32_t r, int32_t code, std::string_view name) {
  if (r > kDistrictEntries) return PutResult::OverLimit;
  if (r < 1 || r > list.count + 1) return PutResult::Refused;
  if (r > list.count) list.count = r;
  auto& e = list.entries[size_t(r - 1)];
  e.code = code;
  e.name.assign(name.substr(0, qor::safe_cut(name, 20)));
  return PutResult::Stored;
}

std::string GET_SEIDO_NM(int32_t code) {
  static const char* const kNames[] = {"甲一", "甲二", "甲三", "乙一", "乙二", "乙三"};
  if (code >= 1 && code <= 6) return kNames[code - 1];
  return "    ";
}

}  // namespace disttotl
