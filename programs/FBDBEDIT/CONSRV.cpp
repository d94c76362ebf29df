// The editor's console service: collected rows and hit boxes, output and
// typed input at a position, number texts and fixed-width texts. The
// lead bytes are those of code page 932, so a half-width katakana byte
// (voiced marks 0xDE, 0xDF included) is a character of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "consrv.h"
#include "y4appkit/consrv_shared.h"
#include "qcore/text.h"
#include "y4appkit/consrv.h"
#include "y4appkit/subprc.h"
#include "y4appkit/survey.h"

namespace fbdbedit {

namespace {

// Puts text, colours and hit boxes on a console window and reads typed or picked values from it.
// Colour rows, text rows and hit boxes are each gathered in a process-wide store: a start call
// empties it, set calls add to it, and a closing call hands the whole to the console. As all
// windows share these stores, one collection has to be closed before the next of its kind is
// begun. The input calls place the cursor, read a field and fetch the key that ended it; a key of
// 6 means a point in the drawing was picked, whose text then replaces the typing.
constexpr qor::LeadSet kLead = qor::LeadSet::Cp932;
// A full row of 80 bytes takes 82 with its CR LF, so 24 such rows (1968 bytes) fit and a 25th
// (2050) does not.
constexpr size_t kBlockBytes = 2048;

// A block of rows; `add` with or without CR LF.
class RowBlock {
 public:
  void clear() { bytes_.clear(); }
  // A row that would pass the limit is left out whole, and the rows already held stay as they are.
  bool add(std::string_view row, bool crlf) {
    const size_t n = row.size() + (crlf ? 2 : 0);
    if (bytes_.size() + n > kBlockBytes) return false;
    bytes_.append(row);
    if (crlf) bytes_.append("\r\n");
    return true;
  }
  // The rows without the last CR LF.
  std::string_view shown() const {
    std::string_view s = bytes_;
    // A block that ends in a row added without CR LF is given back unchanged.
    if (s.size() >= 2 && s.substr(s.size() - 2) == "\r\n") s.remove_suffix(2);
    return s;
  }
  bool empty() const { return bytes_.empty(); }

