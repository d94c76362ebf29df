// TRAVBOOK's result book (modules KEI_OUT and KEI_OUT2): the traverse
// coordinate result book of one computed route appended to the run's
// free-format list, in the normal layout (35 lines a page) or the A4
// layout (25 lines a page, narrower columns).
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "survcalc/mar_rtn2.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/free_list.h"
#include "y4appkit/obs_keys.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace travcalc {

namespace {

// What differs between the two layouts.
struct BookLayout {
  int32_t lines_per_page;
  int title_indent;       // blanks before the page title
  int angle_width;        // columns of an angle text
  int route_indent;       // blanks before the route line
  int route_name_width;   // 17 normal (one blank more), 16 A4
  int blank_angle_corr;   // row 1 without angle and correction
  int blank_legs;         // rows 1 and n without the leg fields
  int leg_int, leg_width; // integer digits and width of distance, ΔX, ΔY
  std::vector<std::pair<int, const char*>> headings;
};

const BookLayout kNormal = {
    35, 57, 12, 2, 17, 18, 69, 7, 12,
    {{2, "測点名　       方向点名"}, {10, "夾  角 "}, {3, "補正量"}, {2, "方向角    "},
     {5, "水平距離"}, {3, " ＣＯＳ"}, {3, " ＳＩＮ"}, {8, "ΔＸ"}, {3, "ＥＸ"}, {7, "ΔＹ"},
     {3, "ＥＹ"}, {7, "Ｘ"}, {11, "Ｙ"}, {8, "点　名"}}};

const BookLayout kA4 = {
    25, 51, 9, 3, 16, 15, 63, 5, 10,
    {{3, "測点名　         方向点名"}, {7, " 夾  角 "}, {0, "補正量"}, {2, "方向角   "},
     {0, "水平距離"}, {3, " ＣＯＳ"}, {3, " ＳＩＮ"}, {6, "ΔＸ"}, {3, "ＥＸ"}, {5, "ΔＹ"},
     {3, "ＥＹ"}, {7, "Ｘ"}, {11, "Ｙ"}, {6, " 点　名"}}};

class Book {
 public:
  explicit Book(const BookLayout& layout) : L(layout), c(read_conditions()) {}

  void text(const char* t) { FREE_ST_TEXT(qor::PStr(t).raw()); }
  void blanks(int n) {
    if (n > 0) FREE_ST_SPACE(n);
  }
  void real(double v, int32_t ints, int32_t decimals, int32_t width) {
    FMPRA(v, ints, decimals, 1, width);
  }
  // PRI_NO_NM8X / PRI_NO_NM8_A4: a name in `width` columns.
  void name(const uint8_t* record, int offset, int width) {
    uint8_t n[41];
    radtrav::name_at(record, offset, n);
    FREE_ST_TEXT(qor::PStr(display_text(n, 16) + std::string(size_t(width - 16), ' ')).raw());
  }
  // ANGPRB: a packed angle, to whole seconds, in the layout's width; with
  // angles to whole minutes the seconds are left blank.
  void angle(double packed) {
    uint8_t t[256] = {};
    ANGPR(appkit::obs::packed_to_rad(packed), 9, c.angle_digits, 1, t);
    std::string s(qor::pstr_view(t));
    if (c.angle_digits == -60) s = s.substr(0, 6) + std::string(13, ' ');
    s.resize(size_t(std::max(L.angle_width, int(s.size()))), ' ');
    FREE_ST_TEXT(qor::PStr(s.substr(0, size_t(L.angle_width))).raw());
  }

