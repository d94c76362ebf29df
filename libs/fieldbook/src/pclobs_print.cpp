// The parcel observation book's print: the title line, the header block
// of each build, the headings and one line per sighting, each computed
// right before it is printed, into the free-format list of the output
// sheet.
#include <cstdio>
#include <cstring>
#include <string>

#include "fieldbook/columns.h"
#include "fieldbook/pclobs.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace pclobs {

namespace {

// Lays out one parcel at a time as a chain of fixed-width cells: small helpers turn a value into a
// cell, and the block routines string the cells into lines. KEISAN_OUT drives it, loading the
// parcel, printing the header block and the headings, then alternating computing and printing for
// each row. The computed row and the parcel are passed through the shared state(), so a row must
// be printed before the next one is computed. The caller keeps the output sheet and the first-call
// flag between calls, which lets several parcels share one list.
constexpr int32_t kLinesPerPage = 64;
constexpr int16_t kListItem = 2;

void text(std::string_view t) { FREE_ST_TEXT(qor::PStr(t).raw()); }
void blanks(int32_t n) { FREE_ST_SPACE(n); }
// A text cut or padded to `width` bytes, no character split.
void fitted(std::string t, int32_t width) {
  fieldbook::ZEN_CUT(t, width);
  text(t);
}
void field(const uint8_t* pstr, int32_t width) { fitted(std::string(qor::pstr_view(pstr)), width); }

// FMPR of the value, its first n characters padded with blanks.
void real(double value, int32_t width, int32_t decimals, int32_t n) {
  // The digits set in the conditions change the length of the text FMPR gives. The n passed to
  // fitted fixes the column, so whatever follows on the line does not move.
  uint8_t t[256] = {};
  FMPR(value, width, decimals, 1, t);
  fitted(std::string(qor::pstr_view(t)), n);
}

// ANGPRB: a radian angle in 13 columns; with angle digits -60 only its
// degrees and minutes.
void angle(double a) {
  const int32_t digits = state().cond.angle_digits;
  uint8_t t[256] = {};
  ANGPR(a, 10, digits, 1, t);
  std::string s(qor::pstr_view(t));
  // Cutting to 7 bytes drops the seconds. fitted pads back to 13, so both digit settings take the
  // same columns.
  if (digits == -60 && s.size() > 7) s.resize(7);
  fitted(s, 13);
}

// INT_CHG: an integer left-aligned in `width` columns.
void integer(int32_t n, int32_t width) { fitted(std::to_string(n), width); }

// INT_CHG2: a check value in 3 columns, 999 when it needs more.
void check_value(int32_t n) {
  // The length includes the sign: -99 is printed as it stands, while 1000 and -100 both have four
  // characters and become 999.
  const std::string t = std::to_string(n);
  fitted(t.size() >= 4 ? "999" : t, 3);
}

// PRI_NO_NM10: the name as the name-making library shows it.
void made_name(const uint8_t* name) {
  uint8_t made[256] = {};
  GET_ENAME_MAKE(name, 22, made);
  field(made, 22);
}
// PRI_NO_NMIN: "00012:A" fitted to 22 columns.
void plain_name(const uint8_t* name) {
  std::string n(qor::pstr_view(name));
  fieldbook::ENM_FORM(n, 22);
  fitted(n, 22);
}

void time_of(const uint8_t* t) {
  // A first byte of 99 prints no time. The eight blanks equal the 2+1+2+1+2 columns of a printed
  // time, so the texts behind it stay in place.
  if (t[0] == 99) {
    blanks(8);
    return;
  }
  integer(t[0], 2);
  text(":");
  integer(t[1], 2);
  text(":");
  integer(t[2], 2);
}
void date_of(const uint8_t* d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02u.%02u.%02u", unsigned(d[0]), unsigned(d[1]), unsigned(d[2]));
  text(b);
}
void accuracy_class(int8_t c) {
  static const char* const kClasses[6] = {"甲一", "甲二", "甲三", "乙一", "乙二", "乙三"};
  if (c >= 1 && c <= 6)
    text(kClasses[c - 1]);
  else
    blanks(4);
}
void known_distance() {
  const Parcel& p = state().parcel;
  if (p.known == 0.0)
    blanks(11);
  else
    real(p.known, 6, state().cond.distance_digits, 11);
}
void elevation() {
  const Parcel& p = state().parcel;
  if (p.elevation == 0.0) {
    blanks(8);
  } else {
    // The text is cut at 8 bytes but not padded here, unlike in real(), so the "m" follows
    // directly on what FMPR gives.
    uint8_t t[256] = {};
    FMPR(p.elevation, 4, state().cond.elevation_digits, 1, t);
    std::string s(qor::pstr_view(t));
    if (s.size() > 8) s.resize(8);
    text(s);
  }
  text("m");
}
void scale() {
  const double m = state().parcel.head.scale;
  if (m == 0.0)
    blanks(9);
  else
    real(m, 4, 6, 11);
}

void TYTLE_OUT1() {
  blanks(2);
  blanks(16);
  FREE_ST_TITLE(qor::PStr("一筆地測量観測手簿").raw());
  text("・");
  FREE_ST_TITLE(qor::PStr("計算簿").raw());
  text("［放射法］");
  FREE_ST_LF(1);
}

// Both layouts feed six lines in all: one before the block, three inside it and two after it.
// KEISAN_OUT adds the same number to the row count when it checks for room, so a line added to
// either branch must be weighed there too.
void TYTLE_OUT2() {
  const State& s = state();
  const Parcel& p = s.parcel;
  const Head& h = p.head;
  FREE_ST_LF(1);
  blanks(2);
  text("[ 測  点 ]");
  made_name(h.instrument);
  blanks(1);
  text("精度区分  ");
  accuracy_class(h.accuracy_class);
  if (s.build == Build::Pclobsb2) {
    blanks(6);
    text("天候  ");
    field(h.weather, 10);
    blanks(1);
    text("観測年月日  ");
    date_of(h.date);
    FREE_ST_LF(1);
    blanks(2);
    text("後視点    ");
    made_name(h.backsight);
    blanks(1);
    text("開始時刻  ");
    time_of(h.start);
    blanks(2);
    text("気温  ");
    real(h.temperature, 2, 1, 4);
    text("℃");
    blanks(5);
    text("平均標高 ");
    elevation();
    FREE_ST_LF(1);
    blanks(2);
    text("後視点距離  ");
    known_distance();
    blanks(10);
    text("終了時刻  ");
    time_of(h.end);
    blanks(2);
    text("気圧  ");
    integer(h.pressure, 4);
    text("mmHg");
    blanks(3);
    text("縮尺係数  ");
    scale();
    FREE_ST_LF(1);
    blanks(2);
    text("後視点方向角");
    blanks(2);
    // LARECSUB takes pointers, so it works on copies and the parcel's own coordinates stay as they
    // are. Of its two results only the direction is printed.
    double x0 = p.x0, y0 = p.y0, xb = p.xb, yb = p.yb, length = 0, dir = 0;
    LARECSUB(&x0, &y0, &xb, &yb, &length, &dir);
    angle(dir);
    blanks(6);
    text("器械番号  ");
    field(h.instrument_no, 16);
    blanks(11);
    text("観測者      ");
    field(h.observer, 16);
  } else {
    blanks(14);
    text("観測年月日  ");
    date_of(h.date);
    FREE_ST_LF(1);
    blanks(2);
    text("後視点    ");
    made_name(h.backsight);
    blanks(1);
    text("後視点距離  ");
    known_distance();
    blanks(5);
    text("器械番号 ");
    field(h.instrument_no, 16);
    FREE_ST_LF(1);
    blanks(2);
    text("開始時刻     ");
    time_of(h.start);
    blanks(12);
    text("終了時刻  ");
    time_of(h.end);
    blanks(10);
    text("観測者   ");
    field(h.observer, 16);
    FREE_ST_LF(1);
    blanks(2);
    text("天候  ");
    field(h.weather, 10);
    blanks(1);
    text("気温  ");
    real(h.temperature, 2, 1, 4);
    text("℃");
    blanks(4);
    text("気圧  ");
    integer(h.pressure, 4);
    text("mmHg");
    blanks(3);
    text("平均標高 ");
    elevation();
    blanks(2);
    text("縮尺係数  ");
    scale();
  }
  FREE_ST_LF(2);
}

void TYTLE_OUT3() {
  blanks(2);
  blanks(4);
  text("視準点                水平角    ");
  blanks(4);
  text(state().build == Build::Pclobsb2 ? "鉛直角      測定距離        "
                                        : "方向角      水平距離        ");
  text("座標Ｘ        座標Ｙ  備  考");
  FREE_ST_LF(1);
}

// Takes 1+13+1+13+2 = 30 columns with or without brackets. row_line prints blanks(30) where there
// are no coordinates, so a change of width here must be made there as well, or the remarks will
// shift.
void coordinates(double x, double y, bool brackets) {
  const int32_t l = state().cond.distance_digits;
  text(brackets ? "(" : " ");
  real(x, 8, l, 13);
  blanks(1);
  real(y, 8, l, 13);
  text(brackets ? ") " : "  ");
}

// Prints the row held in state().last, so KEISANSYOR(k) must have run just before. k itself only
// tells the first row from the others: that row gets the made name and bracketed coordinates.
void row_line(int32_t k) {
  const State& s = state();
  const RowResult& r = s.last;
  const Parcel& p = s.parcel;
  blanks(2);
  if (k == 1)
    made_name(r.row.name);
  else
    plain_name(r.row.name);
  blanks(1);
  angle(r.row.horizontal);
  blanks(1);
  angle(r.row.vertical);
  real(r.row.slope, 6, s.cond.distance_digits, 11);
  if (k == 1) {
    double x = 0, y = 0;
    // READ_DATA serves only as a test that the instrument point is found. The x and y it fills are
    // dropped, and the coordinates printed come from the computed row.
    if (READ_DATA(p.head.instrument, &x, &y))
      coordinates(r.x, r.y, true);
    else
      blanks(30);
  } else if (p.status == 0 && r.horizontal_distance != 0.0) {
    coordinates(r.x, r.y, false);
  } else {
    blanks(30);
  }
  // The remark depends on the kind of row and then on the check mode. For example, kind 3 with
  // mode 2 and a check value of 12 prints 12 and a seconds mark, with mode 1 it prints 12 and mm,
  // and with mode 0 only the word. Kinds outside 0 to 3 print nothing.
  switch (r.row.kind) {
    case 0:
    case 1:
      if (r.backsight && r.horizontal_distance != 0.0 && p.status == 0) {
        check_value(r.check_value);
        text("mm");
      }
      break;
    case 2:
      if (r.check_mode == 1) {
        check_value(r.check_value);
        text("mm");
      } else {
        text("点検");
      }
      break;
    case 3:
      if (r.check_mode == 0) {
        text("検測");
      } else {
        check_value(r.check_value);
        text(r.check_mode == 1 ? "mm" : "\" ");
      }
      break;
    default:
      break;
  }
}

void new_page() {
  FREE_ST_TOP();
  TYTLE_OUT1();
}

}  // namespace

