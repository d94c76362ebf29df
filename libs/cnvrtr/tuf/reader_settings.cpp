// TUF reader: the current settings (line kinds and their dash patterns,
// fonts, text, symbol, mark and arrow settings) that the following figure
// records use.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/cal_srv.h"
#include "qcore/text.h"
#include "tuf/format.h"
#include "tuf/reader.h"
#include "y4dbcal/fonts.h"
#include "y4strcal/y4strcal.h"

namespace cnvrtr::tufin {

namespace {

// Each handler here takes its keyword off the record, reads the fields that follow from the front
// of the text and stores the result in the shared State. A field that does not parse, or a number
// outside a handler's range, leaves the numeric setting as it was. Line kinds are held in two
// parts, the kind in CUR_SEN and its dash lengths in CUR_HASEN under the same number. Fonts given
// by name are turned into numbers first, so CUR_FONT holds a number in both forms of the record.
constexpr double kMinSize = 0.00001;
constexpr size_t kFontNameMax = 80;
constexpr size_t kShortNameMax = 12;

// Built-in fonts by name (whole names compared).
const struct {
  const char* name;
  int32_t number;
} kQorFonts[] = {
    {"標準体", 0},        {"明朝体", 1},        {"高品位体", 2},   {"標準体(半角)", 10},
    {"明朝体(半角)", 11}, {"高品位(半角)", 12}, {"ＲＯＭ(半角)", 98}, {"ＲＯＭ", 99},
    {"ＭＳ 明朝", 100},   {"ＭＳ ゴシック", 101},
};

// A real setting changes only by more than the tolerance.
void set_real(double& setting, double v) {
  if (!SAME_VALUE(setting, v)) setting = v;
}

// The record's one number, its keyword removed first.
bool one_real(std::string& st, const char* keyword, double& v) {
  // Only the keyword goes; the comma after it is taken by the number reader, which skips one
  // leading comma.
  STRING_KEY_DEL(st, keyword);
  return LONGREAL_VALUE_RTN(st, v);
}
bool one_int(std::string& st, const char* keyword, int32_t& v) {
  STRING_KEY_DEL(st, keyword);
  // The field is rounded before the callers test their ranges: 2.6 counts as 3, and 15.4 still
  // passes a limit of 15.
  return INT_VALUE_RTN(st, v);
}

void PLOT_NO_CHANGE(uint8_t*, std::string& st) {
  int32_t n = 0;
  if (one_int(st, tuf::PMK, n) && n >= 1 && n <= 15) state().CUR_PLOT = n;
}
void PLOT_SIZE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  // A size of zero, a negative one or one up to kMinSize is ignored, and the last good size stays
  // in force.
  if (one_real(st, tuf::PMSIZE, v) && v > kMinSize) set_real(state().CPM_SIZ, v);
}
void ARROW_KIND_CHANGE(uint8_t*, std::string& st) {
  int32_t n = 0;
  if (one_int(st, tuf::YKIND, n) && n >= 0 && n <= 16) state().CUR_YKIND = n;
}
void ARROW_POS_CHANGE(uint8_t*, std::string& st) {
  int32_t n = 0;
  if (one_int(st, tuf::YPOS, n) && n >= 0 && n <= 3) state().CUR_YPOS = n;
}
void ARROW_SIZE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::YSIZE, v) && v > kMinSize) set_real(state().CUR_YSIZ, v);
}
void SYMBOL_ANGLE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  // Angles have no range test: negative values and full turns are stored as written.
  if (one_real(st, tuf::SYMBANG, v)) set_real(state().SYMB_ANG, v);
}
void SYMBOL_SIZE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::SYMBSIZE, v) && v > kMinSize) set_real(state().CSYMB_SIZ, v);
}
void MOJI_SIZE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::MOJISIZE, v) && v > kMinSize) set_real(state().CFONT_SIZ, v);
}
void RATIO_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::MOJISIZEHI, v)) set_real(state().CUR_RATIO, v);
}
void MOJI_ANGLE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::MOJIANG, v)) set_real(state().MOJI_ANG, v);
}
void CMOJI_SIZE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::CMOJISIZE, v) && v > kMinSize) set_real(state().CMOJI_SIZ, v);
}
void CMOJI_ANGLE_CHANGE(uint8_t*, std::string& st) {
  double v = 0;
  if (one_real(st, tuf::CMOJIANG, v)) set_real(state().CMOJI_ANG, v);
}

