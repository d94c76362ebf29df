// DXFJKN: the DXF condition screens of the standard build. The input screen
// sets the paper, the scale and the coordinate mode of one DXF reading, the
// output screen the coordinate mode of one DXF writing; from either the
// user may go on to the full conditions of the condition programs.
#include "dxf/dxfjkn.h"

#include <string>
#include <string_view>

#include "core/con_srv.h"
#include "core/entry.h"
#include "core/paper.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"
#include "y4tokuji/y4tokuji.h"

namespace cnvrtr {

namespace {

// The console window of the screen that runs.
CCB CCB_;
// True from CON_OPEN until DXFCONVERTJOKENSETFINISH, which closes the window only while this is
// set.
bool CCB_USE = false;

// Fields of the input screen (ORDER).
enum : int32_t {
  // act() steps through the fields with ++ and --, so the numbers are also the order in which the
  // cursor visits them.
  INP_SIZENO = 0,
  INP_FREEH = 1,
  INP_FREEW = 2,
  INP_DIRNO = 3,
  INP_SCALE = 4,
  INP_CHECK = 5,
  QUIT = 6,
};
// Fields of the output screen.
enum : int32_t { OUT_CHECK = 0, OUT_QUIT = 1 };

// Function codes of the console input.
constexpr int32_t NON_Function = 0, UP_ARROW = 1, LEFT_ARROW = 2, DOWN_ARROW = 3, RIGHT_ARROW = 4,
                  ENTER = 5, CANCEL = 7, EDIT_END = 8;

// Hit boxes of the input screen.
constexpr int32_t HIT_SIZENO = -901, HIT_FREEH = -902, HIT_FREEW = -903;
// The distance from HIT_FREE is the paper kind itself: -1012 gives 12 and -1099 gives 99, the
// numbers shown on the screen.
constexpr int32_t HIT_FREE = -1000, HIT_A0 = -1001, HIT_B5 = -1012, HIT_AUTOSZ = -1099;
constexpr int32_t HIT_DIR = -2000, HIT_DIRH = -2001, HIT_DIRW = -2002;
constexpr int32_t HIT_SCLMD = -3000, HIT_SCALE = -3001, HIT_AUTO = -3002;
// The distance from HIT_PAPER is the coordinate mode: 0 for the first, 1 for the second.
constexpr int32_t HIT_PAPER = -4000, HIT_ENTTY = -4001;
constexpr int32_t HIT_CHECK = -9000, HIT_MODE = -9001;
// Hit boxes of the output screen.
constexpr int32_t HIT_OUT_PAPER = -901, HIT_OUT_ENTTY = -902, HIT_OUT_MODE = -903;

constexpr int32_t kInColumns = 36, kInLines = 11;
constexpr int32_t kOutColumns = 22, kOutLines = 3;

// Patterns of "CADGAIJI.PAT": the mode mark and the marks of the two scale
// display modes.
constexpr int32_t kModePattern = 533, kScale1Pattern = 265, kScale2Pattern = 453;

// Fixed user-defined characters of the screens: the millimetre mark and
// the rule.
constexpr std::string_view kMillimetre = "\xF0\x89";
// Two bytes wide, so 18 of them fill the 36 columns of the input screen and 11 the 22 of the
// output screen.
constexpr std::string_view kRule = "\xF2\x62";

// Each mark is two bytes, blank until fetched, so the labels built from it keep their width either
// way.
struct Marks {
  std::string mode = "  ", scale1 = "  ", scale2 = "  ";
};

std::string pattern_code(int32_t number) {
  char code[2] = {' ', ' '};
  TOKUJI_SET(number, code, 1);
  return std::string(code, 2);
}

// The pattern file is open only for the duration of this call. Without scale_marks the two scale
// marks stay blank, as the output screen has no use for them.
Marks gaiji_get(bool scale_marks) {
  Marks m;
  qor::PStr file("CADGAIJI.PAT");
  TOKUJI_OPEN(file.raw());
  m.mode = pattern_code(kModePattern);
  if (scale_marks) {
    m.scale1 = pattern_code(kScale1Pattern);
    m.scale2 = pattern_code(kScale2Pattern);
  }
  TOKUJI_CLOSE();
  return m;
}

// `text` from column `col` of a row (blanks up to there).
void put(std::string& row, size_t col, std::string_view text) {
  if (row.size() < col) row.resize(col, ' ');
  row += text;
}

// Fills a short row with blanks; a longer one comes back uncut.
std::string pad(std::string row, size_t width) {
  if (row.size() < width) row.resize(width, ' ');
  return row;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Rows (and their colour rows) written from the cursor, joined by CR LF.
void show_rows(CCB* ccb, int32_t from_line, const std::string* texts, const char* const* colours, int n,
               int32_t width) {
  // Text and colours get the same line breaks, so that both strings stay in step row by row.
  std::string t, c;
  for (int i = 0; i < n; ++i) {
    if (i) {
      t += "\r\n";
      c += "\r\n";
    }
    t += pad(texts[i], static_cast<size_t>(width));
    c += colours[i];
  }
  CON_LOCATE(ccb, from_line, 0);
  // The colours go first, from the same cursor position at which the text then starts.
  SET_CON_COLOR(ccb, static_cast<int32_t>(c.size()), c.data());
  DSP_STRING(ccb, static_cast<int32_t>(t.size()), t.data());
}

void show_mode_mark(CCB* ccb, int32_t line, int32_t col, const Marks& m) {
  const std::string mark = m.mode + "  ";
  DISP_LONG_STR(ccb, line, col, mark.data(), static_cast<int32_t>(mark.size()));
}

// A box covers one row, with both end columns included: 11 to 12 is a field of two digits.
void add_box(CCB* ccb, int16_t id, int32_t line, int32_t c1, int32_t c2, int32_t code) {
  const uint8_t no_text[1] = {0};
  SET_HIT_LIST(ccb, id, line, c1, line, c2, no_text, code);
}

// The coordinate mode's text highlighted (or not) on its row.
void COORDMODEREVERSE(CCB* ccb, int32_t line, int32_t Kei, bool hl) {
  // The two names start at columns 8 and 16 and are six columns wide, the same spans as their hit
  // boxes.
  DISPLAY_ATTR_REVERSE(ccb, line, Kei == 0 ? 8 : 16, 6, hl);
}

// Zero stays zero, so switching the scale display cannot divide by it.
double reciprocal(double v) { return v == 0.0 ? 0.0 : 1.0 / v; }

// ------------------------------------------------------------ input screen

class InputScreen {
 public:
  // The screen edits the caller's variables directly through these pointers; run() keeps the old
  // values to put back on a cancel.
  InputScreen(uint8_t* dbcb, bool* AutoSize, double* SizW, double* SizH, bool* AutoScale, double* Scale,
              int32_t* Kei)
      : dbcb_(dbcb), AutoSize_(AutoSize), SizW_(SizW), SizH_(SizH), AutoScale_(AutoScale), Scale_(Scale),
        Kei_(Kei) {}

  int32_t run();

 private:
  void open();
  void input_field();
  void act();

  // The kinds run without a gap from free size to B5; the automatic kind lies apart from them and
  // is tested separately.
  bool paper_kind_ok(int32_t k) const { return (k >= PKIND_FREE && k <= PKIND_B5) || k == PKIND_AUTO; }
  void new_paper(int32_t kind, int32_t dir);
  void DISPLAY_PAPERSIZE(bool hl);
  void DISPLAY_SCALE(bool hl);
  void show_scale_value();
  void show_field_value();

  CCB* ccb_ = &CCB_;
  uint8_t* dbcb_;
  bool* AutoSize_;
  double* SizW_;
  double* SizH_;
  bool* AutoScale_;
  double* Scale_;
  int32_t* Kei_;

  Marks marks_;
  int32_t ORDER = INP_CHECK;
  int32_t fun_ = 0;
  int32_t pkind_ = PKIND_AUTO;
  int32_t pdir_ = PDIR_YOKO;
  // In mode 1 *Scale_ holds the ratio itself, in mode 2 its reciprocal, the number after "1/".
  // Code that changes the mode or leaves the screen with a confirmation must convert the value.
  int32_t sclmode_ = 1;
  int32_t rtn_ = -1;
};

void InputScreen::open() {
  CON_OPEN(ccb_, kInColumns, kInLines);
  CCB_USE = true;
  qor::PStr title("ＤＸＦ読込条件設定");
  DSP_TITLE(ccb_, title.raw());

  std::string r0 = "用紙サイズ[  ]";
  put(r0, 23, "×");
  put(r0, 32, kMillimetre);
  std::string r1 = " 0:ﾌﾘｰ[       ]×[       ]";
  put(r1, 26, kMillimetre);
  const std::string top[6] = {r0, r1, " 1:A0  2:A1  3:A2  4:A3  5:A4  6:A5",
                              " 7:B0  8:B1  9:B2 10:B3 11:B4 12:B5", "99:自動設定", "用紙方向  [ ]  1:縦  2:横"};
  const char* const top_colours[6] = {
      "111111111112211122222221122222221111", "111555122222221111222222211111111111",
      "111551111551111551111551111551111551", "111551111551111551111551111551111551",
      "111555555551111111111111111111111111", "111111111112111115511115511111111111"};
  show_rows(ccb_, 0, top, top_colours, 6, kInColumns);
  const std::string bottom[5] = {repeat(kRule, 18), "倍率   [         ]／自動", "座標系：図面系／実体系",
                                 repeat(kRule, 18), "確認：                          Mode"};
  const char* const bottom_colours[5] = {
      "444444444444444444444444444444444444", "555511112222222221445555111111111111",
      "111111115555554455555511111111111111", "444444444444444444444444444444444444",
      "111111111111111111111111111111115555"};
  show_rows(ccb_, 6, bottom, bottom_colours, 5, kInColumns);

  marks_ = gaiji_get(true);
  show_mode_mark(ccb_, 10, 32, marks_);

  // Two groups of hit boxes: one for the fields, buttons and words, one for the grid of A and B
  // sizes.
  int16_t id = 0, sizes = 0;
  GET_HITBOX_ID(ccb_, &id);
  add_box(ccb_, id, 0, 11, 12, HIT_SIZENO);
  add_box(ccb_, id, 1, 7, 13, HIT_FREEH);
  add_box(ccb_, id, 1, 18, 24, HIT_FREEW);
  add_box(ccb_, id, 1, 3, 5, HIT_FREE);
  add_box(ccb_, id, 4, 3, 10, HIT_AUTOSZ);
  add_box(ccb_, id, 5, 11, 11, HIT_DIR);
  add_box(ccb_, id, 5, 17, 18, HIT_DIRH);
  add_box(ccb_, id, 5, 23, 24, HIT_DIRW);
  add_box(ccb_, id, 7, 0, 3, HIT_SCLMD);
  add_box(ccb_, id, 7, 8, 16, HIT_SCALE);
  add_box(ccb_, id, 7, 20, 23, HIT_AUTO);
  add_box(ccb_, id, 8, 8, 13, HIT_PAPER);
  add_box(ccb_, id, 8, 16, 21, HIT_ENTTY);
  add_box(ccb_, id, 10, 4, 6, HIT_CHECK);
  add_box(ccb_, id, 10, 32, 35, HIT_MODE);
  GET_HITBOX_ID(ccb_, &sizes);
  for (int32_t k = 0; k < 6; ++k) {
    // For k = 2 the boxes cover columns 15 to 16, with code -1003 in the A row and -1009 in the B
    // row, which are kinds 3 and 9.
    add_box(ccb_, sizes, 2, 6 * k + 3, 6 * k + 4, HIT_A0 - k);
    add_box(ccb_, sizes, 3, 6 * k + 3, 6 * k + 4, HIT_A0 - 6 - k);
  }
  HIT_BOX_AWAKE(ccb_, id);
  HIT_BOX_AWAKE(ccb_, sizes);
  ORDER = INP_CHECK;
}

// The paper of a kind and direction: the old one shown plain, the new one
// looked up and shown highlighted.
void InputScreen::new_paper(int32_t kind, int32_t dir) {
  // Must come before pkind_ and pdir_ change, because they tell which words lose their highlight.
  DISPLAY_PAPERSIZE(false);
  pkind_ = kind;
  pdir_ = dir;
  GETKINDTOPAPERSIZE(pkind_, pdir_, SizH_, SizW_);
  DISPLAY_PAPERSIZE(true);
}

void InputScreen::DISPLAY_PAPERSIZE(bool hl) {
  DISP_INTEGER(ccb_, 0, 11, 2, pkind_);
  DISP_LONGREAL(ccb_, 0, 16, 5, 2, *SizH_);
  DISP_LONGREAL(ccb_, 0, 25, 5, 2, *SizW_);
  // The entry fields of the free size show 0.0 while another kind is chosen.
  const bool free = pkind_ == PKIND_FREE;
  DISP_LONGREAL(ccb_, 1, 7, 5, 2, free ? *SizH_ : 0.0);
  DISP_LONGREAL(ccb_, 1, 18, 5, 2, free ? *SizW_ : 0.0);
  if (free) {
    DISPLAY_ATTR_REVERSE(ccb_, 1, 3, 3, hl);
  } else if (pkind_ == PKIND_AUTO) {
    DISPLAY_ATTR_REVERSE(ccb_, 4, 3, 8, hl);
  } else if (pkind_ >= PKIND_A0 && pkind_ <= PKIND_A5) {
    // The sizes stand six columns apart from column 3 on, so A3 is at 6 * 3 + 3 = 21.
    DISPLAY_ATTR_REVERSE(ccb_, 2, 6 * (pkind_ - PKIND_A0) + 3, 2, hl);
  } else if (pkind_ >= PKIND_B0 && pkind_ <= PKIND_B5) {
    DISPLAY_ATTR_REVERSE(ccb_, 3, 6 * (pkind_ - PKIND_B0) + 3, 2, hl);
  }
  DISP_INTEGER(ccb_, 5, 11, 1, pdir_);
  DISPLAY_ATTR_REVERSE(ccb_, 5, pdir_ == PDIR_TATE ? 17 : 23, 2, hl);
}

void InputScreen::show_scale_value() {
  // Both formats fill the nine columns of the field; the reciprocal gets more places before the
  // point and fewer after it.
  if (sclmode_ == 1)
    DISP_LONGREAL(ccb_, 7, 8, 3, 6, *Scale_);
  else
    DISP_LONGREAL(ccb_, 7, 8, 5, 4, *Scale_);
}

void InputScreen::DISPLAY_SCALE(bool hl) {
  // Both labels are seven bytes long, so each overwrites the other completely when the mode
  // changes.
  const std::string label = sclmode_ == 1 ? marks_.scale1 + "     " : marks_.scale2 + "  " + " 1/";
  DISP_LONG_STR(ccb_, 7, 0, label.data(), static_cast<int32_t>(label.size()));
  show_scale_value();
  // The highlight sits on the word for automatic scaling or on the value field, depending on the
  // flag. A caller therefore clears it before changing *AutoScale_ and sets it afterwards.
  if (*AutoScale_) {
    DISPLAY_ATTR_REVERSE(ccb_, 7, 20, 4, hl);
  } else {
    DISPLAY_ATTR_REVERSE(ccb_, 7, 8, 9, hl);
    CON_BACK_COLOR(ccb_, 7, 8, 7, 16, hl ? 5 : 2);
  }
}

// After an input ended by a key or a pick the field shows its value again.
void InputScreen::show_field_value() {
  switch (ORDER) {
    case INP_SIZENO: DISP_INTEGER(ccb_, 0, 11, 2, pkind_); break;
    case INP_FREEH: DISP_LONGREAL(ccb_, 1, 7, 5, 2, pkind_ == PKIND_FREE ? *SizH_ : 0.0); break;
    case INP_FREEW: DISP_LONGREAL(ccb_, 1, 18, 5, 2, pkind_ == PKIND_FREE ? *SizW_ : 0.0); break;
    case INP_DIRNO: DISP_INTEGER(ccb_, 5, 11, 1, pdir_); break;
    case INP_SCALE: show_scale_value(); break;
    default: break;
  }
}

// One input of the current field, asked again while the typed value is
// refused.
void InputScreen::input_field() {
  for (;;) {
    bool refused = false;
    switch (ORDER) {
      case INP_SIZENO: {
        // The input works on a copy, so a refused or abandoned entry does not reach the stored
        // value. The other fields do the same.
        int32_t v = pkind_;
        INPUT_INTEGER(ccb_, 0, 11, 2, &v, &fun_);
        // Ended by a key or a pick: this leaves the switch with refused still false, so the loop
        // ends too and act() handles the code.
        if (fun_ != NON_Function) break;
        if (!paper_kind_ok(v)) {
          refused = true;
          break;
        }
        new_paper(v, pdir_);
        break;
      }
      case INP_FREEH:
      case INP_FREEW: {
        double* size = ORDER == INP_FREEH ? SizH_ : SizW_;
        double v = *size;
        INPUT_LONGREAL(ccb_, 1, ORDER == INP_FREEH ? 7 : 18, 5, 2, &v, &fun_);
        if (fun_ != NON_Function) break;
        // A free size has to be at least 0.1, so zero and negative sizes are asked again.
        if (v < 0.1) {
          refused = true;
          break;
        }
        DISPLAY_PAPERSIZE(false);
        *size = v;
        DISPLAY_PAPERSIZE(true);
        break;
      }
      case INP_DIRNO: {
        int32_t v = pdir_;
        INPUT_INTEGER(ccb_, 5, 11, 1, &v, &fun_);
        if (fun_ != NON_Function) break;
        if (v != PDIR_TATE && v != PDIR_YOKO) {
          refused = true;
          break;
        }
        // A new direction looks the paper up again, since height and width depend on it.
        new_paper(pkind_, v);
        break;
      }
      case INP_SCALE: {
        double v = *Scale_;
        if (sclmode_ == 1)
          INPUT_LONGREAL(ccb_, 7, 8, 3, 6, &v, &fun_);
        else
          INPUT_LONGREAL(ccb_, 7, 8, 5, 4, &v, &fun_);
        if (fun_ != NON_Function) break;
        // The lower limit also bounds the reciprocal, which can reach 100000 at most after a
        // change of mode.
        if (v < 0.00001) {
          refused = true;
          break;
        }
        // A typed scale switches automatic scaling off, so the highlight is taken from its old
        // place before the flag changes.
        DISPLAY_SCALE(false);
        *Scale_ = v;
        *AutoScale_ = false;
        DISPLAY_SCALE(true);
        break;
      }
      default: INPUT_KAKUNIN(ccb_, 10, 6, &fun_); break;
    }
    if (!refused) break;
    ERROR_DISP(ccb_, 0);
  }
  // The field may still show what was being typed, so the stored value is drawn over it.
  if (fun_ != NON_Function) show_field_value();
}

void InputScreen::act() {
  const bool free = pkind_ == PKIND_FREE;
  switch (fun_) {
    case NON_Function:
      // The height and width fields are visited only for the free size; any other kind goes
      // straight to the direction.
      if (ORDER == INP_SIZENO)
        ORDER = free ? INP_FREEH : INP_DIRNO;
      else
        ++ORDER;
      return;
    case UP_ARROW:
      // Height and width share a row, so moving up lands on the height, or on the size number if
      // the paper is not free. From the direction with A4 paper: 3 becomes 2, then 1, then 0.
      if (ORDER > INP_SIZENO) --ORDER;
      if (ORDER == INP_FREEW) ORDER = INP_FREEH;
      if (ORDER == INP_FREEH && !free) ORDER = INP_SIZENO;
      return;
    case DOWN_ARROW:
      // The mirror of moving up: with A4 paper the size number 0 goes to 1, 2 and then 3, the
      // direction. With free paper it stops at the height, and from there it passes over the
      // width.
      if (ORDER < INP_CHECK) ++ORDER;
      if (ORDER == INP_FREEH && !free) ++ORDER;
      if (ORDER == INP_FREEW) ++ORDER;
      return;
    case LEFT_ARROW:
      if (ORDER == INP_FREEW) ORDER = INP_FREEH;
      return;
    case RIGHT_ARROW:
      if (ORDER == INP_FREEH) ORDER = INP_FREEW;
      return;
    case ENTER:
    case EDIT_END:
      *AutoSize_ = pkind_ == PKIND_AUTO;
      // The caller gets the ratio whatever the display mode was: a shown 1/50 is stored as 50 and
      // handed back as 0.02.
      if (sclmode_ == 2) *Scale_ = reciprocal(*Scale_);
      rtn_ = 0;
      ORDER = QUIT;
      return;
    case CANCEL:
      // The caller's values are not touched here; run() restores them when it sees this code.
      rtn_ = -1;
      ORDER = QUIT;
      return;
    case HIT_SIZENO: ORDER = INP_SIZENO; return;
    case HIT_FREEH:
      if (free) ORDER = INP_FREEH;
      return;
    case HIT_FREEW:
      if (free) ORDER = INP_FREEW;
      return;
    case HIT_DIR: ORDER = INP_DIRNO; return;
    case HIT_DIRH:
    case HIT_DIRW: new_paper(pkind_, fun_ == HIT_DIRH ? PDIR_TATE : PDIR_YOKO); return;
    case HIT_SCLMD:
      // The mode and the stored value change together, so the scale itself stays the same: 0.02 in
      // mode 1 becomes 50 in mode 2, and back again.
      DISPLAY_SCALE(false);
      sclmode_ = sclmode_ == 1 ? 2 : 1;
      *Scale_ = reciprocal(*Scale_);
      DISPLAY_SCALE(true);
      return;
    case HIT_SCALE: ORDER = INP_SCALE; return;
    case HIT_AUTO:
      DISPLAY_SCALE(false);
      *AutoScale_ = true;
      DISPLAY_SCALE(true);
      // The cursor leaves the scale field, because accepting an input there would switch automatic
      // scaling off again.
      if (ORDER == INP_SCALE) ORDER = INP_CHECK;
      return;
    case HIT_PAPER:
    case HIT_ENTTY:
      // The old mode loses its highlight while *Kei_ still names it; code -4001 then gives mode 1.
      COORDMODEREVERSE(ccb_, 8, *Kei_, false);
      *Kei_ = HIT_PAPER - fun_;
      COORDMODEREVERSE(ccb_, 8, *Kei_, true);
      return;
    case HIT_CHECK: ORDER = INP_CHECK; return;
    case HIT_MODE: {
      const uint8_t no_name[1] = {0};
      int32_t rtn = 0;
      // Mode 1 asks for the input conditions, with an empty file name. The marks are fetched again
      // afterwards and the scale row is redrawn with them.
      DXFCNVJKNSETCALL(dbcb_, 1, no_name, &rtn);
      marks_ = gaiji_get(true);
      DISPLAY_SCALE(true);
      return;
    }
    default:
      // A pick in the grid, on free size or on automatic carries its kind: -1004 gives 4. The
      // direction is kept.
      if ((fun_ <= HIT_FREE && fun_ >= HIT_B5) || fun_ == HIT_AUTOSZ) new_paper(HIT_FREE - fun_, pdir_);
      return;
  }
}

int32_t InputScreen::run() {
  // Taken before the screen opens, as each accepted entry changes the caller's variables at once.
  const bool keep_AutoSize = *AutoSize_, keep_AutoScale = *AutoScale_;
  const double keep_SizW = *SizW_, keep_SizH = *SizH_, keep_Scale = *Scale_;
  const int32_t keep_Kei = *Kei_;
  rtn_ = -1;
  sclmode_ = 1;
  open();
  // The starting kind and direction are derived from the size the caller passed in, and must be
  // known before the first display.
  GETPAPERSIZETOKIND(&pkind_, &pdir_, *SizH_, *SizW_);
  DISPLAY_PAPERSIZE(true);
  DISPLAY_SCALE(true);
  COORDMODEREVERSE(ccb_, 8, *Kei_, true);
  // input_field() leaves the way the input ended in fun_, and act() turns that into the next
  // field, a changed setting or QUIT.
  while (ORDER != QUIT) {
    input_field();
    act();
  }
  // fun_ still holds the code that ended the loop.
  if (fun_ == CANCEL) {
    *AutoSize_ = keep_AutoSize;
    *SizW_ = keep_SizW;
    *SizH_ = keep_SizH;
    *AutoScale_ = keep_AutoScale;
    *Scale_ = keep_Scale;
    *Kei_ = keep_Kei;
  }
  DXFCONVERTJOKENSETFINISH();
  return rtn_;
}

}  // namespace

void DXFINCONVERTJOKENSET(uint8_t* dbcb, bool* AutoSize, double* SizW, double* SizH, bool* AutoScale,
                          double* Scale, int32_t* Kei, int32_t* rtn) {
  *rtn = -1;
  InputScreen screen(dbcb, AutoSize, SizW, SizH, AutoScale, Scale, Kei);
  *rtn = screen.run();
}

void DXFOUTCONVERTJOKENSET(uint8_t* dbcb, int32_t* Kei, int32_t* rtn) {
  *rtn = -1;
  // Any other value would leave the highlight without a matching mode. It is corrected before the
  // copy is taken, so a cancel returns the corrected value.
  if (*Kei != 0 && *Kei != 1) *Kei = 0;
  const int32_t keep_Kei = *Kei;
  CCB* ccb = &CCB_;

  CON_OPEN(ccb, kOutColumns, kOutLines);
  CCB_USE = true;
  qor::PStr title("ＤＸＦ出力条件設定");
  DSP_TITLE(ccb, title.raw());
  const std::string rows[3] = {"座標系：図面系／実体系", repeat(kRule, 11), "確認：            Mode"};
  const char* const colours[3] = {"1111111155555544555555", "4444444444444444444444",
                                  "1111111111111111115555"};
  show_rows(ccb, 0, rows, colours, 3, kOutColumns);
  Marks marks = gaiji_get(false);
  show_mode_mark(ccb, 2, 18, marks);
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  add_box(ccb, id, 0, 8, 13, HIT_OUT_PAPER);
  add_box(ccb, id, 0, 16, 21, HIT_OUT_ENTTY);
  add_box(ccb, id, 2, 18, 21, HIT_OUT_MODE);
  HIT_BOX_AWAKE(ccb, id);
  COORDMODEREVERSE(ccb, 0, *Kei, true);

  int32_t ORDER = OUT_CHECK;
  // The screen has a single input, the confirmation; picks are handled here and the question is
  // asked again until it is confirmed or cancelled.
  while (ORDER != OUT_QUIT) {
    int32_t fun = 0;
    INPUT_KAKUNIN(ccb, 2, 6, &fun);
    switch (fun) {
      case ENTER:
      case EDIT_END:
        *rtn = 0;
        ORDER = OUT_QUIT;
        break;
      case CANCEL:
        *Kei = keep_Kei;
        *rtn = -1;
        ORDER = OUT_QUIT;
        break;
      case HIT_OUT_PAPER:
      case HIT_OUT_ENTTY:
        // Same scheme as on the input screen, counted from this screen's own codes: -902 gives
        // mode 1.
        COORDMODEREVERSE(ccb, 0, *Kei, false);
        *Kei = HIT_OUT_PAPER - fun;
        COORDMODEREVERSE(ccb, 0, *Kei, true);
        break;
      case HIT_OUT_MODE: {
        const uint8_t no_name[1] = {0};
        int32_t call_rtn = 0;
        // Mode 0 asks for the output conditions; the mode mark is then fetched and drawn afresh.
        DXFCNVJKNSETCALL(dbcb, 0, no_name, &call_rtn);
        marks = gaiji_get(false);
        show_mode_mark(ccb, 2, 18, marks);
        break;
      }
      // Arrow keys and other codes have no meaning here, so the question is simply repeated.
      default: break;
    }
  }
  DXFCONVERTJOKENSETFINISH();
}

void DXFCONVERTJOKENSETFINISH() {
  // Both screens share the one window, and a call without an open window does nothing.
  if (!CCB_USE) return;
  // The hit boxes belong to the console window, so they go while it is still open.
  HIT_BOX_ALLKILL(&CCB_);
  CON_CLOSE(&CCB_);
  CCB_USE = false;
}

}  // namespace cnvrtr
