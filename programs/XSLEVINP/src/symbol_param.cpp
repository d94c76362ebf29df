// The cross-section symbol of a point line: its number in the line's entry
// of the symbol work file, the check against the symbol code table, the
// parameter window of the symbol's parameter kind and the icon of its part.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/symbols.h"
#include "xslevinp.h"
#include "y4conlib/y4conlib.h"
#include "y4tokuji/y4tokuji.h"

namespace xslevinp {

namespace {

// A symbol's parameter kind selects a form, a list of label texts and input fields, and each field
// names one of these values. value_of and set_value map the value to a member of the parameter
// entry, while show and run_form draw and edit it. PARAM_INP joins the steps: it looks up the
// symbol's code, takes the line's stored entry or the symbol's defaults, runs the form and writes
// the entry back when it is accepted. The icon functions turn a group and part into pattern
// numbers and then into character codes for display.
enum class Value { H, W, L3, L4, R4, M, D };

// The column is that of the first input character, counted in bytes of the label: after "高さH[" it
// is 2+2+1+1 = 6. In "L[    ]ｍ  R[" the second field starts at 13.
struct Field {
  int32_t row, column;
  Value what;
};

// The last of the rows holds the confirmation, so rows must exceed the number of texts. Zero rows
// means that the kind has no window.
struct Form {
  int rows;
  std::vector<std::string> texts;
  std::vector<Field> fields;
};

const char* kH = "高さH[      ]ｍ";
const char* kW = "巾  W[      ]ｍ";
const char* kM = "文字 [ ]";
const char* kD = "距離L[      ]ｍ";

// The blanks between the brackets must match the input format: six for 2 places and 3 decimals,
// four for 1 and 2.
Form form_of(int kind) {
  switch (kind) {
    case 1: return {4, {kH}, {{0, 6, Value::H}}};
    case 2: return {4, {kH, kW}, {{0, 6, Value::H}, {1, 6, Value::W}}};
    case 3: return {5, {kH, kW, "肉厚 [    ]ｍ"}, {{0, 6, Value::H}, {1, 6, Value::W}, {2, 6, Value::L3}}};
    case 4:
      return {6,
              {kH, kW, "肉厚", "L[    ]ｍ  R[    ]ｍ"},
              {{0, 6, Value::H}, {1, 6, Value::W}, {3, 2, Value::L4}, {3, 13, Value::R4}}};
    case 5: return {4, {kM}, {{0, 6, Value::M}}};
    case 6: return {4, {kD}, {{0, 6, Value::D}}};
    case 7: return {4, {kM, kD}, {{0, 6, Value::M}, {1, 6, Value::D}}};
    case 8: return {4, {kM, kH}, {{0, 6, Value::M}, {1, 6, Value::H}}};
    default: return {0, {}, {}};
  }
}

// H and D share p1, and L3 and L4 share p3; that works because no form holds both of a pair. M
// answers 0, its character being kept in chr.
float value_of(const road::KIGO_PARAM& e, Value v) {
  switch (v) {
    case Value::H:
    case Value::D: return e.p1;
    case Value::W: return e.p2;
    case Value::L3:
    case Value::L4: return e.p3;
    case Value::R4: return e.p4;
    case Value::M: return 0;
  }
  return 0;
}

void set_value(road::KIGO_PARAM& e, Value v, float x) {
  switch (v) {
    case Value::H:
    case Value::D: e.p1 = x; break;
    case Value::W: e.p2 = x; break;
    case Value::L3:
    case Value::L4: e.p3 = x; break;
    case Value::R4: e.p4 = x; break;
    case Value::M: break;
  }
}

bool thickness(Value v) { return v == Value::L3 || v == Value::L4 || v == Value::R4; }

void show(const road::KIGO_PARAM& e, const Field& f) {
  if (f.what == Value::M) {
    const char c[2] = {static_cast<char>(e.chr == 0 ? ' ' : e.chr), 0};
    // An entry without a character shows a blank, since a zero byte would end the string early.
    road::OCTCDISP(2, f.row, f.column, qor::PStr(c).raw());
    return;
  }
  const double v = value_of(e, f.what);
  if (thickness(f.what))
    road::DISPCREAL(2, f.row, f.column, 1, 2, v);
  else
    road::DISPCREAL(2, f.row, f.column, 2, 3, v);
}

// The input procedure of a form: 0 accepted, 1 cancelled.
int32_t run_form(const Form& form, road::KIGO_PARAM& e) {
  // Field numbers 0 to k-1 are inputs and k stands for the confirmation row.
  const int k = static_cast<int>(form.fields.size());
  const int32_t confirm_row = form.rows - 1;
  int32_t hits = 0;
  road::NCON_SEL_GET(hits);
  // Every row gets its own negative key code. With two fields these are -200 and -201, and -202
  // for the confirmation; the switch below turns -201 back into field 1.
  for (int i = 0; i < k; ++i)
    road::NCON_SEL_SET(hits, form.fields[i].row, 0, form.fields[i].row, 15, qor::PStr("").raw(), -200 - i);
  road::NCON_SEL_SET(hits, confirm_row, 0, confirm_row, 15, qor::PStr("").raw(), -200 - k);
  road::NCON_SEL_ON(hits);
  // Starts as cancelled, so key 7 only has to leave the loop.
  int32_t result = 1;
  int field = 0;
  for (bool done = false; !done;) {
    int32_t key = 0;
    if (field < k) {
      const Field& f = form.fields[field];
      if (f.what == Value::M) {
        uint8_t t[256] = {};
        road::KEYSTRG(f.row, f.column, 1, t, key);
        // t is a length-prefixed string: t[0] is the length and t[1] the character typed. An empty
        // input becomes a blank.
        if (key == 0) e.chr = t[0] == 0 ? ' ' : t[1];
      } else {
        for (;;) {
          // Read again on each pass, so after a refused value the input restarts from the stored
          // one.
          double v = value_of(e, f.what);
          if (thickness(f.what))
            road::KEYREAL(f.row, f.column, 1, 2, v, key);
          else
            road::KEYREAL(f.row, f.column, 2, 3, v, key);
          // The small tolerance lets a rounded zero through. Only code 0 is checked, because the
          // other codes store nothing.
          if (key == 0 && v < -0.00001) {
            BUZZER(&road::program_ccb());
            continue;
          }
          if (key == 0) set_value(e, f.what, static_cast<float>(v));
          break;
        }
      }
      // Redraws from the entry, so digits typed but left with another key disappear from the
      // screen.
      show(e, f);
    } else {
      road::KEYCODE(confirm_row, 6, key);
    }
    switch (key) {
      case 0:
        if (field < k) ++field;
        break;
      case 1:
        if (field > 0) --field;
        break;
      case 9: field = 0; break;
      // Accepts from any field, whereas 5 does so only on the confirmation row.
      case 8: result = 0, done = true; break;
      case 5:
        if (field == k) result = 0, done = true;
        break;
      case 7: done = true; break;
      default:
        if (key <= -200 && key >= -200 - k) field = -200 - key;
        break;
    }
  }
  // The loop has no early return, so the hit areas set above are cleared on acceptance and
  // cancellation alike.
  road::NCON_SEL_CLEAR(hits);
  return result;
}

bool read_entry(int32_t line, road::KIGO_PARAM& e) {
  int32_t st = 0;
  // Zeroed before the read so that nothing of the caller's previous entry remains.
  e = road::KIGO_PARAM{};
  road::FKIGO_GET(line, e, st);
  return st == 0;
}

void defaults(const uint8_t* code, int32_t symbol, road::KIGO_PARAM& e) {
  e = road::KIGO_PARAM{};
  e.chr = ' ';
  int32_t st = 0;
  if (symbol != 0) road::PRM_DEF_ALLGET(code, e, st);
  // Set after the defaults are fetched, as that call is handed the whole entry. For symbol 0 the
  // result is a blank entry.
  e.no = static_cast<int16_t>(symbol);
}

}  // namespace

// Each part owns four consecutive patterns, and the sign of the part is ignored. Part numbers
// without an icon are closed up: in group 1, part 5 gives 49 and part 7 gives 53, as there is no
// 6.
int32_t PARTS_ICON_IDX_GET(int32_t group, int32_t part) {
  const int32_t p = std::abs(part);
  switch (group) {
    case 1:
      if (p >= 1 && p <= 5) return 33 + 4 * (p - 1);
      if (p >= 7 && p <= 22) return 33 + 4 * (p - 2);
      return 0;
    case 2:
      if (p >= 1 && p <= 9) return 173 + 4 * (p - 1);
      // Parts 21 to 25 and 41 to 45 reuse the icons of 1 to 5, so 21 gives 173 just as 1 does.
      if (p >= 21 && p <= 25) return 173 + 4 * (p - 21);
      if (p >= 41 && p <= 45) return 173 + 4 * (p - 41);
      return 0;
    case 4: {
      const auto base = [](int32_t q) -> int32_t {
        if (q >= 1 && q <= 7) return 117 + 4 * (q - 1);
        if (q >= 9 && q <= 15) return 117 + 4 * (q - 2);
        return 0;
      };
      if (p <= 15) return base(p);
      // The ranges from 21 and 41 fold back onto 1 to 15; 29 becomes 9 and gives 145. Parts 8, 28
      // and 48 have no icon.
      if (p >= 21 && p <= 35) return base(p - 20);
      if (p >= 41 && p <= 55) return base(p - 40);
      return 0;
    }
    case 99:
      if (p >= 19 && p <= 23) return 631 + 4 * (p - 19);
      return 0;
    default: return 0;
  }
}

namespace {

inline constexpr const char* kRoadPatterns = "A:NBXROADD.PAT";
// Road pattern numbers of the list icon and the two arrow icons the
// section list draws.
inline constexpr int32_t kListIcon = 601;
inline constexpr int32_t kArrowIcons = 603;

// The special-character codes of `count` (at most 4) patterns of a pattern
// file from `first` on; blanks when they are not all there.
std::string glyphs(const char* file, int32_t first, int32_t count) {
  TOKUJI_OPEN(qor::PStr(file).raw());
  char codes[8] = {};
  const int32_t n = TOKUJI_SET(first, codes, count);
  TOKUJI_CLOSE();
  // Each code is two bytes, so both outcomes have the same length and the caller's layout holds.
  return n == count ? std::string(codes, size_t(2 * count)) : std::string(size_t(2 * count), ' ');
}

}  // namespace

std::string GAIJI_SET(int32_t group, int32_t part) {
  const int32_t first = PARTS_ICON_IDX_GET(group, part);
  if (first == 0) return std::string(8, ' ');
  return glyphs(group == 99 ? kRoadPatterns : "A:EPRTICON.PAT", first, 4);
}

std::string header_icon() { return glyphs(kRoadPatterns, kListIcon, 1); }

// The single list icon is padded to 4 bytes, so the arrow icons always begin at byte 4.
std::string list_icons() { return padded(header_icon(), 4) + glyphs(kRoadPatterns, kArrowIcons, 2); }

void PARAM_GET(int32_t line, int32_t& symbol, int32_t& status) {
  road::KIGO_PARAM e{};
  status = 0;
  road::FKIGO_GET(line, e, status);
  symbol = status == 0 ? e.no : 0;
}

void PARAM_PUT(int32_t line, int32_t symbol) {
  road::KIGO_PARAM e{};
  // Read first so that changing the number keeps the other parameters of an existing entry.
  read_entry(line, e);
  e.no = static_cast<int16_t>(symbol);
  int32_t st = 0;
  road::FKIGO_PUT(line, e, st);
}

void PARAM_INP(bool skip_window, int32_t line, int32_t symbol, int32_t& result) {
  uint8_t code[8] = {};
  road::KIGO_CODE_SRC(symbol, code);
  const bool known = symbol != 0 && code[0] != 0;
  road::KIGO_PARAM e{};
  int32_t st = 0;
  if (known && !skip_window) {
    uint8_t kind = 0;
    road::PRM_DEF_CGET(code, kind);
    // Sizes entered earlier are offered again only if the line still has the same symbol; a
    // different symbol starts from its own defaults.
    if (!read_entry(line, e) || e.no != symbol) defaults(code, symbol, e);
    const Form form = form_of(kind);
    if (form.rows == 0) {
      result = 0;
      return;
    }
    const std::string icon = GAIJI_SET(e.group, e.part);
    road::DSP2OPEN(20, form.rows);
    road::DISP_TITLE(qor::PStr("パラメータ").raw());
    for (size_t i = 0; i < form.texts.size(); ++i)
      road::OCTCDISP(1, static_cast<int32_t>(i), 0, qor::PStr(form.texts[i]).raw());
    road::OCTCDISP(1, form.rows - 1, 0, qor::PStr("確認：").raw());
    // The four icon characters form a two by two tile: 4 bytes at column 16 on each of two rows,
    // just filling the window's width of 20.
    road::OCTCDISP(5, 0, 16, qor::PStr(icon.substr(0, 4)).raw());
    road::OCTCDISP(5, 1, 16, qor::PStr(icon.substr(4, 4)).raw());
    for (const Field& f : form.fields) show(e, f);
    result = run_form(form, e);
    // The form edits a local copy, so cancelling leaves the stored entry as it was.
    if (result == 0) {
      e.no = static_cast<int16_t>(symbol);
      road::FKIGO_PUT(line, e, st);
    }
    road::DSP2CLOSE();
    return;
  }
  if (symbol == 0 || known) {
    // Symbol 0 takes the defaults even when the stored number is already 0, which wipes sizes left
    // from before.
    if (!read_entry(line, e) || e.no != symbol || symbol == 0) defaults(code, symbol, e);
    e.no = static_cast<int16_t>(symbol);
    road::FKIGO_PUT(line, e, st);
    result = 0;
    return;
  }
  // Reached only for a nonzero number without a code; the line's entry is not touched.
  BUZZER(&road::program_ccb());
  road::ERRDISP(qor::PStr("指示された記号Ｎｏはありません。").raw());
  result = 2;
}

}  // namespace xslevinp