void KEISAN_OUT(SHEET_REC* output, bool* first, int32_t* result) {
  STT_NAM_MAKE();
  open_parcel_tables();
  SYU_JYOKEN_READ();
  FASTMTRX();
  // Cleared by the first parcel that gets here, so the list is opened once. A parcel refused
  // earlier by MPE_AP does not use the flag up.
  if (*first) {
    FREE_ST_OPEN(output, kLinesPerPage, 1, kListItem);
    FREE_ST_TOP();
    TYTLE_OUT1();
    *first = false;
  }
  int32_t n = 0;
  MEIS_SU_GET(&n);
  HEAD_GET();
  *result = 0;
  // Starts a new page when the parcel would not fit below the previous one. A parcel longer than a
  // page is still split by the check in the row loop.
  if (!FREE_ST_CHECK(n + 6)) new_page();
  TYTLE_OUT2();
  // Two lines are the headings and one row, so the headings do not end a page alone.
  if (!FREE_ST_CHECK(2)) {
    new_page();
    FREE_ST_LF(1);
  }
  TYTLE_OUT3();
  // The back-sight row gives the parcel's reference direction before any
  // row is computed, wherever it stands in the sheet.
  BACKSIGHT_SET();
  for (int32_t k = 1; k <= n; ++k) {
    // Checked before the row is computed and printed; a page begun here repeats the header block
    // and the headings.
    if (!FREE_ST_CHECK(1)) {
      new_page();
      TYTLE_OUT2();
      TYTLE_OUT3();
    }
    KEISANSYOR(k);
    row_line(k);
    FREE_ST_LF(1);
  }
  FREE_ST_CLOSE();
  close_parcel_tables();
}

}  // namespace pclobs
