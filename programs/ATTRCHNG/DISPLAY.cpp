// The screens of the attribute change: their texts and colours, the glyphs
// they use, their hit boxes and popup items, the check column.
#include "display.h"

#include <array>
#include <cstring>
#include <string>

#include "cmdtmpl/consrv.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4tokuji/y4tokuji.h"

namespace attrchng {

// -1 while no screen is up. SCREEN_SHOW uses it to find the hit boxes it must put to sleep before
// waking those of the next screen.
int32_t last_screen = -1;
// Flag i belongs to the check in row i - 1, so the CHECK_ functions work with 1 to 7 and leave
// slot 0 alone.
bool check_flag[8] = {};
// Number of check rows of the screen shown last, set by SCREEN_SHOW; it bounds the loops over
// check_flag.
int32_t check_count = 0;

namespace {

// High byte first: 0xF089 becomes the bytes F0 89. Each code fills two columns.
std::string dbcs(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Counts bytes and never cuts: a text already longer than width comes back unchanged.
std::string pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

const std::string kLengthMark = dbcs(0xF089);  // after a length field

// Each glyph covers two columns, so width 34 gives 17 glyphs; an odd width ends in one blank.
std::string separator(int32_t width) {
  std::string s;
  for (int32_t i = 0; i + 1 < width; i += 2) s += dbcs(0xF262);
  return pad(s, width);
}

// The element row: its label, 0xF344 and "：".
std::string element_row(const std::string& label, int32_t width) {
  return pad(label + dbcs(0xF344) + "：", width);
}

// Marks 1 to 15 (the glyph codes of the mark screen).
constexpr uint16_t kMarkCodes[16] = {0,      0xF04B, 0x819B, 0xF044, 0xF045, 0xF046,
                                     0xF047, 0xF04C, 0xF042, 0xF043, 0xF048, 0xF04D,
                                     0xF04E, 0xF049, 0xF04A, 0xF04F};

// The three rows of the mark grid: for mark i the number right-aligned
// before a colon at column ((i - 1) mod 5) x 6 + 4, then its glyph.
std::string mark_grid_row(int32_t first) {
  std::string row(32, ' ');
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t i = first + k;
    // Mark 12 is k = 1 in the row that starts at 11: its cell begins at column 6, "12" stands at 8
    // and 9, the colon at 10 and the glyph at 11 and 12. Each replacement keeps the length, so the
    // row stays 32 bytes long.
    const int32_t at = k * 6;
    const std::string number = std::to_string(i);
    row.replace(at + 4 - number.size(), number.size(), number);
    row[at + 4] = ':';
    row.replace(at + 5, 2, dbcs(kMarkCodes[i]));
  }
  return row;
}

// The colour string holds one digit per column of the text.
struct RowSpec {
  std::string text;
  std::string colour;  // empty: all 1s
};

// The height must equal the number of rows passed, because SCREEN_SHOW walks d.height rows and
// nothing here compares the two.
ScreenDef make(const char* title, int32_t width, int32_t height,
               std::initializer_list<RowSpec> rows) {
  ScreenDef d;
  d.title = title;
  d.width = width;
  d.height = height;
  int32_t i = 0;
  for (const RowSpec& r : rows) {
    d.text[i] = pad(r.text, width);
    // A colour string that is given but too short is filled with blanks, not with 1s.
    d.colour[i] = r.colour.empty() ? std::string(width, '1') : pad(r.colour, width);
    ++i;
  }
  return d;
}

RowSpec sep(int32_t width) { return {separator(width), std::string(width, '4')}; }
RowSpec elem(const char* label, int32_t width, const char* colour = "") {
  return {element_row(label, width), colour};
}

// The array index is the screen number that groups, checks_of, create_hit_boxes and set_popup also
// go by. Slot 9 gets no texts. Columns and rows here are repeated as plain numbers in
// create_hit_boxes, so a field moved here must be moved there too.
std::array<ScreenDef, 13> build_screens() {
  std::array<ScreenDef, 13> s;
  s[0] = make("属性変更", 12, 7,
              {{"属性種別[ ] ", "111111111211"},
               {dbcs(0x86DD) + "線種", "115555111111"},
               {dbcs(0x86DE) + "字種", "115555111111"},
               {dbcs(0x86DF) + "マーク", "115555551111"},
               {dbcs(0x86E0) + "シンボル", "115555555511"},
               {dbcs(0x86E1) + "矢印", "115555111111"},
               {dbcs(0x86E2) + "ペイント", "115555555511"}});
  s[1] = make("線種変更", 34, 4,
              {{"線種 [ ]", "1111112111115555551222222222222221"},
               {"間隔 L1[     ]L2[     ]L3[     ]" + kLengthMark,
                "1111111122222111122222111122222111"},
               sep(34),
               elem("線", 34)});
  s[2] = make("字種変更", 30, 9,
              {{"  標準ﾌｫﾝﾄ[   ] [            ]", "335555555512221115555555555551"},
               {"  記入方法[ ]", "331111111112111115555551111111"},
               {"  記入方向[ ]", "331111111112111115555551111111"},
               {"  斜体    [ ]        ／", "331111111112111115555115555111"},
               {"  文字高さ[     ]" + kLengthMark, "331111111112222211111111111111"},
               {"  縦横比  [    ]", "331111111112222111111111111111"},
               {"  文字間隔[      ]" + kLengthMark, "331111111112222221111111111111"},
               sep(30),
               elem("文字", 30)});
  s[3] = make("マーク変更", 32, 7,
              {{"  サイズ[    ]" + kLengthMark, "33111111122221111111111111111111"},
               {"  マーク[  ]", "33111111122111111111111111115555"},
               {mark_grid_row(1), "11111551111551111551111551111551"},
               {mark_grid_row(6), "11111551111551111551111551111551"},
               {mark_grid_row(11), "11111551111551111551111551111551"},
               sep(32),
               elem("マーク", 32)});
  s[4] = make("シンボル変更", 18, 4,
              {{"  シンボル[    ]  ", "331111111112222111"},
               {"  サイズ[      ]" + kLengthMark, "331111111222222111"},
               sep(18),
               elem("要素", 18, "111111112222222222")});
  s[5] = make("矢印変更", 18, 5,
              {{"  矢印種別[  ]    ", "331111111112215555"},
               {"  サイズ[    ]" + kLengthMark, "331111111222211111"},
               {"  向き[内／外]    ", "331111155115511111"},
               sep(18),
               elem("矢印", 18)});
  // Screen 5 with two more check rows, which push the separator and the element row down from rows
  // 3 and 4 to rows 5 and 6.
  s[12] = make("矢印変更", 18, 7,
               {{"  矢印種別[  ]    ", "331111111112215555"},
                {"  サイズ[    ]" + kLengthMark, "331111111222211111"},
                {"  向き[内／外]    ", "331111155115511111"},
                {"  始点側に適用    ", "331111111111111111"},
                {"  終点側に適用    ", "331111111111111111"},
                sep(18),
                elem("矢印", 18)});
  // The special-line screen keeps the separator and element row of the
  // line screen (34 columns) in its 32-column window.
  s[7] = make("特殊線変更", 32, 4,
              {{"線種 [    ]", "11111122221155555511111111111111"},
               {"     (                )", "11111122222222222222221111111111"},
               {separator(34), std::string(34, '4')},
               {element_row("線", 34), std::string(34, '1')}});
  s[6] = make(" ﾍﾟｲﾝﾄ変更", 14, 4,
              {{"  タイプ[   ] ", "33111111122211"},
               {"  カラー[   ] ", "33111111122211"},
               sep(14),
               elem("ペイント", 14)});
  // Shared by the interval rows of screens 8 and 11: five digits starting at column 8, repeated
  // every 9 columns.
  const std::string wide_l = "1111111122222111122222111122222111122222111122222111";
  s[8] = make("線種変更", 52, 6,
              {{"線種 [ ]", "1111112111115555551222222222222222222222222222222221"},
               {"間隔数[  ]", "1111111221111111111111111111111111111111111111111111"},
               {"間隔L 1[     ] 2[     ] 3[     ] 4[     ] 5[     ]" + kLengthMark, wide_l},
               {"      6[     ] 7[     ] 8[     ] 9[     ]10[     ]" + kLengthMark, wide_l},
               sep(52),
               elem("線", 52)});
  s[10] = make("線種変更", 34, 5,
               {{"名称 (                           )", "1111112222222222222222222222222221"},
                {"線種 ( )", "1111112111112222221222222222222221"},
                {"間隔 L1(     )L2(     )L3(     )" + kLengthMark,
                 "1111111122222111122222111122222111"},
                sep(34),
                elem("線", 34)});
  // Padding to 51 before adding the bracket puts it in the last of the 52 columns.
  std::string name11 = pad("名称 (", 51) + ")";
  s[11] = make("線種変更", 52, 7,
               {{name11, "1111112222222222222222222222222222222222222222222221"},
                {"線種 ( )", "1111112111112222221222222222222222222222222222222221"},
                {"間隔数(  )", "1111111221111111111111111111111111111111111111111111"},
                {"間隔L 1(     ) 2(     ) 3(     ) 4(     ) 5(     )" + kLengthMark, wide_l},
                {"      6(     ) 7(     ) 8(     ) 9(     )10(     )" + kLengthMark, wide_l},
                sep(52),
                elem("線", 52)});
  return s;
}

// Built at the first call and shared from then on. build_screens reads kLengthMark, which is
// itself set up at program start, so a static initialiser in another file must not be the first
// caller.
const std::array<ScreenDef, 13>& screens() {
  static const std::array<ScreenDef, 13> s = build_screens();
  return s;
}

// Check rows per screen.
int32_t checks_of(int32_t n) {
  // The count must match the leading rows whose text starts with two blanks, since the check glyph
  // is written over columns 0 and 1.
  switch (n) {
    case 2: return 7;
    case 3: case 4: case 6: return 2;
    case 5: return 3;
    case 12: return 5;
    default: return 0;
  }
}

// The pattern sets each screen loads: (first pattern, count).
struct PatternSet {
  int32_t first;
  int32_t count;
};
constexpr PatternSet kArrowPatterns[] = {{401, 20}, {628, 16}};
constexpr PatternSet kOtherPatterns[] = {{337, 15}, {651, 3}, {644, 3}, {334, 3},
                                         {353, 9},  {377, 12}, {389, 6}, {647, 4},
                                         {301, 2},  {303, 2},  {451, 2}};

struct HitDef {
  int32_t row, column, width, code;
};

// One hit box group per screen, filled by create_hit_boxes; only valid after SCREEN_START.
std::array<int16_t, 13> groups{};

void add_hits(CCB* ccb, int32_t n, std::initializer_list<HitDef> hits) {
  for (const HitDef& h : hits) HIT_ANY(ccb, groups[n], h.row, h.column, 1, h.width, h.code);
}

// The code drops by one per row: row 0 answers kCodeCheckRow0, row 2 answers kCodeCheckRow0 - 2.
// The box covers both columns of the check glyph.
void add_checks(CCB* ccb, int32_t n) {
  for (int32_t row = 0; row < checks_of(n); ++row)
    HIT_ANY(ccb, groups[n], row, 0, 1, 2, kCodeCheckRow0 - row);
}

void create_hit_boxes(CCB* ccb) {
  for (auto& g : groups) GET_HITBOX_ID(ccb, &g);
  // Rows 1 to 6 of the menu are the six kinds; row 3, for instance, answers kCodeKindRow1 - 2.
  for (int32_t r = 1; r <= 6; ++r) add_hits(ccb, 0, {{r, 2, 8, kCodeKindRow1 - (r - 1)}});
  add_hits(ccb, 1, {{0, 6, 1, -609}, {0, 12, 6, -625}, {1, 8, 5, -615}, {1, 17, 5, -616},
                    {1, 26, 5, -617}, {3, 4, 3, kCodeElementRow}});
  add_hits(ccb, 2, {{0, 2, 8, -620}, {0, 11, 3, -621}, {1, 11, 1, -622}, {2, 11, 1, -623},
                    {3, 11, 1, -627}, {3, 17, 4, -822}, {3, 23, 4, -821}, {4, 11, 5, -610},
                    {5, 11, 4, -629}, {6, 11, 6, -628}, {0, 17, 12, -624}, {1, 17, 6, -625},
                    {2, 17, 6, -626}});
  add_checks(ccb, 2);
  add_hits(ccb, 2, {{8, 6, 3, kCodeElementRow}});
  add_hits(ccb, 3, {{0, 9, 4, -610}, {1, 9, 2, -609}, {1, 28, 4, -630}});
  // The boxes lie on the glyphs placed by mark_grid_row. Mark 8 gives row 7 / 5 + 2 = 3, column (7
  // mod 5) x 6 + 5 = 17 and code -638.
  for (int32_t i = 1; i <= 15; ++i)
    add_hits(ccb, 3, {{(i - 1) / 5 + 2, ((i - 1) % 5) * 6 + 5, 2, -630 - i}});
  add_checks(ccb, 3);
  add_hits(ccb, 3, {{6, 8, 3, kCodeElementRow}});
  add_hits(ccb, 4, {{0, 11, 4, -609}, {1, 9, 6, -610}});
  add_checks(ccb, 4);
  add_hits(ccb, 4, {{3, 6, 3, kCodeElementRow}});
  // The first three rows of both arrow screens are alike, so they share these boxes; only the
  // check count and the element row differ.
  for (int32_t n : {5, 12}) {
    add_hits(ccb, n, {{0, 11, 2, -609}, {0, 14, 4, -647}, {1, 9, 4, -610}, {2, 7, 2, -648},
                      {2, 11, 2, -649}});
    add_checks(ccb, n);
    add_hits(ccb, n, {{n == 5 ? 4 : 6, 6, 3, kCodeElementRow}});
  }
  add_hits(ccb, 7, {{0, 6, 4, -609}, {0, 12, 6, -625}, {3, 4, 3, kCodeElementRow}});
  add_hits(ccb, 6, {{0, 9, 3, -802}, {1, 9, 3, -803}});
  add_checks(ccb, 6);
  add_hits(ccb, 6, {{3, 12, 3, kCodeElementRow}});
  add_hits(ccb, 8, {{0, 6, 1, -609}, {0, 12, 6, -625}, {1, 7, 2, -627}});
  // Ten intervals in two rows of five: row 2 answers -615 to -619 and row 3 -620 to -624, at
  // columns 8, 17, 26, 35 and 44.
  for (int32_t i = 0; i < 5; ++i) {
    add_hits(ccb, 8, {{2, 8 + 9 * i, 5, -615 - i}});
    add_hits(ccb, 8, {{3, 8 + 9 * i, 5, -620 - i}});
  }
  add_hits(ccb, 8, {{5, 4, 3, kCodeElementRow}});
}

void pop(CCB* ccb, const char* text, int32_t code) {
  qor::PStr t(text);
  SET_POP(ccb, t.raw(), code);
}

// The first four items go into each menu built here; the switch adds those of the single screen.
// Screen 0 has no menu, as SCREEN_SHOW skips this call for it.
void set_popup(CCB* ccb, int32_t n) {
  pop(ccb, "範囲指定", kCodeArea);
  pop(ccb, "次 候 補", kCodeNextCandidate);
  pop(ccb, "対象選択", kCodeTarget);
  pop(ccb, "ＳｔｅｐＵＮＤＯ", kCodeStepUndo);
  switch (n) {
    case 4: pop(ccb, "シンボルシート一覧", 3570); break;
    case 7: pop(ccb, "特殊線一覧", 3575); break;
    case 6: pop(ccb, "ペイントタイプ一覧", -701); break;
    case 5: pop(ccb, "拡張指定", -801); break;
    case 12: pop(ccb, "通常指定", -802); break;
    case 1:
      pop(ccb, "拡張線種", -750);
      pop(ccb, "線名称登録", -752);
      pop(ccb, "線名称参照", -753);
      break;
    case 8:
      pop(ccb, "線名称登録", -752);
      pop(ccb, "線名称参照", -753);
      break;
    case 2: pop(ccb, "縦書文字一括変更", -901); break;
    default: break;
  }
}

void load_glyphs(int32_t n) {
  qor::PStr file(kGaijiFile);
  TOKUJI_OPEN(file.raw());
  // Two bytes per pattern, so 40 bytes just hold the largest set, 20 patterns. A longer set in the
  // tables needs a larger buffer. The contents are not read afterwards.
  uint8_t codes[40];
  if (n == 5 || n == 12) {
    for (const PatternSet& p : kArrowPatterns) TOKUJI_SET(p.first, codes, p.count);
  } else {
    for (const PatternSet& p : kOtherPatterns) TOKUJI_SET(p.first, codes, p.count);
  }
  TOKUJI_CLOSE();
}

// The size the console window has now, kept so that SCREEN_SHOW resizes only when the next screen
// differs.
int32_t cur_width = 0;
int32_t cur_height = 0;

}  // namespace

// An unknown number gets an empty definition instead of an error. Both results are static, so the
// reference stays valid.
const ScreenDef& screen_def(int32_t n) {
  static const ScreenDef none;
  if (n < 0 || n > 12) return none;
  return screens()[n];
}

std::string check_glyph(bool on) { return on ? dbcs(0xF3A0) : dbcs(0x81A0); }

// The highlighted icons lie 14 codes above the plain ones: kind 3 is 0x86DF plain and 0x86ED
// highlighted. Other kinds give two blanks, which take up the same columns.
std::string kind_icon(int32_t kind, bool highlighted) {
  if (kind < 1 || kind > 6) return "  ";
  return dbcs(static_cast<uint16_t>((highlighted ? 0x86EB : 0x86DD) + kind - 1));
}

std::string mark_glyph(int32_t mark) {
  if (mark < 1 || mark > 15) return "  ";
  return dbcs(kMarkCodes[mark]);
}

// Returns two bytes per pattern, with blanks wherever TOKUJI_SET writes nothing. The count must
// not be negative, as it is turned into an unsigned size.
std::string pattern_glyphs(int32_t first, int32_t count) {
  std::string out(static_cast<size_t>(count) * 2, ' ');
  qor::PStr file(kGaijiFile);
  TOKUJI_OPEN(file.raw());
  TOKUJI_SET(first, out.data(), count);
  TOKUJI_CLOSE();
  return out;
}

int32_t screen_group(int32_t n) { return n >= 0 && n <= 12 ? groups[n] : -1; }

}  // namespace attrchng