 private:
  std::string bytes_;
};

RowBlock& colours() {
  static RowBlock b;
  return b;
}
RowBlock& texts() {
  static RowBlock b;
  return b;
}
std::vector<ConHitEntry>& hits() {
  static std::vector<ConHitEntry> v;
  return v;
}

std::string_view text_of(const uint8_t* text, size_t cap) {
  return consrv::arg_text(text, cap, kLead);
}

void value_cursor(CCB* ccb) { CHG_PCUR(ccb, 3, 3, 3); }

// The console entry holds 16-bit values, so each argument must fit in that range.
void add_hit(int32_t id, int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t code) {
  hits().push_back(ConHitEntry{int16_t(id), int16_t(r1), int16_t(c1), int16_t(r2), int16_t(c2),
                               int16_t(code)});
}

void show_colours(CCB* ccb, int32_t row, int32_t column, std::string_view digits) {
  CON_COLOR(ccb, -1);
  CON_LOCATE(ccb, row, column);
  SET_CON_COLOR(ccb, int32_t(digits.size()), digits.data());
}

void text_in_attribute(CCB* ccb, int32_t row, int32_t column, int32_t attribute,
                       const uint8_t* text255) {
  CON_ATTR(ccb, attribute);
  consrv::text_at(ccb, row, column, text_of(text255, 255));
  // Put back to 0 so that later output does not inherit the attribute.
  CON_ATTR(ccb, 0);
}

// The first text picked at the point that holds a number, with its
// full-width number characters made half-width.
bool picked_number_text(double x, double y, double radius, uint8_t* text80) {
  bool first = true;
  while (::PICK_MOJIRETSU(&first, x, y, radius, text80)) {
    // Done before the digit test, so a text written in full-width digits counts as a number too.
    // The caller receives the converted text.
    INTMOJI(text80);
    for (const char c : qor::pstr_view(text80))
      if (c >= '0' && c <= '9') return true;
  }
  return false;
}

void relstr(double value, int32_t places, int32_t decimals1, uint8_t pre_method,
            uint8_t method, uint8_t* text80) {
  // The value is rounded before it is formatted. The count decimals1 includes the decimal point:
  // places 4 and decimals1 4 give three decimals in a text of eight columns.
  MAR_RTN(decimals1, pre_method, &value);
  uint8_t t[31] = {};
  FMPR(value, places, decimals1 - 1, method, t);
  std::string s(qor::pstr_view(t));
  const size_t width = size_t(std::clamp(places + decimals1, 0, 80));
  // Brings the text to the exact width, padding a short one on the right and cutting a long one.
  s.resize(width, ' ');
  qor::pstr_set(text80, s, 80);
}

}  // namespace

// ------------------------------------------------------ collected drawing

void DSP_CLR_INT() { colours().clear(); }
void DSP_MSG_INT() { texts().clear(); }
void DSP_CLR_SET(const uint8_t* row80) { colours().add(text_of(row80, 80), true); }
void DSP_MSG_SET(const uint8_t* row80) { texts().add(text_of(row80, 80), true); }
void DSP_MSG_SET2(const uint8_t* text80) { texts().add(text_of(text80, 80), false); }

void DSP_CLR_STT(CCB* ccb, int32_t row) {
  // With nothing collected the window is left alone, so a second call without new rows has no
  // effect.
  if (colours().empty()) return;
  show_colours(ccb, row, 0, colours().shown());
  colours().clear();
}

void DSP_MSG_STT(CCB* ccb, int32_t row) {
  if (texts().empty()) return;
  consrv::text_at(ccb, row, 0, texts().shown());
  texts().clear();
}

void STT_HIT_FUNC2(CCB* ccb, int32_t* id) {
  // Takes the group's old boxes off the console and also empties the shared list; entries
  // collected but not yet handed over by END_HIT_FUNC2 are lost.
  HIT_BOX_CLEAR(ccb, *id);
  hits().clear();
}

void SET_HIT_FUNC2(CCB*, int32_t id, int32_t row, int32_t column, int32_t width,
                   int32_t code) {
  // The last column is inclusive: column 8 with width 5 covers columns 8 to 12.
  add_hit(id, row, column, row, column + width - 1, code);
}

void SET_HIT_LIST2(CCB*, int32_t id, int32_t first_row, int32_t first_column,
                   int32_t last_row, int32_t last_column, const uint8_t*, int32_t code) {
  add_hit(id, first_row, first_column, last_row, last_column, code);
}

void END_HIT_FUNC2(CCB* ccb) {
  // Every entry carries its own group id, so the list goes over in one call. It stays filled until
  // the next STT_HIT_FUNC2.
  CON_SET_HITLIST_ARRAY(ccb, int32_t(hits().size()), hits().data());
}

void SET_HIT_FUNC(CCB* ccb, int32_t id, int32_t row, int32_t column, int32_t width,
                  int32_t code) {
  // Goes straight to the console and leaves the collected list alone.
  consrv::hit_line(ccb, id, row, column, width, code);
}

// ---------------------------------------------------- output at a position

void DSP_STR_SP(CCB* ccb, int32_t row, int32_t column, const uint8_t* text255) {
  consrv::text_at(ccb, row, column, text_of(text255, 255));
}

void SET_CON_SP(CCB* ccb, int32_t row, int32_t column, const uint8_t* colours255) {
  // Shown at once, without touching the colour rows being collected.
  show_colours(ccb, row, column, text_of(colours255, 255));
}

void DSP_INT_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t value) {
  consrv::int_at(ccb, row, column, width, value);
}

void DSP_REL_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t decimals,
                double value) {
  CON_LOCATE(ccb, row, column);
  DSP_REAL(ccb, value, width, decimals, 0);
}

void DSP_STR_ATTR_SP(CCB* ccb, int32_t row, int32_t column, int32_t attribute,
                     const uint8_t* text255) {
  text_in_attribute(ccb, row, column, attribute, text255);
}

