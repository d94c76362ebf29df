// The double-meridian-distance results list of one parcel, in the
// full-width and the A4 layouts.
#include "kei_out.h"

#include <vector>

#include "arearslt/print_fields.h"
#include "arearslt/records.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"

namespace arrsdmfr {

namespace {

using arearslt::text;

struct Layout {
  int32_t lines;
  int32_t lead;        // blanks before every line but the title
  int32_t title_gap;
  int32_t heading[9];  // gaps before Ｘ, Ｙ, 緯距, 経距, 倍横距, 倍積, 内角, 方向角, 辺長
  int32_t after_name, between, before_angle, between_angles, before_length;
  int32_t angle_field;
  bool hyphen;         // row angles joined by "-"
  int32_t totals_gap;
  const char* double_area_label;
  int32_t before_perimeter;
  int32_t extra2, before_tsubo;
  const char* tsubo_label;
};

const Layout kFull = {35, 8, 58, {20, 14, 12, 10, 8, 8, 10, 7, 11}, 2, 4, 3, 3, 4, 13, true, 76,
                      " 　　倍　面　積　＝　", 18, 8, 3, "坪　数　＝　"};
const Layout kA4 = {25, 6, 43, {19, 12, 10, 8, 6, 6, 9, 6, 8}, 1, 2, 3, 2, 3, 12, false, 66,
                    "　 倍　面　積　＝　 ", 15, 6, 4, "坪　数　＝ "};

struct Digits {
  int32_t angle = 0;
  uint8_t angle_method = 1;
  int32_t length = 3, coord = 3, tsubo = 2, double_area = 3, area = 3, product = 6;
};

Digits MEN_JKN_GET() {
  uint8_t coord[3] = {}, angle[2] = {}, length[2] = {}, tsubo[2] = {}, area[2] = {},
          double_area[2] = {};
  STT_JKN_WND(3);
  RCL_JKN_DATA(2, coord, 3);
  RCL_JKN_DATA(3, angle, 2);
  RCL_JKN_DATA(4, length, 2);
  RCL_JKN_DATA(9, tsubo, 2);
  RCL_JKN_DATA(10, area, 2);
  RCL_JKN_DATA(11, double_area, 2);
  END_JKN_WND();
  Digits d;
  d.angle = int8_t(angle[0]);
  d.angle_method = angle[1];
  d.length = int8_t(length[0]);
  d.coord = int8_t(coord[1]);
  d.tsubo = int8_t(tsubo[0]);
  d.area = int8_t(area[0]);
  d.double_area = int8_t(double_area[0]);
  d.product = 2 * d.coord;
  return d;
}

void value(double v, int32_t width, int32_t digits, int32_t field) {
  FMPRA(v, width, digits, 1, field);
}

void title_line(const Layout& l) {
  FREE_ST_SPACE(l.title_gap);
  FREE_ST_TITLE(qor::PStr("＊＊　座標面積成果表（倍横距）　＊＊").raw());
  FREE_ST_LF(1);
}

void parcel_line(const Layout& l, const arearslt::HEAD_REC& h) {
  FREE_ST_SPACE(l.lead);
  text("地番 (");
  arearslt::PRI_NO_NM(204, h.name);
  text(")");
  FREE_ST_SPACE(6);
  text("地区名 (");
  FREE_ST_TEXT(h.district_name);
  text(")");
  FREE_ST_LF(1);
}

void heading_line(const Layout& l) {
  static const char* const texts[] = {"Ｘ", "Ｙ", "緯  距", "経  距", "倍  横  距",
                                      "倍  積", "内  角", "方  向  角", "辺  長"};
  FREE_ST_SPACE(l.lead);
  FREE_ST_SPACE(5);
  text("測　点");
  for (int i = 0; i < 9; ++i) {
    FREE_ST_SPACE(l.heading[i]);
    text(texts[i]);
  }
  FREE_ST_LF(1);
}

void row_line(const Layout& l, const Digits& d, const arearslt::ROW_REC& r, bool first_row) {
  FREE_ST_SPACE(l.lead);
  arearslt::PRI_NO_NM(201, r.name);
  FREE_ST_SPACE(l.after_name);
  value(r.x, 7, d.coord, 12);
  FREE_ST_SPACE(l.between);
  value(r.y, 7, d.coord, 12);
  if (!first_row) {
    for (int k = 0; k < 3; ++k) {
      FREE_ST_SPACE(l.between);
      value(r.v[k], 7, d.coord, 12);
    }
    FREE_ST_SPACE(l.between);
    value(r.v[3], 7, d.product, 16);
    FREE_ST_SPACE(l.before_angle);
    arearslt::ANGPRB(arearslt::DMS_RAD(r.v[6], d.angle, d.angle_method), 9, d.angle, 1,
                     l.angle_field, l.hyphen);
    FREE_ST_SPACE(l.between_angles);
    arearslt::ANGPRB(arearslt::DMS_RAD(r.v[7], d.angle, d.angle_method), 9, d.angle, 1, 12,
                     l.hyphen);
    FREE_ST_SPACE(l.before_length);
    value(r.v[8], 5, d.length, 10);
  }
  FREE_ST_LF(1);
}

void print(const Layout& l, const SHEET_REC* input, const SHEET_REC* output, bool* first,
           int32_t* result) {
  *result = 0;
  const Digits d = MEN_JKN_GET();

  // Every record of the parcel is read first: a parcel whose records
  // cannot all be read is not printed.
  uint8_t handle[6] = {};
  int32_t r = 0, n = 0;
  CSD_DBH_GET(input, 7, handle, &r);
  CSD_RECORD_CNT(handle, &n, &r);
  if (r != 0 || n < 1) {
    *result = 1;
    return;
  }
  std::vector<arearslt::ROW_REC> rows(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    int32_t spare = 0;
    CSD_READ_RECORD(handle, i, &rows[size_t(i - 1)], int16_t(sizeof(arearslt::ROW_REC)), &spare,
                    &r);
    if (r != 0) {
      *result = 1;
      return;
    }
  }
  const int16_t last = int16_t((n + 24) / 25);
  arearslt::HEAD_REC h{};
  bool found = false;
  int32_t r1 = 0, r2 = 0, r3 = 0;
  GET_SDBM_DATA(input, 2, 1, h.name, 41, &found, &r1);
  GET_SDBM_DATA(input, 5, 1, h.district_name, 21, &found, &r2);
  double totals[5] = {};
  for (int k = 0; k < 5; ++k) {
    GET_SDBM_DATA(input, int16_t(20 + k), last, &totals[k], 8, &found, &r3);
    if (r3 != 0) break;
  }
  if (r1 != 0 || r2 != 0 || r3 != 0) {
    *result = 1;
    return;
  }

  bool opened_now = false;
  if (*first) {
    FREE_ST_OPEN(output, l.lines, 1, 2);
    *first = false;
    opened_now = true;
  }
  if (opened_now || !FREE_ST_CHECK(n + 4)) {
    FREE_ST_TOP();
    title_line(l);
  }
  parcel_line(l, h);
  heading_line(l);
  for (int32_t i = 1; i <= n; ++i) {
    if (!FREE_ST_CHECK(i == n ? 3 : 1)) {
      FREE_ST_TOP();
      title_line(l);
      parcel_line(l, h);
      heading_line(l);
    }
    row_line(l, d, rows[size_t(i - 1)], i == 1);
  }
  if (!FREE_ST_CHECK(2)) {
    FREE_ST_TOP();
    title_line(l);
  }
  FREE_ST_SPACE(l.lead);
  FREE_ST_SPACE(l.totals_gap);
  text("合　　計");
  text(l.double_area_label);
  value(totals[0], 7, d.double_area, 16);
  arearslt::ANGPRB(totals[2], 12, d.angle, 1, 15, false);
  FREE_ST_SPACE(l.before_perimeter);
  value(totals[3], 7, d.length, 12);
  FREE_ST_LF(1);
  FREE_ST_SPACE(l.lead);
  FREE_ST_SPACE(l.totals_gap);
  FREE_ST_SPACE(l.extra2);
  text(" 　　面    　積　＝　");
  value(totals[1], 7, d.area, 17);
  FREE_ST_SPACE(l.before_tsubo);
  text(l.tsubo_label);
  value(totals[4], 7, d.tsubo, 16);
  if (FREE_ST_CHECK(1)) FREE_ST_LF(1);
}

}  // namespace

void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* output, bool* first, int32_t* result) {
  print(kFull, input, output, first, result);
}

void KEISAN_OUT_A4(const SHEET_REC* input, const SHEET_REC* output, bool* first,
                   int32_t* result) {
  print(kA4, input, output, first, result);
}

}  // namespace arrsdmfr
