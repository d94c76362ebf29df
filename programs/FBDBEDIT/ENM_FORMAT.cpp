// Value formats of the sheet: entity names and angles.
#include <string>

#include "consrv.h"
#include "enm_format.h"
#include "qcore/text.h"
#include "y4appkit/survey.h"

namespace fbdbedit {
namespace {

void store(uint8_t* name41, int32_t width, const std::string& s) {
  uint8_t t[81] = {};
  qor::pstr_set(t, s.substr(0, qor::safe_cut(s, 80)), 80);
  STR_CUT(width, t);
  qor::pstr_set(name41, qor::pstr_view(t), 40);
}

// The name with its '#' as ':' (no '#': "     :") and its first character
// dropped (kept when the '#' stands first, unless `drop_always`), blank
// padded and stored in `width` columns.
void format_name(uint8_t* name41, int32_t width, bool drop_always) {
  std::string s(qor::pstr_view(name41).substr(0, 40));
  const size_t hash = qor::find_single(s, '#');
  if (hash == std::string::npos) {
    s = "     :";
  } else {
    s[hash] = ':';
    if (drop_always || hash != 0) s.erase(0, 1);
  }
  s.append(size_t(width), ' ');
  store(name41, width, s);
}

}  // namespace

void ENM_FORMAT(uint8_t* name41) { format_name(name41, 16, false); }

void ENM_FORMAT_FULL(uint8_t* name41) { format_name(name41, 22, true); }

void ENM_FORMAT_SUB(uint8_t* name41) {
  const std::string s(qor::pstr_view(name41).substr(0, 40));
  const size_t hash = qor::find_single(s, '#');
  std::string out;
  if (hash == std::string::npos) {
    out = "     :";
  } else {
    std::string part = s.substr(hash + 1);
    // Whole characters are dropped from the front while more than 8 bytes
    // remain.
    while (part.size() > 8) {
      const size_t lead = qor::is_lead(uint8_t(part[0])) && part.size() > 1 ? 2 : 1;
      part.erase(0, lead);
    }
    out = (hash > 0 ? s.substr(1, hash - 1) : std::string()) + ":" + part;
  }
  out.append(14, ' ');
  store(name41, 14, out);
}

void ANG_FORMAT(double angle, uint8_t* text81) {
  double x = angle * 10000;
  MAR_RTN(0, 1, &x);
  DMS_DEG(&x);
  DEG_RAD(&x);
  uint8_t t[256] = {};
  ANGPR(x, 4, 0, 1, t);
  std::string s(qor::pstr_view(t));
  // The separators become "ｰ"; a leading "-" is the sign.
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i] == '-') s[i] = char(0xB0);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.size() < 10) s.insert(0, 10 - s.size(), ' ');
  qor::pstr_set(text81, s.substr(0, 80), 80);
}

}  // namespace fbdbedit