using namespace attrchng;

extern "C" {

// Must run before SCREEN_SHOW, because the hit box groups are made here. The three opening sizes
// are those of screens 2, 4 and 0, so showing the matching screen first needs no resize.
void SCREEN_START(CMCB* cmcb, int32_t part_no) {
  cur_width = part_no == 2 ? 30 : part_no == 4 ? 18 : 12;
  cur_height = part_no == 2 ? 9 : part_no == 4 ? 4 : 7;
  CON_OPEN(&cmcb->ccb, cur_width, cur_height);
  create_hit_boxes(&cmcb->ccb);
  last_screen = -1;
  check_count = 0;
  for (bool& f : check_flag) f = false;
}

// Resetting last_screen keeps a later SCREEN_SHOW from putting a group to sleep that was killed
// here.
void SCREEN_END(CMCB* cmcb) {
  HIT_BOX_ALLKILL(&cmcb->ccb);
  CON_CLOSE(&cmcb->ccb);
  last_screen = -1;
}

void SCREEN_SHOW(CMCB* cmcb, int32_t n) {
  CCB* ccb = &cmcb->ccb;
  const ScreenDef& d = screen_def(n);
  // Leaves before anything is touched, so the current screen keeps its text, its menu and its hit
  // boxes.
  if (d.width == 0) return;
  load_glyphs(n);
  CON_SET_PICK_OP(ccb, 0);
  CON_SHIFT_READ_OP(ccb, 0);
  std::string text, colour;
  // Text and colours get the same line ends, so that each colour digit stays level with its
  // character when both are sent as one string.
  for (int32_t r = 0; r < d.height; ++r) {
    text += d.text[r] + "\r\n";
    colour += d.colour[r] + "\r\n";
  }
  qor::PStr title(d.title);
  DISP_TITLE(ccb, title.raw());
  // Without this the boxes of the previous screen would still answer at their old places.
  if (last_screen >= 0) {
    HIT_BOX_SLEEP(ccb, groups[last_screen]);
    if (last_screen == 2) HIT_BOX_SLEEP(ccb, groups[9]);
  }
  if (d.width != cur_width || d.height != cur_height) {
    CON_CLEAR(ccb);
    CHG_WINDSIZE(ccb, d.width, d.height);
    cur_width = d.width;
    cur_height = d.height;
  }
  CON_LOCATE(ccb, 0, 0);
  SET_CON_COLOR(ccb, static_cast<int32_t>(colour.size()), colour.data());
  DSP_STRING(ccb, static_cast<int32_t>(text.size()), text.data());
  CLR_POPUP_MENU(ccb);
  if (n != 0) set_popup(ccb, n);
  // Screens 10 and 11 are given no boxes in create_hit_boxes, so there is nothing to wake.
  if (n != 10 && n != 11) HIT_BOX_AWAKE(ccb, groups[n]);
  last_screen = n;
  // Only the count changes; the flags keep their values from the screen before. The rows were just
  // written with blanks in the check column, so CHECK_SHOW_ALL has to follow for the glyphs to
  // appear.
  check_count = checks_of(n);
}

void CHECK_SHOW_ALL(CMCB* cmcb) {
  for (int32_t i = 1; i <= check_count; ++i) show_at(cmcb, check_glyph(check_flag[i]), 0, i - 1);
}

// Sets the flag and draws it at once. The index is tested against 7, not against check_count, so
// the caller must pass a row that has a check on the current screen.
void CHECK_SET(CMCB* cmcb, int32_t index) {
  if (index < 1 || index > 7) return;
  check_flag[index] = true;
  show_at(cmcb, check_glyph(true), 0, index - 1);
}

void CHECK_TOGGLE(CMCB* cmcb, int32_t index) {
  if (index < 1 || index > 7) return;
  check_flag[index] = !check_flag[index];
  show_at(cmcb, check_glyph(check_flag[index]), 0, index - 1);
}

// Changes the rows of the current screen only and draws nothing; CHECK_SHOW_ALL brings the display
// up to date.
void CHECK_ALL(bool value) {
  for (int32_t i = 1; i <= check_count; ++i) check_flag[i] = value;
}

// Stores without drawing, unlike CHECK_SET, and ignores an index outside 1 to 7.
void CHECK_PUT(int32_t index, bool value) {
  if (index >= 1 && index <= 7) check_flag[index] = value;
}

bool CHECK_GET(int32_t index) { return index >= 1 && index <= 7 && check_flag[index]; }

bool ANY_FLAGGED(int32_t n) {
  // These two screens have no check column, so there is no flag to ask for. For the others the
  // loop goes by check_count, that is by the screen shown last, not by n.
  if (n == 1 || n == 7) return true;
  for (int32_t i = 1; i <= check_count; ++i)
    if (check_flag[i]) return true;
  return false;
}

}  // extern "C"
