// The string kind's services beside its screen: the extended font from the
// font dialog program, and the conversion of old vertical strings.
#include "atr_strg.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "attr_srv.h"
#include "attrchng.h"
#include "cmdtmpl/codes.h"
#include "display.h"
#include "fontsel.h"
#include "inp_srv.h"
#include "kind_keys.h"
#include "target.h"
#include "values.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4windca/y4windca.h"
#include "cmdtmpl/db_srv.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace attrchng {
namespace {

// Tolerance for comparing both angles in radians and ratios.
constexpr double kEps = 0.00001;
constexpr double kHalfPi = 1.5707963267948966;

// Walks character by character, so the second byte of a two-byte character cannot be mistaken for
// a blank. Both the one-byte and the two-byte blank are dropped, and a lead byte standing alone at
// the end is kept as a single byte.
std::string without_blanks(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const size_t n = qor::is_lead(uint8_t(name[i])) && i + 1 < name.size() ? 2 : 1;
    const std::string_view ch = name.substr(i, n);
    if (ch != " " && ch != "　") out += ch;
    i += n;
  }
  return out;
}

// The three lines the dialog leaves: a number, the face name, the result.
struct HandOff {
  // Set last, once all three lines have been parsed; name and result mean something just when this
  // is true.
  bool read = false;
  std::string name;
  int result = -1;
};

// Any failure (path, missing line, number that does not parse) returns with `read` false.
HandOff read_hand_off(const std::string& suite_path) {
  HandOff h;
  const qor::HostPath hp = qor::host_path(suite_path);
  if (!hp.ok()) return h;
  std::ifstream in(hp.path, std::ios::binary);
  std::string l1, l2, l3;
  if (!in || !std::getline(in, l1) || !std::getline(in, l2) || !std::getline(in, l3)) return h;
  // The file is opened in binary mode, so the carriage return stays at the end of each line and
  // has to be removed by hand.
  for (std::string* l : {&l1, &l2, &l3})
    if (!l->empty() && l->back() == '\r') l->pop_back();
  int first = 0;
  if (std::sscanf(l1.c_str(), "%d", &first) != 1 || std::sscanf(l3.c_str(), "%d", &h.result) != 1) return h;
  h.name = l2.substr(0, qor::safe_cut(l2, 80));
  h.read = true;
  return h;
}

// The number of the font of this name, registered when the drawing has
// none; 0 when it cannot be had.
int16_t font_number(uint8_t* dbcb, std::string_view name) {
  // Room for 100 fonts. The loop tests that limit as well as the count, so a larger count does not
  // run past the table.
  std::vector<DBCAL_FONT_ENTRY> table(100);
  int16_t count = 0;
  DB_GETQORFONTTABLE(dbcb, 2, &count, table.data());
  for (int16_t i = 0; i < count && i < 100; ++i)
    if (qor::pstr_view(table[size_t(i)].name) == name) return table[size_t(i)].font;
  const std::string n(name);
  // The same text serves as short and as full name.
  return DB_PUTQORFONTINFOMATION(dbcb, n.c_str(), n.c_str());
}

// Accepts a quarter and three quarters of a turn in either sense: 1.5708, -1.5708 and 4.7124 all
// count as vertical.
bool vertical(double dir) {
  const double a = std::fabs(dir);
  return std::fabs(a - kHalfPi) <= kEps || std::fabs(a - 3 * kHalfPi) <= kEps;
}

}  // namespace

