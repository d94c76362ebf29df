/*
 * Sums areas as separate whole and fractional parts and turns the pair into text. add_area splits
 * each value with MEN_DIV into two running sums; MEN_STR joins them again, so it must carry whole
 * units that built up in the fraction.
 */
#include "cadlist/split_sum.h"

#include <cmath>

#include "qcore/text.h"
#include "y4appkit/survey.h"

namespace cadlist {

namespace {

// FMPR's text: the value with its sign right-aligned in `width`, "." and
// the decimals, blanks after.
std::string fmpr(double value, int32_t width, int32_t decimals) {
  uint8_t text[256] = {};
  FMPR(value, width, decimals, 1, text);
  return std::string(qor::pstr_view(text));
}

std::string without_blanks(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

void MEN_DIV(double value, double* whole, double* fraction) {
  *whole = std::trunc(value);
  *fraction = value - *whole;
}

void add_area(SplitSum& sum, double value) {
  double w = 0, f = 0;
  MEN_DIV(value, &w, &f);
  sum.whole += w;
  sum.fraction += f;
}

std::string MEN_STR(int32_t d, double whole, double fraction) {
  double rounded = fraction;
  // Rounded first so the carry is right: 12.345 and 0.7 leave 12 and 1.045, which becomes 1.05 at
  // two decimals, giving 13 and ".05".
  MAR_RTN(d, 1, &rounded);
  std::string text(qor::trim_right(fmpr(whole + std::trunc(rounded), 7, 0)));
  if (d > 0) {
    std::string f = fmpr(fraction, 0, d);
    size_t dot = f.find('.');
    if (dot != std::string::npos) text += without_blanks(f.substr(dot));
  }
  if (text.size() > 80) text.resize(80);
  return text;
}

}  // namespace cadlist
