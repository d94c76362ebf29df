// The double-meridian-distance results list of one parcel, in the
// full-width and the A4 layouts.
#include "kei_out.h"

#include "arearslt/list_print.h"
#include "arearslt/print_fields.h"
#include "arearslt/records.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"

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

using Digits = arearslt::ListDigits;

void value(double v, int32_t width, int32_t digits, int32_t field) {
  FMPRA(v, width, digits, 1, field);
}

void title_line(const Layout& l) {
  FREE_ST_SPACE(l.title_gap);
  FREE_ST_TITLE(qor::PStr("＊＊　座標面積成果表（倍横距）　＊＊").raw());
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
  const Digits d = arearslt::MEN_JKN_GET();
  // Every record of the parcel is read first: a parcel whose records
  // cannot all be read is not printed.
  arearslt::ParcelList p;
  if (!arearslt::read_parcel_list(input, &p)) {
    *result = 1;
    return;
  }
  arearslt::ListLines lines;
  lines.lines = l.lines;
  lines.title = [&] { title_line(l); };
  lines.parcel = [&] { arearslt::parcel_line(l.lead, p.head); };
  lines.heading = [&] { heading_line(l); };
  lines.row = [&](int32_t i) { row_line(l, d, p.rows[size_t(i - 1)], i == 1); };
  lines.totals = [&] {
    FREE_ST_SPACE(l.lead);
    FREE_ST_SPACE(l.totals_gap);
    text("合　　計");
    text(l.double_area_label);
    value(p.totals[0], 7, d.double_area, 16);
    arearslt::ANGPRB(p.totals[2], 12, d.angle, 1, 15, false);
    FREE_ST_SPACE(l.before_perimeter);
    value(p.totals[3], 7, d.length, 12);
    FREE_ST_LF(1);
    FREE_ST_SPACE(l.lead);
    FREE_ST_SPACE(l.totals_gap);
    FREE_ST_SPACE(l.extra2);
    text(" 　　面    　積　＝　");
    value(p.totals[1], 7, d.area, 17);
    FREE_ST_SPACE(l.before_tsubo);
    text(l.tsubo_label);
    value(p.totals[4], 7, d.tsubo, 16);
  };
  arearslt::print_parcel_list(lines, output, int32_t(p.rows.size()), first);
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
