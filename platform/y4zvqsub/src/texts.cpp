// Number, date and entity-name texts, repeated pieces and the scroll-bar
// marks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "internal.h"
#include "qcore/text.h"
#include "y4zvqsub/y4zvqsub.h"

namespace y4zvqsub {

// Numbers, dates, entity names and repeated pieces are turned into fixed-layout texts, each stored
// through pstr_set with the limit of 80. The routines keep no state between calls. The date check
// and the padding helper also serve the input fields, and the padding helper the code lists, so a
// change to either reaches those too.
bool date_valid(int32_t date) {
  const int32_t year = date / 10000, month = date / 100 % 100, day = date % 100;
  if (date <= 0 || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string fitted(std::string text, size_t width) {
  // The cut may end a byte short of the width when a double-byte character straddles it; the
  // padding then fills that byte with a blank.
  text.resize(qor::safe_cut(text, width));
  text.resize(width, ' ');
  return text;
}

}  // namespace y4zvqsub

namespace {

constexpr size_t kText = 80;

}  // namespace

extern "C" void REL_STR_MAKE(double value, int32_t width, int32_t decimals, uint8_t* text80) {
  const int32_t places = std::clamp(decimals, 0, 20);
  // The width does not include the decimals: width 5 with 2 places makes 7 characters, and
  // -3.14159 becomes "  -3.14".
  const size_t length = size_t(std::clamp(width + places, 0, int32_t(kText)));
  char buffer[400];
  // Below 1e300, a number with up to 20 places fits the 400-byte buffer. Larger values, infinities
  // and NaN leave the buffer empty and end as asterisks.
  if (std::isfinite(value) && std::fabs(value) < 1e300)
    std::snprintf(buffer, sizeof buffer, "%*.*f", int(length), int(places), value);
  else
    buffer[0] = '\0';
  std::string s(buffer);
  if (s.empty() || s.size() > length) s.assign(length, '*');
  qor::pstr_set(text80, s, kText);
}

extern "C" void DATE_MAKE(int32_t date, uint8_t* text80) {
  char buffer[16];
  if (y4zvqsub::date_valid(date))
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", int(date / 10000),
                  int(date / 100 % 100), int(date % 100));
  else
    std::snprintf(buffer, sizeof buffer, "%10s", "");
  qor::pstr_set(text80, buffer, kText);
}

extern "C" void ENM_FORMAT(const uint8_t* name80, uint8_t* text80) {
  const std::string name(qor::trim_right(qor::pstr_view(name80)));
  std::string out;
  const size_t hash = name.find('#');
  if (hash == std::string::npos) {
    // A name without "#" only loses its leading blanks. A blank one becomes empty here and 16
    // blanks after the padding.
    out = name.substr(name.find_first_not_of(' ') == std::string::npos
                          ? name.size()
                          : name.find_first_not_of(' '));
  } else {
    int64_t number = 0;
    for (size_t i = 0; i < hash; ++i)
      if (name[i] >= '0' && name[i] <= '9' && number < 100000000) number = number * 10 + (name[i] - '0');
    char digits[32];
    std::snprintf(digits, sizeof digits, "%5lld", static_cast<long long>(number));
    // Five digits and the colon leave ten characters for the name part. A longer number is not
    // cut, so it takes room from the name.
    out = std::string(digits) + ":" + name.substr(hash + 1);
  }
  qor::pstr_set(text80, y4zvqsub::fitted(out, 16), kText);
}

extern "C" void MSG_ADD(uint8_t* text80, const uint8_t* piece80, int32_t n) {
  std::string text(qor::pstr_view(text80));
  const std::string_view piece = qor::pstr_view(piece80);
  // The last piece may run past 80 and is cut afterwards. From 11 bytes, two-byte characters reach
  // 81, and the cut at a whole character gives 79. An empty piece ends the loop at once, however
  // large n is.
  for (int32_t i = 0; i < n && text.size() < kText && !piece.empty(); ++i) text += piece;
  text.resize(qor::safe_cut(text, kText));
  qor::pstr_set(text80, text, kText);
}

extern "C" void RS_INTSTR(int32_t value, int32_t width, uint8_t* text80) {
  char buffer[96];
  // The width is only a minimum: 12345 in width 3 stays whole. Its limit of 80 keeps the text
  // inside the buffer.
  std::snprintf(buffer, sizeof buffer, "%*d", int(std::clamp(width, 0, int32_t(kText))), int(value));
  qor::pstr_set(text80, buffer, kText);
}

extern "C" void PAT_ICON_GET(uint8_t* left80, uint8_t* right80) {
  qor::pstr_set(left80, "≪", kText);
  qor::pstr_set(right80, "≫", kText);
}
