/*
 * Supplies the accuracy-control lists with a condition setting, rounding units, differences of
 * split sums and the texts they print. Name texts come from length-byte strings and are cut
 * without splitting a two-byte character, and a date part out of range becomes blanks of the same
 * width.
 */
#include "cadlist/acc_fields.h"

#include <cmath>

#include "fieldbook/columns.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"

namespace cadlist {

int32_t GET_JOKEN_MEN() {
  int8_t b[2] = {};
  STT_JKN_WND(3);
  RCL_JKN_DATA(10, b, 2);
  END_JKN_WND();
  return b[0];
}

double unit_of(int32_t d) {
  // d = 2 gives 0.01; zero or a negative d gives 1.
  double x = 1.0;
  for (int32_t i = 0; i < d; ++i) x /= 10;
  return x;
}

double kousa_value(int32_t d, const SplitSum& a, const SplitSum& b) {
  // Rounding can lift the fraction to 1, so the carry moves to the whole part: with d = 2, 12 +
  // 0.996 becomes 13 + 0. Whole parts and fractions are then subtracted apart, so large sums keep
  // their decimals.
  auto normal = [d](SplitSum s) {
    double f = s.fraction;
    MAR_RTN(d, 1, &f);
    const double whole = std::trunc(f);
    s.whole += whole;
    s.fraction = f - whole;
    return s;
  };
  const SplitSum na = normal(a), nb = normal(b);
  return (na.whole - nb.whole) + (na.fraction - nb.fraction);
}

std::string date_text(const HEAD_REC& head) {
  std::string out, s;
  // 9999 is the year INIT_ALL_DATA sets before a head record is read.
  if (head.year == 9999) {
    out += "    ";
  } else {
    fieldbook::INT_STR(fieldbook::IntCut::PadOnly, head.year, 4, s);
    out += s;
  }
  out += " 年";
  if (head.month >= 1 && head.month <= 12) {
    fieldbook::INT_STR(fieldbook::IntCut::PadOnly, head.month, 3, s);
    out += s;
  } else {
    out += "   ";
  }
  out += " 月";
  if (head.day >= 1 && head.day <= 31) {
    fieldbook::INT_STR(fieldbook::IntCut::PadOnly, head.day, 3, s);
    out += s;
  } else {
    out += "   ";
  }
  out += " 日";
  return out;
}

void free_text(const std::string& text) { FREE_ST_TEXT(qor::PStr(text).raw()); }

std::string person_text(const uint8_t* name17) {
  std::string v(qor::pstr_view(name17));
  v.resize(qor::safe_cut(v, 16));
  return v;
}

bool district_name20(int32_t code, std::string* name) {
  CKU_REC r{};
  int32_t st = 1;
  CKU_GET(code, &r, &st);
  // The caller's name stays unchanged when the code is not found.
  if (st != 0) return false;
  std::string v(qor::pstr_view(r.name));
  v.resize(qor::safe_cut(v, 20));
  fieldbook::ST_CUT(v, 20);
  *name = std::move(v);
  return true;
}

}  // namespace cadlist