// Works in two passes: it first collects the ids of all strings, then rewrites the matching ones,
// so that no element is written while the database is being walked. Returns the number of strings
// rewritten.
int32_t vertical_font_convert(uint8_t* dbcb) {
  int16_t target[2] = {-1, -1};  // numbers of the "@" fonts, looked up once
  const char* const names[2] = {"@ＭＳ 明朝", "@ＭＳ ゴシック"};
  std::vector<int32_t> ids;
  DB_HEAD(dbcb);
  for (int32_t id = 0; DB_RTN(dbcb, &id) == 0; DB_SKP(dbcb)) {
    uint8_t kind[2] = {};
    // The first two bytes of an element hold its kind; 7 is a string.
    if (DB_GET(dbcb, kind, 2) == 0 && qor::ld_i16(kind) == 7) ids.push_back(id);
  }
  int32_t converted = 0;
  for (int32_t id : ids) {
    StoredString s;
    // Just fonts 100 and 101 qualify, because the font number less 100 is used as the index into
    // `names` and `target`.
    if (!stored_string_read(dbcb, id, &s) || (s.font != 100 && s.font != 101) || !vertical(s.dir())) continue;
    const int which = s.font - 100;
    // Looked up on the first string that needs it, so a drawing without such strings gets no new
    // font registered. A result of 0 is remembered, and the strings of that font are left alone.
    if (target[which] < 0) target[which] = font_number(dbcb, names[which]);
    if (target[which] <= 0) continue;
    s.font = target[which];
    s.dir() = 0.0;
    // Turning the string upright swaps its two extents. Size 4 with ratio 0.5 (product 2) becomes
    // size 2 with ratio 2 (product 4). A ratio of 1 needs no change, and one near zero cannot be
    // inverted.
    if (std::fabs(s.ratio - 1.0) > kEps && std::fabs(s.ratio) > kEps) {
      s.size *= s.ratio;
      s.ratio = 1.0 / s.ratio;
    }
    // Set once, before the first write, and not at all when nothing is converted.
    if (converted == 0) DATA_BASE_BREAK_POINT(dbcb);
    stored_string_write(dbcb, id, s);
    ++converted;
  }
  return converted;
}

}  // namespace attrchng