void DSP_STR_SP_ATTR(CCB* ccb, int32_t row, int32_t column, int32_t attribute,
                     const uint8_t* text255) {
  text_in_attribute(ccb, row, column, attribute, text255);
}

void GET_FUN_SP(CCB* ccb, int32_t row, int32_t column, int32_t* key) {
  CON_LOCATE(ccb, row, column);
  GET_FUNCTION(ccb);
  *key = CON_RTN(ccb);
}

// ------------------------------------------------------------ typed input

void GET_STR_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, uint8_t* text80,
                int32_t* key) {
  // The texts hold at most 80 bytes, so a wider field is read as 80 columns.
  const int32_t w = std::clamp<int32_t>(width, 0, 80);
  value_cursor(ccb);
  CON_LOCATE(ccb, row, column);
  // Goes in as the room in the field and comes back as the number of characters typed, which is
  // why it is limited again before use.
  int32_t n = w;
  char typed[256] = {};
  GET_STRING(ccb, &n, typed);
  double x = 0, y = 0, radius = 0;
  *key = CON_RTN2(ccb, &x, &y, &radius);
  if (*key == 6) {
    bool first = true;
    uint8_t picked[81] = {};
    // With no text at the picked point the key stays 6 and the caller's text is unchanged, so the
    // caller can tell this from an entry.
    if (!::PICK_MOJIRETSU(&first, x, y, radius, picked)) return;
    std::string kept;
    // Every blank is dropped, inner ones included: "K M 1" becomes "KM1".
    for (const char c : qor::pstr_view(picked))
      if (c != ' ') kept += c;
    qor::pstr_set(text80, kept, 80);
    STR_CUT(w, text80);
    // The picked text has not been typed, so it has to be drawn into the field. The key then
    // becomes 0, as after normal typing.
    consrv::text_at(ccb, row, column, qor::pstr_view(text80));
    *key = 0;
  } else if (*key == 0) {
    qor::pstr_set(text80, std::string_view(typed, size_t(std::clamp<int32_t>(n, 0, w))), 80);
    STR_CUT(w, text80);
  } else if (*key == 5) {
    // Key 5 blanks the whole field. After any other key the text is left as it was.
    qor::pstr_set(text80, std::string(size_t(w), ' '), 80);
  }
}

void GET_INT_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t minimum,
                int32_t maximum, int32_t* value, int32_t* key) {
  value_cursor(ccb);
  // Reading works on a copy, so the caller's value changes only once an entry is accepted.
  int32_t v = *value;
  for (;;) {
    double x = 0, y = 0, radius = 0;
    *key = consrv::read_int_at(ccb, row, column, width, &v, &x, &y, &radius);
    if (*key == 6) {
      // A pick that yields no number is ignored and the field is read again.
      if (!PICK_SEISUU(x, y, radius, &v)) continue;
      consrv::int_at(ccb, row, column, width, v);
      *key = 0;
    }
    // Keys 0 and 18 both enter the value. Any other key leaves at once, and the caller's value is
    // kept.
    if (*key != 0 && *key != 18) return;
    // Both limits are allowed values. Outside them the loop reads again, starting from the refused
    // number.
    if (minimum <= v && v <= maximum) {
      *value = v;
      return;
    }
  }
}

void GET_REL_SP(CCB* ccb, int32_t row, int32_t column, int32_t places, int32_t decimals1,
                double minimum, double maximum, double* value, int32_t* key) {
  value_cursor(ccb);
  double v = *value;
  for (;;) {
    CON_LOCATE(ccb, row, column);
    GET_REAL(ccb, &v, places, decimals1, 0);
    double x = 0, y = 0, radius = 0;
    *key = CON_RTN2(ccb, &x, &y, &radius);
    if (*key == 6) {
      if (!PICK_JISSUU(x, y, radius, &v)) continue;
      fbdbedit::DSP_REL_SP(ccb, row, column, places, decimals1, v);
      *key = 0;
    }
    // Here key 0 alone enters the value; key 18 leaves without storing it, unlike in GET_INT_SP.
    if (*key != 0) return;
    if (minimum <= v && v <= maximum) {
      *value = v;
      return;
    }
  }
}

