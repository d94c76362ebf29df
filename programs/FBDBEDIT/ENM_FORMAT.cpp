// The 16-column form of an entity name in the sheet's fields.
#include <string>

#include "consrv.h"
#include "enm_format.h"
#include "qcore/text.h"

namespace fbdbedit {

void ENM_FORMAT(uint8_t* name41) {
  std::string s(qor::pstr_view(name41).substr(0, 40));
  const size_t hash = qor::find_single(s, '#');
  if (hash == std::string::npos) {
    s = "     :";
  } else {
    s[hash] = ':';
    if (hash != 0) s.erase(0, 1);
  }
  s.append(16, ' ');
  uint8_t t[81] = {};
  qor::pstr_set(t, s.substr(0, 80), 80);
  STR_CUT(16, t);
  qor::pstr_set(name41, qor::pstr_view(t), 40);
}

}  // namespace fbdbedit