  void page_title() {
    blanks(L.title_indent);
    FREE_ST_TITLE(qor::PStr("＊＊　多角測量座標成果簿　＊＊").raw());
    FREE_ST_LF(1);
  }
  void route_line(const Bytes& h) {
    blanks(L.route_indent);
    text("  路    線    名      ");
    name(h.data(), head::kRouteName, L.route_name_width);
    if (&L == &kNormal) blanks(6);
    FREE_ST_LF(1);
  }
  void headings() {
    for (const auto& [n, t] : L.headings) {
      blanks(n);
      text(t);
    }
    FREE_ST_LF(1);
  }
  void row_line(const Bytes& r, int32_t recno, int32_t n) {
    auto v = [&](int off) { return qor::ld_f64(r.data() + off); };
    name(r.data(), row::kStationName, 16);
    blanks(1);
    uint8_t forward[41];
    radtrav::name_at(r.data(), row::kForwardName, forward);
    int32_t number = 0;
    GET_NO_FM_ENAME(forward, &number);
    if (number == 0)
      blanks(16);
    else
      name(r.data(), row::kForwardName, 16);
    blanks(1);
    if (recno == 1) {
      blanks(L.blank_angle_corr);
    } else {
      angle(v(row::kAngle));
      blanks(1);
      real(double(int8_t(r[size_t(row::kCorrection)])), 4, 0, 4);
      blanks(1);
    }
    angle(v(row::kDirection));
    blanks(1);
    if (recno == 1 || recno == n) {
      blanks(L.blank_legs);
    } else {
      real(v(row::kDistance), L.leg_int, c.dist_digits, L.leg_width);
      blanks(1);
      real(v(row::kCos), 2, c.cs_digits, 9);
      blanks(1);
      real(v(row::kSin), 2, c.cs_digits, 9);
      blanks(1);
      real(v(row::kDx), L.leg_int, c.coord_digits, L.leg_width);
      blanks(1);
      real(double(int8_t(r[size_t(row::kCorrX)])), 4, c.dist_digits, 4);
      blanks(1);
      real(v(row::kDy), L.leg_int, c.coord_digits, L.leg_width);
      blanks(1);
      real(double(int8_t(r[size_t(row::kCorrY)])), 4, c.dist_digits, 4);
      blanks(1);
    }
    if (recno != n) {
      real(v(row::kX), 7, c.coord_digits, 12);
      blanks(1);
      real(v(row::kY), 7, c.coord_digits, 12);
      blanks(1);
      name(r.data(), row::kThirdName, 16);
    }
    FREE_ST_LF(1);
  }

  // The four summary lines; the limits of the route's accuracy record, or
  // blanks when the route has none.
  void summary(const Bytes& h, bool has_limits, double angle_limit, double coord_limit) {
    const bool a4 = &L == &kA4;
    auto v = [&](int off) { return qor::ld_f64(h.data() + off); };
    auto coord = [&](double x) {
      if (a4)
        real(x, 5, c.coord_digits, 10);
      else
        real(x, 7, c.coord_digits, 12);
    };
    auto wide = [&](double x) {
      real(x, 7, c.coord_digits, 12);
      blanks(1);
    };
    text("観測方向角 ");
    blanks(23);
    angle(v(head::kLastDir));
    blanks(4);
    text("ΣＳ　");
    blanks(a4 ? 4 : 9);
    real(v(head::kSumS), 7, c.dist_digits, 12);
    blanks(a4 ? 1 : 2);
    text(a4 ? "ＤＸ・ＤＹ     " : "ＤＸ・ＤＹ　");
    blanks(a4 ? 5 : 7);
    coord(v(head::kSumDx));
    blanks(6);
    coord(v(head::kSumDy));
    blanks(1);
    text(a4 ? "出発 " : "出発点 ");
    wide(v(head::kStartXUsed));
    wide(v(head::kStartYUsed));
    FREE_ST_LF(1);

    text("既知方向角 ");
    blanks(23);
    angle(v(head::kEndDirUsed));
    blanks(4);
    text("座標の閉合差");
    if (a4) {
      coord(v(head::kLinear));
      blanks(1);
      text("ΣＥＸ・ΣＥＹ ");
      blanks(5);
    } else {
      blanks(3);
      coord(v(head::kLinear));
      blanks(2);
      text("ΣＥＸ・ΣＥＹ　");
      blanks(3);
    }
    coord(v(head::kClosureX));
    blanks(6);
    coord(v(head::kClosureY));
    blanks(1);
    text(a4 ? "到着 " : "到着点 ");
    wide(v(head::kEndXUsed));
    wide(v(head::kEndYUsed));
    FREE_ST_LF(1);

    text("角の閉合差 ");
    blanks(23);
    angle(v(head::kMisclosure));
    if (a4) {
      blanks(4);
      text("座標の公差  ");
    } else {
      blanks(3);
      text(" 座標の公差  ");
      blanks(3);
    }
    if (has_limits)
      coord(coord_limit);
    else
      blanks(a4 ? 10 : 12);
    FREE_ST_LF(1);

    text("角の公差   ");
    blanks(23);
    if (has_limits)
      angle(angle_limit);
    else
      blanks(L.angle_width);
    if (a4) {
      blanks(4);
      text("測点数　      ");
      blanks(4);
    } else {
      blanks(3);
      text(" 測点数　      ");
      blanks(9);
    }
    real(double(qor::ld_i16(h.data() + head::kAngles)), 3, 0, 3);
    if (a4) {
      blanks(2);
      text("精度 ");
      blanks(15);
    } else {
      blanks(3);
      text("精度");
      blanks(17);
    }
    text("1/");
    real(double(qor::ld_i32(h.data() + head::kPrecision)), 7, 0, 7);
    FREE_ST_LF(1);
  }

