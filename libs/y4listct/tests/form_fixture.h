// Form tables for the tests: items whose screen texts follow their titles
// (list text blanks, input text "[" blanks "]", colours "1"/"2").
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "y4listct/form.h"
#include "y4listct/records.h"

namespace listct_test {

inline std::string cp(const char8_t* s) { return qor::utf8_to_cp932(reinterpret_cast<const char*>(s)); }
inline std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }
inline std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

struct ItemSpec {
  char kind = 'N';
  int16_t width = 5;
  std::string title = {};  // code page 932
  double unset = 0, lo = 0, hi = 99999;
  int16_t dic_first = 0, dic_last = 0, decimals = 0;
  std::string short_title = {};  // empty: FORM_ADD
  bool displayed = true;
};

inline int32_t add_item(FORM_TABLE* form, const ItemSpec& s) {
  const size_t n = s.title.size();
  const std::string colours(n, '1');
  const std::string list(n, ' ');
  const std::string input = n >= 2 ? "[" + std::string(n - 2, ' ') + "]" : std::string(n, ' ');
  const std::string input_colours =
      n >= 2 ? "1" + std::string(n - 2, '2') + "1" : std::string(n, '1');
  const qor::PStr title(s.title), tc(colours), lt(list), lc(colours), it(input), ic(input_colours),
      name("item " + s.title), short_title(s.short_title);
  if (!s.displayed)
    return FORM_ADD_NONDSP(form, s.kind, s.width, s.decimals, s.width, s.unset, s.lo, s.hi,
                           s.dic_first, s.dic_last, title.raw(), tc.raw(), lt.raw(), lc.raw(),
                           it.raw(), ic.raw(), name.raw(), 0);
  if (!s.short_title.empty())
    return FORM_ADD2(form, s.kind, s.width, s.decimals, s.width, s.unset, s.lo, s.hi,
                     s.dic_first, s.dic_last, title.raw(), short_title.raw(), tc.raw(), lt.raw(),
                     lc.raw(), it.raw(), ic.raw(), name.raw(), 0);
  return FORM_ADD(form, s.kind, s.width, s.decimals, s.width, s.unset, s.lo, s.hi, s.dic_first,
                  s.dic_last, title.raw(), tc.raw(), lt.raw(), lc.raw(), it.raw(), ic.raw(),
                  name.raw(), 0);
}

// The item values of a key, a name and an area (items 1 to 3), the other
// slots blank.
inline ITEM_VALUES values(int32_t key, const char* name, double area) {
  ITEM_VALUES v;
  std::memset(&v, ' ', sizeof v);
  qor::st_i32(v.slots[0], key);
  std::memcpy(v.slots[1], name, std::strlen(name));
  qor::st_f64(v.slots[2], area);
  return v;
}

inline std::unique_ptr<FORM_TABLE> new_form(bool short_allowed = true) {
  auto form = std::make_unique<FORM_TABLE>();
  std::memset(form.get(), 0x5A, sizeof(FORM_TABLE));  // a caller's memory is not cleared
  FORM_STT(form.get(), short_allowed, false);
  return form;
}

}  // namespace listct_test
