// Fields of the area-results lists.
#include "arearslt/print_fields.h"

#include <string>

#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nonmex/y4nonmex.h"

namespace arearslt {

void text(const char* t) { FREE_ST_TEXT(qor::PStr(t).raw()); }

// The field has a fixed width of 23: longer text is cut, shorter text filled with blanks, so what
// follows stays in column.
void PRI_NO_NM(int32_t kind, const uint8_t* name41) {
  uint8_t t[41] = {};
  SHT_DISP_ENAM(kind, name41, t);
  std::string s(qor::pstr_view(t));
  s.resize(qor::safe_cut(s, 23));
  while (s.size() < 23) s += ' ';
  FREE_ST_TEXT(qor::PStr(s).raw());
}

// The sheet-output build's DMS1DEG and DEG1RAD compute as the DMS_DEG and DEG_RAD here.
double DMS_RAD(double packed, int32_t digits, uint8_t method) {
  // The packed value is scaled before rounding, so digits count from the scaled unit: 12.3456 is
  // rounded as 123456. The two conversions then work in place, to degrees and on to radians, and
  // cannot be swapped.
  double a = packed * 10000.0;
  MAR_RTN(digits, method, &a);
  DMS_DEG(&a);
  DEG_RAD(&a);
  return a;
}

void ANGPRB(double angle, int32_t width, int32_t digits, uint8_t method, int32_t field,
            bool hyphen) {
  uint8_t t[81] = {};
  ANGPR(angle, width, digits, method, t);
  if (hyphen) HAIHUN_CHG(t);
  std::string s(qor::pstr_view(t));
  if (!hyphen)  // separators as "ｰ" (0xB0), a leading sign kept
    for (size_t i = 1; i < s.size(); ++i)
      if (s[i] == '-' && s[i - 1] >= '0' && s[i - 1] <= '9') s[i] = char(0xB0);
  if (digits == -60) {
    // Drops the last three columns and adds 13 blanks: width 12 gives at most 9 + 13 = 22
    // characters before the cut to the field. Widths of 3 or less cut to nothing instead of going
    // negative.
    s.resize(qor::safe_cut(s, size_t(width > 3 ? width - 3 : 0)));
    s += std::string(13, ' ');
  }
  s.resize(qor::safe_cut(s, size_t(field)));
  FREE_ST_TEXT(qor::PStr(s).raw());
}

void parcel_line(int32_t margin, const HEAD_REC& head) {
  FREE_ST_SPACE(margin);
  text("地番 (");
  PRI_NO_NM(204, head.name);
  text(")");
  FREE_ST_SPACE(6);
  text("地区名 (");
  FREE_ST_TEXT(head.district_name);
  text(")");
  FREE_ST_LF(1);
}

}  // namespace arearslt