  void print(const SHEET_REC* input, const SHEET_REC* list, bool* first);

 private:
  const BookLayout& L;
  // The print conditions: digits of angles, distances, coordinates, sines
  // and cosines (every value printed half up).
  Conditions c;
};

void Book::print(const SHEET_REC* input, const SHEET_REC* list, bool* first) {
  STT_NAM_MAKE();
  bool opened_now = false;
  if (*first) {
    FREE_ST_OPEN(list, L.lines_per_page, 1, 2);
    *first = false;
    opened_now = true;
  }
  const survcalc::SheetLabel hl = survcalc::label_of(input, kHeadLabel);
  const survcalc::SheetLabel rl = survcalc::label_of(input, kRowLabel);
  const int32_t n = survcalc::record_count(rl);
  const int32_t h = survcalc::record_count(hl);
  Bytes hr(kHeadSize), r(kRowSize);
  survcalc::read_record(hl, std::max<int32_t>(1, (h + 24) / 25), hr.data(), kHeadSize);

  // The route's limits from its accuracy record.
  uint8_t route[41];
  radtrav::name_at(hr.data(), head::kRouteName, route);
  LOS_REC los{};
  const bool has_limits = route_accuracy(route, &los);
  double angle_limit = los.direction_limit / 3600.0;  // ANG_CHG2 with method 2
  survcalc::DEG_DMS2(&angle_limit, 2, c.angle_digits);
  MAR_RTN(c.angle_digits, 2, &angle_limit);
  angle_limit /= 10000.0;
  double coord_limit = los.position_limit;
  MAR_RTN(c.coord_digits, 2, &coord_limit);

  if (!FREE_ST_CHECK(n + 7) || opened_now) {
    FREE_ST_TOP();
    page_title();
  }
  route_line(hr);
  headings();
  for (int32_t i = 1; i <= n; ++i) {
    if (!FREE_ST_CHECK(i == n ? 4 : 1)) {
      FREE_ST_TOP();
      page_title();
      headings();
    }
    // A row that cannot be read is left out rather than printed from the
    // row before.
    if (survcalc::read_record(rl, i, r.data(), kRowSize)) row_line(r, i, n);
  }
  if (!FREE_ST_CHECK(4)) {
    FREE_ST_TOP();
    page_title();
  }
  Bytes sr(kHeadSize);
  survcalc::read_record(hl, std::max<int32_t>(1, (n + 24) / 25), sr.data(), kHeadSize);
  summary(sr, has_limits, angle_limit, coord_limit);
  if (FREE_ST_CHECK(1)) FREE_ST_LF(1);
}

}  // namespace

void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* list, bool* first, int32_t* result) {
  Book(kNormal).print(input, list, first);
  *result = 0;
}

void KEISAN_OUT_A4(const SHEET_REC* input, const SHEET_REC* list, bool* first, int32_t* result) {
  Book(kA4).print(input, list, first);
  *result = 0;
}

}  // namespace travcalc
