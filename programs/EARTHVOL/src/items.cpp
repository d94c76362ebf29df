/*
 * Turns raw condition bytes, stations and distances into the texts and limited numbers that the
 * volume window and table show. It keeps nothing between calls: results depend on the arguments.
 * Lengths and counts found in the condition bytes are cut to the room there is before they are
 * used, so callers can index with them.
 */
#include "items.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qcore/text.h"
#include "roadcmn/text_num.h"

namespace earthvol {

namespace {

// p[0] is the length; one of 200 with room for 20 gives 20 bytes.
std::string pstr(const uint8_t* p, size_t room) {
  const size_t n = p[0] < room ? p[0] : room;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

std::string fixed(double v, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

std::string without_blanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

int32_t characters(const std::string& s) {
  uint8_t p[256] = {};
  // The length has to fit one byte, so longer text is counted by its first 255 bytes.
  p[0] = uint8_t(s.size() > 255 ? 255 : s.size());
  std::memcpy(p + 1, s.data(), p[0]);
  return road::BAILENGTH(p);
}

}  // namespace

// condition must hold at least sizeof(ITEM_NAME_LIST) bytes. Names past the count are zeroed,
// length byte included, and so read as empty.
ITEM_NAME_LIST item_list(const uint8_t* condition) {
  ITEM_NAME_LIST l;
  std::memcpy(&l, condition, sizeof l);
  if (l.count > 15) l.count = 15;
  for (int i = 0; i < 15; ++i) {
    if (i >= l.count)
      std::memset(l.name[i], 0, 21);
    else if (l.name[i][0] > 20)
      l.name[i][0] = 20;
  }
  return l;
}

std::string shown_name(const uint8_t* pstr21) {
  std::string s = pstr(pstr21, 20);
  if (s.size() > 10) {
    s.resize(10);
    const uint8_t tenth = uint8_t(s[9]);
    // Five double-byte characters fill the 10 bytes exactly and are kept, whatever their last byte
    // looks like. With more than 5 characters the tenth byte may be the first half of one cut in
    // two; it is dropped and a blank fills its place.
    if (characters(s) > 5 && ((tenth >= 0x80 && tenth <= 0xA0) || tenth >= 0xDE)) s.resize(9);
  }
  s.resize(10, ' ');
  return s;
}

int32_t kind_decimals(const uint8_t* kind1, int32_t kind) {
  // The byte read is at + 1: 58 for cut and fill, 62 for slope, 60 for pavement. The limit of 6
  // keeps 7 - d positive in the number fields.
  const size_t at = kind <= 2 ? 57 : kind == 3 ? 61 : 59;
  const int32_t d = kind1[at + 1];
  return d >= 7 ? 6 : d;
}

std::string table_name(double added) {
  // 20 gives "OHyo 20.000 ". A very long distance loses its last decimals at 16 characters.
  std::string n = "OHyo" + fixed(added, 7, 3) + " ";
  if (n.size() > 16) n.resize(16);
  return n;
}

std::string table_title(const uint8_t* kind1, int32_t station, float plus, const std::string* long_name) {
  if (long_name) return std::string(qor::trim_right(*long_name));
  std::string t = pstr(kind1 + 9, 3) + std::to_string(station);
  const float d1 = qor::ld_f32(kind1 + 13), d2 = qor::ld_f32(kind1 + 17);
  // The plus part is left out when it is zero and the two distances in the conditions agree; if
  // they differ, a zero is written too. Station 5 with plus 7.5 and one decimal ends in "5+7.5".
  const bool no_plus = std::fabs(plus) < 0.00001f && std::fabs(d1 - d2) < 0.00001f;
  if (!no_plus) {
    int decimals = kind1[30];
    if (decimals > 6) decimals = 6;
    t += "+" + without_blanks(fixed(plus, 1, decimals));
  }
  return std::string(qor::trim_right(t));
}

std::string subject_text(bool station_mode, int32_t station, float plus, double added) {
  if (station_mode) {
    std::string s = std::to_string(station);
    // Four places keep the station under its own colours in confirmation_colours: 12 becomes "12
    // ".
    if (s.size() < 4) s.resize(4, ' ');
    return "測点(" + s + "+" + std::string(qor::trim_right(fixed(plus, 3, 3))) + ")";
  }
  return "追距(" + std::string(qor::trim_right(fixed(added, 8, 3))) + ")";
}

std::string confirmation_text(const std::string& subject) {
  auto padded = [](std::string s) {
    s.resize(44, ' ');
    return s;
  };
  std::string rule;
  // 22 two-byte marks fill the 44 columns that the other lines are padded to.
  for (int i = 0; i < 22; ++i) rule += "\xF0\xD7";
  return subject + "の土量を横断現況／計画情報\r\n" + padded("に基づいて計算を行います。") + "\r\n" +
         padded("(現在入力中の土量データは、破棄されます。)") + "\r\n" + rule + "\r\n" + padded("確認：");
}

std::string confirmation_colours(bool station_mode) {
  std::string c = station_mode ? "11111222212222222111111111111111114411111111" : "11111222222222222111111111111111114411111111";
  c += "\r\n" + std::string(44, '1') + "\r\n" + std::string(44, '4') + "\r\n" + std::string(44, '4') + "\r\n" +
       std::string(44, '1');
  return c;
}

// Runs 2.5, 2.0, 1.5, 1.0 and back to 2.5; the margin keeps a rounded 1.0 from going down to 0.5.
float next_scale(float scale) { return scale > 1.00001f ? scale - 0.5f : 2.5f; }

bool distance_of_set_name(const std::string& name16, double& added) {
  if (name16.find("主要点") != std::string::npos || name16.find("測") != std::string::npos) return false;
  if (name16.substr(0, 4).find("標断") != std::string::npos) return false;
  if (name16.size() < 6) return false;
  std::string part = name16.substr(5, 11);
  // A hyphen before a blank is taken out as a separator, while one right before a digit stays as
  // the sign: "- 20.000" gives 20 and "-5.000" gives -5.
  if (auto at = part.find("- "); at != std::string::npos) part.erase(at, 2);
  part = without_blanks(part);
  if (part.empty()) return false;
  for (char c : part)
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  char* end = nullptr;
  const double v = std::strtod(part.c_str(), &end);
  // The whole text must be one number, so "1-2" fails although its characters passed. added is
  // written on success alone.
  if (end == part.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  added = v;
  return true;
}

}  // namespace earthvol