// ----------------------------------------------------- conversions, texts

int32_t STR_INT(const uint8_t* text80) {
  return consrv::digit_value(text_of(text80, 80), consrv::Minus::Inverts);
}

void INTSTR(int32_t value, int32_t width, uint8_t* text80) {
  ::ZOK_INTSTR(value, std::clamp(width, 0, 80), text80);
}

std::string int_text(int32_t value, int32_t width) {
  uint8_t t[81] = {};
  INTSTR(value, width, t);
  return std::string(qor::pstr_view(t));
}

double STR_REL(const uint8_t* text80) { return ::STRREL(text80); }

void RELSTR(double value, int32_t places, int32_t decimals1, int32_t, uint8_t* text80) {
  // Differs from RELSTR2 in the rounding and formatting codes. Neither uses the fourth argument.
  relstr(value, places, decimals1, 5, 1, text80);
}

void RELSTR2(double value, int32_t places, int32_t decimals1, int32_t, uint8_t* text80) {
  relstr(value, places, decimals1, 1, 2, text80);
}

void INTMOJI(uint8_t* text80) {
  // This is a view into text80 itself, so the result is built apart and written back after the
  // loop.
  const std::string_view s = text_of(text80, 80);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t c = uint8_t(s[i]);
    // A lead byte at the very end has no second byte and is copied alone, which keeps the read
    // below inside the text.
    if (!ZENKAKU(c) || i + 1 >= s.size()) {
      out += char(c);
      continue;
    }
    // The two bytes are joined, high byte first: 0x82 0x52 gives 0x8252, three above 0x824F, and
    // so the digit 3.
    const uint16_t code = uint16_t(c << 8 | uint8_t(s[i + 1]));
    if (code >= 0x824F && code <= 0x8258)
      out += char('0' + (code - 0x824F));
    else if (code == 0x817C)
      out += '-';
    else if (code == 0x8144)
      out += '.';
    else
      out.append(s.substr(i, 2));
    // Steps over the second byte, which could otherwise be taken for a character of its own.
    ++i;
  }
  qor::pstr_set(text80, out, 80);
}

bool ZENKAKU(uint8_t byte) { return qor::is_lead(byte, kLead); }

void STRING_FORMAT(int32_t width, uint8_t* text80) { consrv::fit_width(text80, width, kLead); }

void STR_CUT(int32_t width, uint8_t* text80) { consrv::fit_width(text80, width, kLead); }

void RTRIM(uint8_t* text255) {
  qor::pstr_set(text255, qor::trim_right(qor::pstr_view(text255)));
}

void LARGE_STRING(uint8_t* text255) {
  qor::pstr_set(text255, qor::upper_sjis(qor::pstr_view(text255), kLead));
}

void DEL_SPACE(uint8_t* text255) {
  std::string_view s = qor::pstr_view(text255);
  while (!s.empty() && (s.front() == 0 || s.front() == 9 || s.front() == ' ')) s.remove_prefix(1);
  // Copied first because the view points into the very buffer that is being written.
  qor::pstr_set(text255, std::string(s));
}

// ------------------------------------------------------- picked numbers

bool PICK_SEISUU(double x, double y, double radius, int32_t* value) {
  uint8_t text[81] = {};
  // The text goes to a local buffer because the search overwrites it even when no number is found;
  // the caller's value then stays unchanged.
  if (!picked_number_text(x, y, radius, text)) return false;
  *value = STR_INT(text);
  return true;
}

bool PICK_JISSUU(double x, double y, double radius, double* value) {
  uint8_t text[81] = {};
  if (!picked_number_text(x, y, radius, text)) return false;
  *value = STR_REL(text);
  return true;
}

}  // namespace fbdbedit