void MOJIPNT_CHANGE(uint8_t*, std::string& st) {
  int32_t n = 0;
  // Each number that parses sets the base point, since NUMBER_TO_BASEPOINT turns those outside 2
  // to 9 into 0.
  if (one_int(st, tuf::MOJIPNT, n)) state().CUR_MOJIPNT = NUMBER_TO_BASEPOINT(n);
}

void ORNAMENT_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::FONTFLAG);
  bool flags[3] = {};  // bold, italic, underline
  int selected = 0;
  std::string ch;
  // A letter selects a flag and the digits after it set that flag, so "B0I1U0" turns italic on.
  // Other characters, commas among them, are passed over. Taking double-byte characters whole
  // keeps their second byte from being read as a letter or digit.
  while (CUT_1MOJI(st, ch)) {
    if (ch == "B") selected = 0;
    else if (ch == "I") selected = 1;
    else if (ch == "U") selected = 2;
    else if (ch == "0") flags[selected] = false;
    else if (ch == "1") flags[selected] = true;
  }
  // Italic is set anew by each record: one without a 1 after "I" turns it off.
  state().CUR_ITALIC = flags[1];
}

// Whether the system knows font n.
bool font_known(int32_t n) {
  int16_t count = 0;
  // The first call, without a table, only asks for the count; the second fills a table of that
  // size. A count of zero or less leaves it empty, and no font is known.
  GETQORFONTTABLE(2, &count, nullptr);
  std::vector<FNT_ENTRY> table(static_cast<size_t>(count > 0 ? count : 0));
  if (!table.empty()) GETQORFONTTABLE(2, &count, table.data());
  for (const FNT_ENTRY& f : table)
    if (f.font == n) return true;
  return false;
}

void FONT_CHANGE(uint8_t*, std::string& st) {
  int32_t n = 0;
  if (one_int(st, tuf::FONT, n) && font_known(n)) state().CUR_FONT = n;
}

void FONTEX_CHANGE(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, tuf::FONTEX);
  const size_t first = st.find_first_not_of(' ');
  if (first == std::string::npos) return;
  st.erase(0, first);
  if (st.front() == ',') st.erase(0, 1);
  // The name is the rest of the record, without quotes, so later commas and blanks belong to it.
  const std::string name = st.substr(0, qor::safe_cut(st, kFontNameMax, qor::LeadSet::Ext));
  int32_t number = 0;
  if (!IS_QOR_FONT(name, number)) {
    const std::string short_name = name.substr(0, qor::safe_cut(name, kShortNameMax, qor::LeadSet::Ext));
    // A name that is not built in gets its number from the drawing, under a short name of at most
    // 12 bytes and the full one.
    number = DB_PUTQORFONTINFOMATION(dbcb, short_name.c_str(), name.c_str());
  }
  state().CUR_FONT = number;
}

void SEN_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::SEN);
  int32_t k = 0;
  if (!INT_VALUE_RTN(st, k)) return;
  State& s = state();
  // The kind is stored before the lengths are read, so a record with the kind alone switches to it
  // and keeps the dash lengths it had.
  s.CUR_SEN = k;
  trim(st);
  if (st.empty() || k < 2 || k > 4) return;
  const int wanted = k == 2 ? 2 : 3;
  float v[3] = {};
  // A missing or bad length ends the record here, before CUR_HASEN is touched, so no half-read
  // pattern is stored.
  for (int i = 0; i < wanted; ++i)
    if (!SHORTREAL_VALUE_RTN(st, v[i])) return;
  // The record gives each different length once and the pattern repeats them: kind 4 with 10, 1, 2
  // becomes 10, 1, 2, 1, 2, 1.
  Segments seg;
  if (k == 2) seg = Segments{2, {v[0], v[1]}};
  if (k == 3) seg = Segments{4, {v[0], v[1], v[2], v[1]}};
  if (k == 4) seg = Segments{6, {v[0], v[1], v[2], v[1], v[2], v[1]}};
  s.CUR_HASEN[k] = seg;
}

