// Module SUBPRC: path and number-text utilities of the attribute screens.
#include <cmath>
#include <cstdio>
#include <string>

#include "clients/appkit_clients.h"
#include "qcore/text.h"
#include "y4appkit/subprc.h"

namespace appkit {

std::string DEL_DRIVE(std::string_view path) {
  // Lead bytes of this module: 0x80-0xA0 and 0xDE-0xFF; a backslash that
  // is the second byte of a character is no separator.
  size_t start = 0;
  // Finds the first colon, so the second loop starts behind the drive.
  for (size_t i = 0; i < path.size(); ++i) {
    if (qor::is_lead(uint8_t(path[i]), qor::LeadSet::Wide)) {
      ++i;
      continue;
    }
    if (path[i] == ':') {
      start = i + 1;
      break;
    }
  }
  size_t from = start;
  for (size_t i = start; i < path.size(); ++i) {
    if (qor::is_lead(uint8_t(path[i]), qor::LeadSet::Wide)) {
      ++i;
      continue;
    }
    // Each separator moves the start on, so directories go as well: "C:\DATA\A.DBF" gives "A.DBF",
    // and a path ending in a backslash gives an empty text.
    if (path[i] == '\\') from = i + 1;
  }
  return std::string(path.substr(from));
}

std::string ZOK_INTSTR(int32_t value, size_t width) {
  std::string s = std::to_string(value);
  // Pads but never cuts: -5 in width 4 gives two blanks and "-5", while 12345 in width 3 keeps all
  // five digits.
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace appkit

namespace {

constexpr size_t kSuitePath = 80;

std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

bool wide_lead(uint8_t b) { return qor::is_lead(b, qor::LeadSet::Wide); }

}  // namespace

extern "C" {

void ZOK_SET_HIT_FUNC(CCB* ccb, int32_t list, int32_t row, int32_t column, int32_t width,
                      int32_t code) {
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(ccb, list, row, column, row, column + width - 1, empty, code);
}

int32_t DEL_DRIVE(uint8_t* path) {
  // The first byte is the length of the text. A longer path is refused with 1 and left unchanged.
  if (path[0] > kSuitePath) return 1;
  qor::pstr_set(path, appkit::DEL_DRIVE(qor::pstr_view(path)));
  return 0;
}

void ZOKSEI_WORKFULL(uint8_t* name) {
  qor::pstr_set(name, appkit::GET_INDEX_NAME(text_of(name)));
}

void ZOK_INTSTR(int32_t value, int32_t width, uint8_t* text) {
  qor::pstr_set(text, appkit::ZOK_INTSTR(value, width < 0 ? 0 : size_t(width)));
}

int32_t ZOK_STRINT(const uint8_t* text) {
  std::string_view t = qor::pstr_view(text).substr(0, 80);
  // Wraps as 32-bit arithmetic does rather than overflowing.
  uint32_t v = 0;
  bool negative = false;
  for (char c : t) {
    // Each minus sign flips the sign wherever it stands, and other characters are skipped: "1-2"
    // gives -12 and "12.5" gives 125.
    if (c == '-')
      negative = !negative;
    else if (c >= '0' && c <= '9')
      v = v * 10 + uint32_t(c - '0');
  }
  return int32_t(negative ? 0u - v : v);
}

// Splits the value into a whole part i and scaled decimals j, rounds j by the method, then carries
// into i. A decimals1 of 0 or 1 gives no decimals, and 2 gives one. Method 4 rounds to steps of
// five in the last place by working on a fifth of the value: 12.34 with one decimal becomes 12.5.
void ZOK_RELSTR(double value, int32_t width, int32_t decimals1, int32_t method, uint8_t* text) {
  // At most 15 decimals: more are beyond a double.
  const int k = decimals1 > 1 ? (decimals1 - 1 > 15 ? 15 : decimals1 - 1) : 0;
  const double s = std::pow(10.0, k);
  if (method < 0 || method > 4) method = 0;
  double v = method == 4 ? value / 5 : value;
  const double a = std::fabs(v);
  // A tolerance that grows with the value, since decimals are rarely exact in binary. 2.675 to two
  // decimals leaves a rest just under 0.5 and still rounds up to 2.68.
  const double e = a * 1e-14 * s;
  double i = std::trunc(a);
  const double f = (a - i) * s;
  double j = std::trunc(f);
  const double r = f - j;
  switch (method) {
    case 0:
    case 4:
      if (r >= 0.5 - e) j += 1;
      break;
    case 1:
      if (r >= 1 - e) j += 1;
      break;
    case 2:
      if (r > e) j += 1;
      break;
    case 3:
      if (r >= 0.5 + e) {
        j += 1;
      } else if (r >= 0.5 - e) {
        if (std::fmod(j, 2) == 1) j += 1;
        // Without decimals j is 0, so the whole part decides a tie: 3.5 gives 4 and 2.5 stays 2.
        if (decimals1 == 0 && std::fmod(i, 2) == 1) i += 1;
      }
      break;
  }
  if (method == 4) {
    i *= 5;
    j *= 5;
  }
  // Carries full decimals over: 9.996 to two places has j at 100, which makes i 10 and j 0. Method
  // 4 needs it too, as j times 5 can pass s.
  i += std::floor(j / s);
  j = std::fmod(j, s);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%s%.0f", value < 0.0 ? "-" : "", i);
  std::string out = buf;
  // The width covers sign and whole part only; the decimals are added after the padding.
  if (width > 0 && out.size() < size_t(width) && width <= 255)
    out.insert(0, size_t(width) - out.size(), ' ');
  if (decimals1 > 1) {
    std::snprintf(buf, sizeof buf, ".%0*.0f", k, j);
    out += buf;
  }
  qor::pstr_set(text, out);
}

int32_t ZOK_STRING_FORMAT(uint8_t* text, int32_t width) {
  if (width < 0 || width > 255) return 1;
  std::string t = text_of(text);
  // Cuts by bytes and may split a two-byte character; ZOK_STR_CUT avoids that by cutting first.
  t.resize(size_t(width), ' ');
  qor::pstr_set(text, t);
  return 0;
}

bool ZOK_ZENKAKU(uint8_t byte) { return wide_lead(byte); }

int32_t ZOK_STR_CUT(uint8_t* text, int32_t width) {
  if (width < 0 || width > 255) return 1;
  const std::string t = text_of(text);
  // Places past the end of the text count as blanks.
  auto at = [&](int32_t p) { return p <= int32_t(t.size()) ? uint8_t(t[size_t(p) - 1]) : uint8_t(' '); };
  std::string out;
  for (int32_t p = 1; p <= width;) {
    const uint8_t b = at(p);
    if (!wide_lead(b)) {
      out += char(b);
      p += 1;
    } else if (p <= width - 1) {
      out += char(b);
      out += char(at(p + 1));
      p += 2;
    } else {
      // A two-byte character that would begin in the last place is dropped whole, and the final
      // call fills its place with a blank.
      break;
    }
  }
  qor::pstr_set(text, out);
  return ZOK_STRING_FORMAT(text, width);
}

}  // extern "C"
