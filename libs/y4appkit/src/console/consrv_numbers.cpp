// Module CONSRV, number texts: integers and reals from texts, the number
// characters of a picked text (full-width digits, minus and full stop taken
// as their half-width forms), fixed-width texts and trailing blanks.
#include <cmath>
#include <string>

#include "console/consrv_internal.h"
#include "y4appkit/consrv_shared.h"
#include "survey/survey_internal.h"
#include "y4appkit/consrv.h"

namespace appkit {

namespace {

constexpr qor::LeadSet kLead = qor::LeadSet::Wide;

std::string_view text_of(const uint8_t* text80) { return consrv::arg_text(text80, 80, kLead); }

// The half-width form of a full-width number character, or 0.
char half_width(uint8_t lead, uint8_t trail) {
  if (lead == 0x81 && trail == 0x7C) return '-';
  if (lead == 0x81 && trail == 0x44) return '.';
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return char('0' + (trail - 0x4F));
  return 0;
}

bool number_char(char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }

int32_t int_of(std::string_view s) { return consrv::digit_value(s, consrv::Minus::Inverts); }

}  // namespace

int32_t text_int(const uint8_t* text80) { return int_of(text_of(text80)); }

double text_real(const uint8_t* text80) {
  std::string s;
  for (const char c : text_of(text80))
    if (c != ' ') s += c;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t point = s.find('.');
  if (point == std::string::npos) {
    const double whole = int_of(s);
    return negative ? -whole : whole;
  }
  const double whole = int_of(std::string_view(s).substr(0, point));
  const std::string_view rest = std::string_view(s).substr(point + 1);
  // The decimals: their digit value over ten to the number of characters
  // after the point (exact for the decimal texts of a field).
  const double fraction =
      rest.empty() ? 0.0 : double(int_of(rest)) / std::pow(10.0, double(rest.size()));
  const double value = whole + fraction;
  return negative ? -value : value;
}

bool number_text(uint8_t* text80) {
  const std::string_view s = text_of(text80);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t c = uint8_t(s[i]);
    if (qor::is_lead(c, kLead)) {
      if (i + 1 == s.size()) return false;  // a lead byte without its second byte
      if (const char h = half_width(c, uint8_t(s[i + 1]))) out += h;
      ++i;
    } else if (number_char(char(c))) {
      out += char(c);
    }
  }
  if (out.empty()) return false;
  qor::pstr_set(text80, out, 80);
  return true;
}

void format_text(uint8_t* text80, int32_t width) { consrv::fit_width(text80, width, kLead); }

}  // namespace appkit

extern "C" {

int32_t STR_INT(const uint8_t* text80) { return appkit::text_int(text80); }
double STRREL(const uint8_t* text80) { return appkit::text_real(text80); }
bool ZENKAKU(uint8_t byte) { return qor::is_lead(byte, qor::LeadSet::Wide); }
bool INTMOJI(uint8_t* text80) { return appkit::number_text(text80); }
void STRING_FORMAT(uint8_t* text80, int32_t width) { appkit::format_text(text80, width); }
void RTRIM(uint8_t* text255) { y4appkit::trim_blanks_right(text255); }

}  // extern "C"