extern "C" {

// Runs the font dialog as a separate program and exchanges data with it through a file. True means
// the dialog ended with result 0, not that a font was delivered: `font` stays untouched when the
// name is empty or one of the two standard faces, or when registering fails. Callers must preset
// it.
bool EXT_FONT_DIALOG(CMCB* cmcb, int32_t* font) {
  const std::string hand_off = qor::dirs::folder(1) + attrchng::kFontHandOff;
  const std::string program = qor::dirs::folder(43) + attrchng::kFontDialogProgram;
  {
    // The enclosing block ends the stream's life, which flushes and closes the file before the
    // dialog program starts.
    const qor::HostPath hp = qor::host_path(hand_off);
    if (!hp.ok()) return false;
    std::ofstream out(hp.path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "     0\r\n\r\n     0\r\n";
    if (!out) return false;
  }
  // The dialog is waited for: its answer is in the file only once it ends.
  const std::string exe = nubex::program_path(program);
  // If the program is not found or cannot be run, the default record stands in, and the function
  // returns false.
  const attrchng::HandOff h =
      exe.empty() || qor::proc::run({exe, hand_off, hand_off}) < 0 ? attrchng::HandOff{} : attrchng::read_hand_off(hand_off);
  if (h.read && h.result == 0 && !h.name.empty() && h.name != "ＭＳ ゴシック" && h.name != "ＭＳ 明朝") {
    // The short name is the face name without blanks, cut to 12 bytes; the full name is registered
    // beside it.
    std::string short_name = attrchng::without_blanks(h.name);
    short_name.resize(qor::safe_cut(short_name, 12));
    const int16_t n = DB_PUTQORFONTINFOMATION(cmcb->dbcb, short_name.c_str(), h.name.c_str());
    if (n > 0 && font) *font = n;
  }
  qor::PStr path(hand_off);
  // The file has been read by now, so it is removed whatever the dialog answered.
  FILEDEL(path.raw());
  return h.read && h.result == 0;
}

void VERTICAL_FONT_CONVERT(uint8_t* dbcb) {
  const int32_t n = attrchng::vertical_font_convert(dbcb);
  const std::string text = n == 0 ? std::string("対象文字列はありませんでした")
                                  : std::to_string(n) + "個の文字列を変換しました";
  qor::PStr message(text);
  ERRWND2(message.raw());
}

}  // extern "C"

// ------------------------------------------------------------ the screen
namespace {

using namespace attrchng;

constexpr int32_t kColumn = 11;
// Fields 0 to 6 have no names: each is the screen row of its input, and the check box of a row is
// the row plus one. The element field follows directly after them.
constexpr int32_t kFieldElement = 7, kFieldEnd = 8;
constexpr int32_t kNoFont = 10;  // the extended font taken when the mode's is not usable
constexpr const char* kVerticalMessage =
    "ＭＳ明朝、ＭＳゴシックを使用した縦書き文字を"
    "@ＭＳ明朝、@ＭＳゴシックフォントに変更します。"
    "※この機能はVer1.2の表示機能変更に伴い、以前"
    "　に作成した縦書き文字を変換する為の機能です。";

// The standard and the extended font are held side by side and font_kind says which one is in
// force, so switching between them loses neither.
struct StringScreen {
  int32_t font_kind = 0;  // 0 standard, 1 extended
  int32_t font = 0, ex_font = kNoFont;
  int32_t method = 0, direction = 0, italic = 0;
  double size = 1.0, ratio = 1.0, spacing = 0.0;
};
StringScreen g_str;

int32_t usable_ex_font(uint8_t* dbcb, int32_t font) { return DB_QORFONTUSEOK(dbcb, 1, int16_t(font)) ? font : kNoFont; }

void read_current(CMCB* cmcb, int32_t pid) {
  uint8_t* dbcb = cmcb->dbcb;
  StringScreen& v = g_str;
  StoredString s;
  // The method comes from the mode even when a string was picked.
  GET_MODE_CMETHOD(dbcb, &v.method);
  if (pid >= 0 && stored_string_read(dbcb, pid, &s)) {
    // The string's font goes into the slot it is usable for. The other slot is filled from the
    // mode, so that the switch button has something to show.
    if (DB_QORFONTUSEOK(dbcb, 0, s.font)) {
      v.font = s.font, v.font_kind = 0;
      GET_MODE_EXFONT(dbcb, &v.ex_font);
      v.ex_font = usable_ex_font(dbcb, v.ex_font);
    } else {
      v.ex_font = s.font, v.font_kind = 1;
      GET_MODE_FONT(dbcb, &v.font);
    }
    v.size = s.size;
    const double dir = s.dir();
    // Just 0 and a positive quarter turn have a direction value. A string at another angle, such
    // as 0.3, takes the direction of the mode.
    if (s.kind == 7 && std::fabs(dir) <= kEps)
      v.direction = 0;
    else if (s.kind == 7 && std::fabs(dir - kHalfPi) <= kEps)
      v.direction = 1;
    else
      GET_MODE_CDIREC(dbcb, &v.direction);
    // The stored slant is a number, but the screen knows just upright or italic; any slant above
    // the tolerance counts as italic.
    v.ratio = s.ratio, v.italic = s.slant > 1e-5 ? 1 : 0, v.spacing = s.spacing;
    CHECK_ALL(false);
    return;
  }
  GET_MODE_FONT(dbcb, &v.font);
  v.font_kind = GET_MODE_EXFONT_OK(dbcb) ? 1 : 0;
  GET_MODE_EXFONT(dbcb, &v.ex_font);
  // A font number the drawing cannot use is replaced by kNoFont before it is shown or applied.
  v.ex_font = usable_ex_font(dbcb, v.ex_font);
  GET_MODE_CDIREC(dbcb, &v.direction);
  GET_MODE_CHIGHT(dbcb, &v.size);
  GET_MODE_ITALIC(dbcb, &v.italic);
  GET_MODE_RATIO(dbcb, &v.ratio);
  // The spacing is not taken from the mode and STRING_MODE_SAVE does not store it, so it starts at
  // 0 each time.
  v.spacing = 0.0;
  CHECK_ALL(true);
}

int32_t current_font() { return g_str.font_kind == 1 ? g_str.ex_font : g_str.font; }

void show(CMCB* cmcb) {
  const StringScreen& v = g_str;
  show_at(cmcb, v.font_kind == 1 ? "拡張ﾌｫﾝﾄ" : "標準ﾌｫﾝﾄ", 2, 0);
  DSP_VALUE_I(cmcb, current_font(), 3, kColumn, 0);
  uint8_t kind = 0;
  char short_name[19] = {}, name[81] = {};
  DB_GETQORFONTINFOMATION(cmcb->dbcb, int16_t(current_font()), &kind, short_name, name);
  std::string shown(short_name);
  shown.resize(qor::safe_cut(shown, 12));
  // Padded to the full 12 columns so that a short name wipes out a longer one shown before.
  shown.resize(12, ' ');
  show_at(cmcb, shown, 17, 0);
  DSP_VALUE_I(cmcb, v.method, 1, kColumn, 1);
  DSP_VALUE_I(cmcb, v.direction, 1, kColumn, 2);
  DSP_VALUE_I(cmcb, v.italic, 1, kColumn, 3);
  // The samples: three glyphs of the method and of the direction, the
  // upright and the italic sample with the current one reversed.
  if (v.method >= 0 && v.method <= 3) show_at(cmcb, pattern_glyphs(377 + 3 * v.method, 3), 17, 1);
  // The range test keeps the pattern number inside the samples: direction 1 starts at 392.
  if (v.direction >= 0 && v.direction <= 1) show_at(cmcb, pattern_glyphs(389 + 3 * v.direction, 3), 17, 2);
  show_at(cmcb, pattern_glyphs(647, 2), 17, 3);
  show_at(cmcb, pattern_glyphs(649, 2), 23, 3);
  CON_ATTR_COLOR(&cmcb->ccb, 3, 17, 3, 20, v.italic == 1 ? 0 : 2);
  CON_ATTR_COLOR(&cmcb->ccb, 3, 23, 3, 26, v.italic == 1 ? 2 : 0);
  DSP_VALUE_R(cmcb, v.size, 3, 2, kColumn, 4);
  DSP_VALUE_R(cmcb, v.ratio, 2, 2, kColumn, 5);
  DSP_VALUE_R(cmcb, v.spacing, 3, 3, kColumn, 6);
}

void apply(CMCB* cmcb) {
  StringValues v;
  v.font = current_font();
  v.alignment = g_str.method;  // the writing method is the alignment
  v.direction = g_str.direction;
  v.size = g_str.size;
  v.spacing = g_str.spacing;
  v.italic = g_str.italic == 1;
  v.ratio = g_str.ratio;
  apply_string(cmcb->dbcb, picked_targets(), checked_items(), v);
  PRMID_BUFF_INIT();
}

// The field of row `row`; picks in the italic and ratio fields take the
// picked string's values.
void field_input(CMCB* cmcb, int32_t row, int32_t* code) {
  StringScreen& v = g_str;
  int32_t pid = -1;
  StoredString s;
  switch (row) {
    case 0: {
      // The input gets a copy of the font in force, which is then stored back into the same slot.
      // The other font is not affected.
      int32_t font = current_font();
      INP_STFN(cmcb, 0, kColumn, v.font_kind, &font, code);
      (v.font_kind == 1 ? v.ex_font : v.font) = font;
      break;
    }
    case 1: INT_INPUT(cmcb, &v.method, 1, kColumn, 1, 0, 3, 3, code); break;
    case 2: INP_STDR(cmcb, 2, kColumn, &v.direction, code); break;
    case 3:
      INT_INPUT_PICK(cmcb, &v.italic, 1, kColumn, 3, 0, 1, 2, kinds_of({7}), &pid, code);
      // If the picked string cannot be read the code stays kPick and the value is unchanged;
      // otherwise the pick is passed on as Enter.
      if (*code == cmdtmpl::kPick && stored_string_read(cmcb->dbcb, pid, &s)) {
        v.italic = s.slant > 1e-5 ? 1 : 0;
        *code = cmdtmpl::kEnter;
      }
      break;
    case 4: INP_STSZ(cmcb, 4, kColumn, &v.size, code); break;
    case 5:
      REAL_INPUT_PICK(cmcb, &v.ratio, 2, 2, kColumn, 5, kRealPositive, 2, kinds_of({7}), &pid, code);
      if (*code == cmdtmpl::kPick && stored_string_read(cmcb->dbcb, pid, &s)) {
        v.ratio = s.ratio;
        *code = cmdtmpl::kEnter;
      }
      break;
    case 6: INP_SPC(cmcb, 6, kColumn, &v.spacing, code); break;
    default: break;
  }
}

}  // namespace

extern "C" {

void STRING_CHANGE(CMCB* cmcb, int32_t pid) {
  read_current(cmcb, pid);
  SCREEN_SHOW(cmcb, kKindString);
  show(cmcb);
  PRMID_BUFF_INIT();
  // Enter has no case in the switch below. It goes to common_kind_key, which has callbacks for
  // applying the values and for redrawing them.
  const KindKeys keys{kFieldElement, STRING_MODE_SAVE, [&] { apply(cmcb); }, [&] { show(cmcb); }};
  int32_t cursor = kFieldElement;
  while (cursor != kFieldEnd) {
    CHECK_SHOW_ALL(cmcb);
    int32_t code = cmdtmpl::kCancel;
    if (cursor == kFieldElement)
      TARGET_INPUT(cmcb, kTargetString, 8, 8, &code);
    else
      field_input(cmcb, cursor, &code);
    switch (code) {
      case -621: cursor = 0; break;
      case -622: cursor = 1; break;
      case -623: cursor = 2; break;
      case -627: cursor = 3; break;
      case -610: cursor = 4; break;
      case -629: cursor = 5; break;
      case -628: cursor = 6; break;
      case -620:
        // Flips between 0 and 1; each kind comes back with the font it had.
        g_str.font_kind = 1 - g_str.font_kind;
        show(cmcb);
        break;
      case -625:
        g_str.method = (g_str.method + 1) % 4;
        CHECK_SET(cmcb, 2);
        // If the method field itself is being typed in, it is left, since its value has just
        // changed underneath; other fields keep the cursor.
        if (cursor == 1) cursor = kFieldElement;
        show(cmcb);
        break;
      case -626:
        g_str.direction = (g_str.direction + 1) % 2;
        CHECK_SET(cmcb, 3);
        if (cursor == 2) cursor = kFieldElement;
        show(cmcb);
        break;
      case -821:
      case -822:
        g_str.italic = code == -821 ? 1 : 0;
        show(cmcb);
        break;
      case -624: {
        // The result starts at a non-zero value, so the selection counts just when FONT_SELECT
        // sets it to 0.
        int32_t font = current_font(), result = 7;
        uint8_t name[256] = {};
        FONT_SELECT(&result, name, &font, g_str.font_kind, cmcb->dbcb);
        if (result == 0) {
          (g_str.font_kind == 1 ? g_str.ex_font : g_str.font) = font;
          CHECK_SET(cmcb, 1);
          if (cursor == 0) cursor = kFieldElement;
          show(cmcb);
        }
        break;
      }
      case -823: {
        POPUP_OFF(&cmcb->ccb);
        // Preset with the current extended font, because the dialog can report success without
        // writing a number.
        int32_t font = g_str.ex_font;
        if (EXT_FONT_DIALOG(cmcb, &font)) {
          g_str.ex_font = font;
          g_str.font_kind = 1;
          show(cmcb);
        }
        break;
      }
      case -901: {
        POPUP_OFF(&cmcb->ccb);
        const qor::PStr message(kVerticalMessage);
        // The explanation is shown first, and the conversion runs just when the message window
        // returns true.
        if (ERRWND2(message.raw())) VERTICAL_FONT_CONVERT(cmcb->dbcb);
        break;
      }
      default:
        if (common_kind_key(cmcb, code, keys, &cursor)) break;
        // Seven checks, one for each of the rows 0 to 6.
        if (code <= kCodeCheckRow0 && code > kCodeCheckRow0 - 7) CHECK_TOGGLE(cmcb, kCodeCheckRow0 - code + 1);
        break;
    }
  }
}

void STRING_MODE_SAVE(CMCB* cmcb) {
  uint8_t* dbcb = cmcb->dbcb;
  uint8_t kind = 0;
  char short_name[19] = {}, name[81] = {};
  PUT_MODE_CHIGHT(dbcb, g_str.size);
  // A font is stored just when its information can be read; otherwise the mode keeps the one it
  // had. The extended font below is treated alike, and both are stored whichever kind is in force.
  if (DB_GETQORFONTINFOMATION(dbcb, int16_t(g_str.font), &kind, short_name, name) == 1)
    PUT_MODE_FONT(dbcb, g_str.font);
  PUT_MODE_EXFONT_OK(dbcb, g_str.font_kind == 1);
  if (DB_GETQORFONTINFOMATION(dbcb, int16_t(g_str.ex_font), &kind, short_name, name) == 1)
    PUT_MODE_EXFONT(dbcb, g_str.ex_font);
  PUT_MODE_CMETHOD(dbcb, g_str.method);
  PUT_MODE_CDIREC(dbcb, g_str.direction);
  PUT_MODE_ITALIC(dbcb, g_str.italic);
  PUT_MODE_RATIO(dbcb, g_str.ratio);
  uint8_t window[40] = {};
  MODE_DSP_REFRESH(window);
}

}  // extern "C"
