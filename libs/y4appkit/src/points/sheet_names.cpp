// Names on sheets: the text routines of the sheet cells and the
// 16-character display forms of an entity name.
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "sheets/sheet_internal.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/sheet_names.h"

namespace {

constexpr size_t kCell = 16;

std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

void set_text(uint8_t* p, const std::string& s, size_t cap) {
  qor::pstr_set(p, std::string_view(s).substr(0, cap), cap);
}

// The same walk as KANJI_CHK on a string.
void kanji_chk(size_t position, std::string& s) {
  for (size_t i = 1; i <= s.size();) {
    if (CHK_ZENMOJI(uint8_t(s[i - 1]))) {
      if (i == position) s[i - 1] = ' ';
      i += 2;
    } else {
      ++i;
    }
  }
}

// The first 16 bytes; the character on position 16 has been made a blank
// already when it was the lead byte of a double-byte one.
std::string first16(std::string s) {
  kanji_chk(kCell, s);
  if (s.size() > kCell) s.resize(kCell);
  return s;
}

// The display form of one of the three kinds: 2 number and name, 1 the
// number, 0 (and 3) the name part; any other an empty text.
std::string display_form(int32_t form, const uint8_t* enm) {
  int32_t number = 0;
  uint8_t part[17] = {};
  GET_NO_FM_ENAME(enm, &number);
  GET_NM_FM_ENAME(enm, part);
  const std::string name = appkit::text_upto(part, kCell);
  const std::string digits = number > 0 ? std::to_string(number) : std::string();
  switch (form) {
    case 2: {
      std::string s = digits;
      if (s.size() < 5) s.resize(5, ' ');
      s += ':';
      s += name;
      if (s.size() < kCell) s.resize(kCell, ' ');
      return first16(s);
    }
    case 1: {
      std::string s = digits;
      if (s.size() < kCell) s.resize(kCell, ' ');
      return first16(s);
    }
    case 0:
    case 3:
      return name;
    default:
      return {};
  }
}

// The point-name display condition, read once a sheet link.
int32_t display_condition() {
  uint8_t& kept = appkit::sheet_display_condition();
  if (kept == 255) {
    uint8_t item[2] = {};
    STT_JKN_WND(6);
    RCL_JKN_DATA(1, item, 2);
    END_JKN_WND();
    kept = item[0];
  }
  return kept;
}

}  // namespace

extern "C" {

void SH_SETREAL(const uint8_t* text, int32_t from, int32_t to, double* value, int32_t* error) {
  *value = 0;
  *error = 0;
  const std::string s = text_of(text);
  double v = 0;
  for (int32_t i = from < 1 ? 1 : from; i <= to && i <= int32_t(s.size()); ++i) {
    const char c = s[size_t(i - 1)];
    if (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
    } else {
      *error = 1;
    }
  }
  *value = v;
}

void SPC_CUT(uint8_t* text) {
  std::string s = text_of(text);
  const size_t first = s.find_first_not_of(' ');
  s.erase(0, first == std::string::npos ? s.size() : first);
  set_text(text, s, 255);
}

void SPC_CUT_ALL(uint8_t* text) {
  std::string s = text_of(text), out;
  for (char c : s)
    if (c != ' ') out += c;
  set_text(text, out, 255);
}

bool CHK_ZENMOJI(uint8_t b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

void KANJI_CHK(int32_t position, uint8_t* text) {
  std::string s = text_of(text);
  if (position < 1) return;
  kanji_chk(size_t(position), s);
  set_text(text, s, 255);
}

void SHT_DISP(int32_t, const uint8_t* enm, uint8_t* cell16) {
  set_text(cell16, display_form(display_condition(), enm), kCell);
}

void SHT_DISP2(int16_t jk, const uint8_t* enm, uint8_t* cell16) {
  int32_t mode = 0, sense = -1;
  SET_NONM_JSENSE(jk, &mode, &sense);
  set_text(cell16, display_form(sense == 3 ? 0 : sense, enm), kCell);
}

}  // extern "C"
