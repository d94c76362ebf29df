// The field-book sheet screen: window, button bar, counter, list, input
// line and mode strip.
#include "sheet.h"

#include <string>

#include "consrv.h"
#include "enm_format.h"
#include "patsrv.h"
#include "qcore/text.h"
#include "sdbsrv.h"
#include "y4appkit/enames.h"

namespace fbdbedit {
namespace {

// Draws the 19-row field-book window from one shared SheetState, with record lines from the SDB_
// services and labels from pat_msg. SDB_GAMEN_ON has to come first: it fixes the number of list
// rows, on which INPUT_ROW and the lower hit boxes depend, opens the console, creates three
// hit-box groups and ends by drawing the list. After that SDB_LIST repaints records and counter,
// DSP_INPLIN the input lines, DSP_REC and DSP_REC2 the values of one line. Text is laid over fixed
// templates whose columns are repeated in the field table and hit boxes, so both must change
// together.
constexpr const char* kTitle = "野帳ＤＢシート";
constexpr const char* kBarColours0 =
    "5555555555555555555555555555555555555555555555511111111111111111111111111111";
constexpr const char* kBarColours1 =
    "5555555555555555555555555555555555555555555555511113333311133333111111333331";
constexpr const char* kListColours =
    "4444444444444444444444444444444444444444444444444444444444444444444444444444";
constexpr const char* kInputColours[3] = {
    "1111133333133333333331111113333313333333333155555555555555555555555555555555",
    "1111133333133333333331111333333333311113333333333111133333333111111333311144",
    "1111111333333331111111133333333111111111133333333111111111133333333111111144"};
constexpr const char* kHeadingColours =
    "1111133333133333333331111113333313333333333155555555555555555555555555555544";
constexpr const char* kRecordColours =
    "4411111333331333333333311113333333333111133333333331111333333331111113333144";
// Columns count code page 932 bytes, two for each kanji: the first label and its bracket fill 0 to
// 4, so the first name starts at 5 and its 16 cells end before the "]" at 21. The second name
// starts at 27, and the row ends at 44, where the mode strip begins.
constexpr const char* kInputRow0 = "器械[     :          ]後視[     :          ]";
// 72 bytes long; with the two characters SDB_LIST puts in front it makes the 74 columns of a
// record's hit box.
constexpr const char* kInputRow1 =
    "視準[     :          ]β[          ]θ[          ]ｓ[        ]現場[    ]";
constexpr const char* kInputRow2 =
    "器械高[        ]目標高[        ]球面距離[        ]縮尺係数[        ]";
// Placed at column 50 of row 1, so that the three numbers of DSP_SYSCOUNT fall into its gaps at
// 51, 59 and 70.
constexpr const char* kCounter = "[     ]/      (総数      )";
constexpr const char* kRule = "\xF0\xD7";

// Input-line fields: code, input row, column, width.
struct Field {
  int32_t code, row, column, width;
};
constexpr Field kFields[] = {
    {kInstrument, 0, 5, 16}, {kBacksight, 0, 27, 16}, {kTarget, 1, 5, 16},
    {kHorizontal, 1, 25, 10}, {kVertical, 1, 39, 10}, {kSlope, 1, 53, 8},
    {kSite, 1, 67, 4},       {kInstrumentHeight, 2, 7, 8}, {kTargetHeight, 2, 23, 8},
    {kSpherical, 2, 41, 8},  {kScale, 2, 59, 8}};

// The length is cut first, by safe_cut so that a double-byte character is not split, and only then
// filled up with blanks.
std::string padded(std::string s, size_t width) {
  s.resize(qor::safe_cut(s, width));
  s.resize(width, ' ');
  return s;
}

// `text` written over `row` at `column` (the row grows with blanks).
void overlay(std::string* row, size_t column, std::string_view text) {
  if (row->size() < column + text.size()) row->resize(column + text.size(), ' ');
  row->replace(column, text.size(), text);
}

// ENM_FORMAT works in place, so it gets a local copy of at most 40 bytes and the caller's name
// stays as it was.
std::string enm16(const uint8_t* name41) {
  uint8_t t[41] = {};
  qor::pstr_set(t, qor::pstr_view(name41), 40);
  ENM_FORMAT(t);
  return std::string(qor::pstr_view(t));
}

std::string angle10(double a) {
  uint8_t t[81] = {};
  ANG_FORMAT(a, t);
  return std::string(qor::pstr_view(t));
}

std::string cut8(uint8_t* t) {
  STR_CUT(8, t);
  return std::string(qor::pstr_view(t));
}

std::string height_text(double v, int32_t places, int32_t decimals1) {
  uint8_t t[81] = {};
  RELSTR2(v, places, decimals1, 0, t);
  return cut8(t);
}

std::string site_text(const uint8_t* site81) { return padded(std::string(qor::pstr_view(site81)), 4); }

void put(CCB* ccb, int32_t row, int32_t column, const std::string& text) {
  const qor::PStr p(text);
  DSP_STR_SP(ccb, row, column, p.raw());
}

void colours(CCB* ccb, int32_t row, const char* digits) {
  const qor::PStr p(digits);
  SET_CON_SP(ccb, row, 0, p.raw());
}

// 17 rules, the arrow, 19 rules and the end mark, two bytes each, give 34 + 2 + 38 + 2 = 76
// columns. The end mark therefore lies at 74, where control_hits puts the page boxes.
std::string scroll_line(bool top) {
  std::string s;
  for (int i = 0; i < 17; ++i) s += kRule;
  s += top ? "▲" : "▼";
  for (int i = 0; i < 19; ++i) s += kRule;
  s += top ? "\xF0\x40" : "\xF0\x41";
  return s;
}

bool has_name(const uint8_t* name41) { return name41 != nullptr && name41[0] != 0; }

// Input row 0 up to its 44 columns with the two station names.
std::string station_row(const uint8_t* instrument41, const uint8_t* backsight41) {
  std::string row(kInputRow0);
  overlay(&row, 5, enm16(instrument41));
  overlay(&row, 27, enm16(backsight41));
  return row;
}

// Input row 1 up to its closing "]" with the target and, when wanted, the
// values of the line.
std::string target_row(const uint8_t* target41, const YACYOU_REC* rec, double h, double v,
                       double s, const uint8_t* site81) {
  std::string row(kInputRow1);
  overlay(&row, 5, enm16(target41));
  // rec only tells whether values are wanted; the numbers come from h, v, s and site81, and
  // SDB_LIST passes an empty record. With null the brackets stay blank and site81 is not read.
  if (rec != nullptr) {
    overlay(&row, 25, angle10(h));
    overlay(&row, 39, angle10(v));
    overlay(&row, 53, slope_text(s));
    overlay(&row, 67, site_text(site81));
  }
  return row;
}

std::string third_row(const YACYOU_REC* rec) {
  std::string row(kInputRow2);
  if (rec != nullptr) {
    overlay(&row, 7, height_text(rec->instrument_height, 4, 4));
    overlay(&row, 23, height_text(rec->target_height, 4, 4));
    overlay(&row, 41, height_text(rec->spherical, 4, 4));
    overlay(&row, 59, height_text(rec->scale, 1, 7));
  }
  return row;
}

// Rebuilds the whole group, since STT_HIT_FUNC2 clears it first; boxes of the third row are
// thereby dropped when only two rows are shown.
void input_hits() {
  SheetState& s = SHEET();
  STT_HIT_FUNC2(&s.ccb, &s.hit_input);
  const int32_t rows = s.display_mode == kThreeRows ? 3 : 2;
  for (const Field& f : kFields)
    if (f.row < rows) SET_HIT_FUNC2(&s.ccb, s.hit_input, INPUT_ROW(f.row), f.column, f.width, f.code);
  // The mode boxes start at columns 44, 52, 60 and 68, with codes falling from kModeSame in the
  // order DSP_INPMODE uses.
  for (int32_t k = 0; k < 4; ++k)
    SET_HIT_FUNC2(&s.ccb, s.hit_input, INPUT_ROW(0), 44 + 8 * k, 8, kModeSame - k);
  END_HIT_FUNC2(&s.ccb);
  HIT_BOX_AWAKE(&s.ccb, s.hit_input);
}

void control_hits() {
  SheetState& s = SHEET();
  STT_HIT_FUNC2(&s.ccb, &s.hit_controls);
  const qor::PStr none("");
  // A button covers four columns of rows 0 and 1, with one column between buttons: b = 2 gives
  // columns 10 to 13 and code 83.
  for (int32_t b = 0; b < 7; ++b)
    SET_HIT_LIST2(&s.ccb, s.hit_controls, 0, 5 * b, 1, 5 * b + 3, none.raw(), 81 + b);
  SET_HIT_FUNC2(&s.ccb, s.hit_controls, 1, 51, 5, kRecordNumber);
  // Codes 10 to 13 are the keys SHEET_SCROLL acts on: the wide part of a scroll line moves one
  // record, its last two columns a page.
  SET_HIT_FUNC2(&s.ccb, s.hit_controls, 2, 0, 74, 10);
  SET_HIT_FUNC2(&s.ccb, s.hit_controls, 2, 74, 2, 12);
  SET_HIT_FUNC2(&s.ccb, s.hit_controls, s.rows + 3, 0, 74, 11);
  SET_HIT_FUNC2(&s.ccb, s.hit_controls, s.rows + 3, 74, 2, 13);
  END_HIT_FUNC2(&s.ccb);
  HIT_BOX_AWAKE(&s.ccb, s.hit_controls);
}

int32_t new_group(CCB* ccb) {
  int16_t g = 0;
  GET_HITBOX_ID(ccb, &g);
  return g;
}

// Writes the bare templates, which wipes any values shown. Row 0 stops at column 44 to leave the
// mode strip alone.
void input_rows_text() {
  SheetState& s = SHEET();
  put(&s.ccb, INPUT_ROW(0), 0, padded(kInputRow0, 74).substr(0, 44));
  put(&s.ccb, INPUT_ROW(1), 0, padded(kInputRow1, kColumns));
  if (s.display_mode == kThreeRows) put(&s.ccb, INPUT_ROW(2), 0, padded(kInputRow2, kColumns));
  for (int32_t k = 0; k < (s.display_mode == kThreeRows ? 3 : 2); ++k)
    colours(&s.ccb, INPUT_ROW(k), kInputColours[k]);
}

}  // namespace

SheetState& SHEET() {
  static SheetState s;
  return s;
}

// Above the input lie two bar rows, a scroll line, the list and a second scroll line. With 12 list
// rows the input starts at row 16, with 13 at row 17; either way it ends at row 18.
int32_t INPUT_ROW(int32_t k) { return SHEET().rows + 4 + k; }

// RELSTR rounds half up where height_text cuts: 12.3456 becomes 12.346 here but 12.345 as a
// height.
std::string slope_text(double value) {
  uint8_t t[81] = {};
  RELSTR(value, 4, 4, 0, t);
  return cut8(t);
}

std::string row_text_of(int32_t k) {
  switch (k) {
    case 0: return kInputRow0;
    case 1: return kInputRow1;
    default: return kInputRow2;
  }
}

void SDB_GAMEN_ON() {
  SheetState& s = SHEET();
  // The list gives up one row for the third input row. This must be set before anything below asks
  // for INPUT_ROW.
  s.rows = s.display_mode == kTwoRows ? 13 : 12;
  CON_OPEN(&s.ccb, -kColumns, 19);
  s.open = true;
  const qor::PStr title(kTitle);
  DSP_TITLE(&s.ccb, title.raw());
  DEF_NO_NM_LIMIT(5, 10);
  DSP_CLR_INT();
  const qor::PStr c0(kBarColours0), c1(kBarColours1), cl(kListColours);
  DSP_CLR_SET(c0.raw());
  DSP_CLR_SET(c1.raw());
  // Two more than the list rows, for the scroll lines above and below; input_rows_text colours the
  // input rows.
  for (int32_t r = 0; r < s.rows + 2; ++r) DSP_CLR_SET(cl.raw());
  DSP_CLR_STT(&s.ccb, 0);
  DSP_MSG_INT();
  const qor::PStr r0(pat_msg(1)), r1(padded(pat_msg(2), 50) + kCounter), top(scroll_line(true));
  DSP_MSG_SET(r0.raw());
  DSP_MSG_SET(r1.raw());
  DSP_MSG_SET(top.raw());
  DSP_MSG_STT(&s.ccb, 0);
  put(&s.ccb, s.rows + 3, 0, scroll_line(false));
  input_rows_text();
  DSP_INPMODE(s.input_mode);
  s.hit_controls = new_group(&s.ccb);
  control_hits();
  s.hit_input = new_group(&s.ccb);
  input_hits();
  // SDB_LIST at the end fills this group, so it must exist by then.
  s.hit_list = new_group(&s.ccb);
  INPTBL_INIT();
  s.top = 1;
  s.last = 1;
  SDB_LIST();
}

void SDB_GAMEN_OFF() {
  SheetState& s = SHEET();
  if (!s.open) return;
  CON_CLOSE(&s.ccb);
  s.open = false;
}

void DSP_SYSCOUNT() {
  SheetState& s = SHEET();
  DSP_INT_SP(&s.ccb, 1, 51, 5, s.top);
  DSP_INT_SP(&s.ccb, 1, 59, 5, SDB_DSPMAX());
  DSP_INT_SP(&s.ccb, 1, 70, 5, SDB_DATMAX());
}

// Fills the list rows from record s.top on and leaves in s.last the last record drawn, which
// paging down uses as the new top. With nothing to draw, s.last is s.top - 1.
void SDB_LIST() {
  SheetState& s = SHEET();
  STT_HIT_FUNC2(&s.ccb, &s.hit_list);
  const int32_t count = SDB_DSPMAX();
  DSP_SYSCOUNT();
  s.last = s.top - 1;
  std::string prev_instrument, prev_backsight;
  int32_t n = s.top, j = 1;
  for (int32_t i = 1; i <= s.rows; ++i) {
    const int32_t row = 2 + i;
    // Rows past the last record are blanked and recoloured, or lines of an earlier, longer list
    // would remain.
    if (n > count) {
      put(&s.ccb, row, 0, std::string(kColumns, ' '));
      colours(&s.ccb, row, kListColours);
      continue;
    }
    uint8_t b[41], in[41], t[41], site[81], mark[2];
    double h = 0, v = 0, sl = 0;
    SDB_READ(n, b, in, t, &h, &v, &sl, site, mark);
    const std::string bs(qor::pstr_view(b)), is(qor::pstr_view(in));
    // A heading is due when either station name differs from the record before; a record with
    // neither name gets none.
    if (s.list_mode == kGrouped && (is != prev_instrument || bs != prev_backsight) &&
        (!is.empty() || !bs.empty())) {
      put(&s.ccb, row, 0, padded(station_row(in, b), kColumns));
      colours(&s.ccb, row, kHeadingColours);
      prev_instrument = is;
      prev_backsight = bs;
      // The heading used this row, so the record moves to the next. If the heading fell on the
      // last row, the record is not drawn and s.last does not count it.
      if (++i > s.rows) break;
    }
    const int32_t at = 2 + i;
    YACYOU_REC rec{};
    const std::string text = std::string(is.empty() && bs.empty() ? "* " : "  ") +
                             target_row(t, &rec, h, v, sl, site);
    put(&s.ccb, at, 0, padded(text, kColumns));
    colours(&s.ccb, at, kRecordColours);
    // The code is the negative position among the records drawn, headings not counted; SHEET_PICK
    // turns it back into a record number.
    SET_HIT_FUNC2(&s.ccb, s.hit_list, at, 0, 74, -j);
    ++j;
    ++s.last;
    ++n;
    // Records without station names are remembered too, so a station that resumes after one gets
    // its heading again.
    if (s.list_mode == kGrouped) {
      prev_instrument = is;
      prev_backsight = bs;
    }
  }
  END_HIT_FUNC2(&s.ccb);
  HIT_BOX_AWAKE(&s.ccb, s.hit_list);
}

// The station row ends at column 44 and so spares the mode strip. Without a target name no values
// are written, only the empty brackets.
void DSP_REC(int32_t row, const uint8_t* backsight41, const uint8_t* instrument41,
             const uint8_t* target41, const YACYOU_REC& rec) {
  SheetState& s = SHEET();
  put(&s.ccb, row, 0, station_row(instrument41, backsight41));
  const bool values = has_name(target41);
  put(&s.ccb, row + 1, 0,
      target_row(target41, values ? &rec : nullptr, rec.horizontal, rec.vertical, rec.slope,
                 rec.site));
  if (s.display_mode == kThreeRows && values) put(&s.ccb, row + 2, 0, third_row(&rec));
}

// Shows names alone: the value brackets, and the third row if present, are overwritten with
// blanks.
void DSP_REC2(int32_t row, const uint8_t* backsight41, const uint8_t* instrument41,
              const uint8_t* target41, const YACYOU_REC& /*rec*/) {
  SheetState& s = SHEET();
  put(&s.ccb, row, 0, station_row(instrument41, backsight41));
  put(&s.ccb, row + 1, 0, target_row(target41, nullptr, 0, 0, 0, nullptr));
  if (s.display_mode == kThreeRows) put(&s.ccb, row + 2, 0, third_row(nullptr));
}

// For use after a change of display or input mode; it takes s.rows as it stands, which
// SDB_GAMEN_ON derives from the display mode.
void DSP_INPLIN() {
  input_rows_text();
  DSP_INPMODE(SHEET().input_mode);
  input_hits();
}

void DSP_ENM(CCB* ccb, int32_t row, int32_t column, const uint8_t* name41) {
  put(ccb, row, column, enm16(name41));
}

// Starts from the plain bar and lays one button's two-row label over it: 84 gives k = 3, column 15
// and messages 23 and 24. A number outside 81 to 87 draws the plain bar.
void BOTAN_ON(int32_t button) {
  static constexpr int32_t kPressed[7] = {3, 5, 7, 23, 9, 21, 11};
  std::string r0 = pat_msg(1), r1 = pat_msg(2);
  if (button >= 81 && button <= 87) {
    const int32_t k = button - 81;
    const size_t at = size_t(5 * k);
    overlay(&r0, at, pat_msg(kPressed[k]));
    overlay(&r1, at, pat_msg(kPressed[k] + 1));
  }
  SheetState& s = SHEET();
  put(&s.ccb, 0, 0, r0);
  put(&s.ccb, 1, 0, r1);
}

// Lays the label of the current mode over the plain strip: kModeSame - 2 gives k = 2, message 27
// and window column 60, the place of its hit box. A mode outside the range leaves the strip plain.
void DSP_INPMODE(int32_t mode) {
  std::string strip = pat_msg(29);
  if (mode <= kModeSame && mode >= kModeFromData) {
    const int32_t k = kModeSame - mode;
    overlay(&strip, size_t(8 * k), pat_msg(25 + k));
  }
  SheetState& s = SHEET();
  put(&s.ccb, INPUT_ROW(0), 44, strip);
}

}  // namespace fbdbedit