void SENEX_CHANGE(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::SENEX);
  std::string name;
  int32_t n = 0;
  if (!LONGSTRING_RTN(st, name) || !INT_VALUE_RTN(st, n)) return;
  Segments seg;
  seg.segcnt = static_cast<uint8_t>(n < 0 ? 0 : (n > 10 ? 10 : n));
  // A count above 10 keeps the first ten lengths (and is no known kind).
  for (int i = 0; i < n && !st.empty(); ++i) {
    float v = 0;
    SHORTREAL_VALUE_RTN(st, v);
    // Lengths are written in hundredths, so 150 is stored as 1.5. A field that does not parse
    // counts as 0, and the loop goes on.
    if (i < 10) seg.segs[i] = static_cast<float>(v / 100.0);
  }
  // The count as written is passed, not the limited one, so that 12 lengths give kind 0 instead of
  // passing for a pattern of ten.
  const int32_t kind = ANALYZE_SENSYU(n, seg.segs);
  State& s = state();
  s.CUR_SEN = kind;
  s.CUR_SENNAM = tuf::CONV_SXF_LINE_NAME(name);
  if (kind >= 2 && kind <= 6) s.CUR_HASEN[kind] = seg;
}

}  // namespace

// Finds the line kind from the number of lengths and which of them are equal. Six lengths 10, 1,
// 2, 1, 2, 1 give kind 4, the same layout SEN_CHANGE builds; if one gap differs the answer is 6.
// Counts that have no case give 0 without reading s.
int32_t ANALYZE_SENSYU(int32_t count, const float* s) {
  auto same = [](float a, float b) { return SAME_VALUE_SHORTREAL(a, b); };
  switch (count) {
    case 2:
      return same(s[0], 0.25f) && same(s[1], 1.5f) ? 1 : 2;
    case 4:
      return same(s[1], s[3]) ? 3 : 6;
    case 6:
      return same(s[1], s[3]) && same(s[3], s[5]) && same(s[2], s[4]) ? 4 : 6;
    case 8:
      return same(s[1], s[3]) && same(s[3], s[5]) && same(s[5], s[7]) && same(s[2], s[4]) && same(s[4], s[6])
                 ? 5
                 : 6;
    case 10:
      return 6;
    default:
      return 0;
  }
}

bool IS_QOR_FONT(const std::string& name, int32_t& number) {
  for (const auto& f : kQorFonts) {
    if (name == f.name) {
      number = f.number;
      return true;
    }
  }
  return false;
}

// Moves 2 to 9 down to 1 to 8, so 5 gives 4.
uint8_t NUMBER_TO_BASEPOINT(int32_t n) { return n >= 2 && n <= 9 ? static_cast<uint8_t>(n - 1) : 0; }

bool CUT_1MOJI(std::string& st, std::string& ch) {
  ch.clear();
  if (st.empty()) return false;
  // A lead byte that ends the text is taken alone. At least one byte goes on each call, so a loop
  // over the text comes to an end.
  const size_t n = qor::is_lead(static_cast<uint8_t>(st[0]), qor::LeadSet::Ext) && st.size() > 1 ? 2 : 1;
  ch = st.substr(0, n);
  st.erase(0, n);
  return true;
}

// A handler is reached only through its kind, so a new setting needs a row in kKeywords as well as
// an entry here.
void register_setting_handlers(Table& t) {
  t.set(K_SEN, SEN_CHANGE);
  t.set(K_SENEX, SENEX_CHANGE);
  t.set(K_FONT, FONT_CHANGE);
  t.set(K_FONTEX, FONTEX_CHANGE);
  t.set(K_PMK, PLOT_NO_CHANGE);
  t.set(K_PMSIZE, PLOT_SIZE_CHANGE);
  t.set(K_YKIND, ARROW_KIND_CHANGE);
  t.set(K_YPOS, ARROW_POS_CHANGE);
  t.set(K_YSIZE, ARROW_SIZE_CHANGE);
  t.set(K_SYMBANG, SYMBOL_ANGLE_CHANGE);
  t.set(K_SYMBSIZE, SYMBOL_SIZE_CHANGE);
  t.set(K_MOJISIZE, MOJI_SIZE_CHANGE);
  t.set(K_MOJISIZEHI, RATIO_CHANGE);
  t.set(K_FONTFLAG, ORNAMENT_CHANGE);
  t.set(K_MOJIPNT, MOJIPNT_CHANGE);
  t.set(K_MOJIANG, MOJI_ANGLE_CHANGE);
  t.set(K_CMOJISIZE, CMOJI_SIZE_CHANGE);
  t.set(K_CMOJIANG, CMOJI_ANGLE_CHANGE);
}

}  // namespace cnvrtr::tufin
