// The latitude-departure results list of one parcel, in the standard and
// the A4 layouts: the same lines with a 23- or 8-column margin.
#include "kei_out.h"

#include "arearslt/list_print.h"
#include "arearslt/print_fields.h"
#include "arearslt/records.h"
#include "qcore/text.h"
#include "y4appkit/free_list.h"

namespace arrsldfr {

namespace {

using arearslt::text;

struct Layout {
  int32_t lines;
  int32_t margin;
  int32_t title_gap;
};

const Layout kFull = {35, 23, 58};
const Layout kA4 = {25, 8, 43};

void value(double v, int32_t digits, int32_t field) { FMPRA(v, 7, digits, 1, field); }

void title_line(const Layout& l) {
  FREE_ST_SPACE(l.title_gap);
  FREE_ST_TITLE(qor::PStr("＊＊　座標面積成果表（経緯距）　＊＊").raw());
  FREE_ST_LF(1);
}

void heading_line(const Layout& l) {
  struct Gap {
    int32_t blanks;
    const char* text;
  };
  static const Gap gaps[] = {{5, "測　点"},  {23, "Ｘ"},     {15, "Ｙ"},     {14, "ＤＸ"},
                             {12, "Ｙ×ＤＸ"}, {10, "内　角"}, {10, "方向角"}, {12, "辺　長"}};
  FREE_ST_SPACE(l.margin);
  for (const Gap& g : gaps) {
    FREE_ST_SPACE(g.blanks);
    text(g.text);
  }
  FREE_ST_LF(1);
}

// The first and the last row (the ring's closing repetitions) show the
// name and the coordinates only.
void row_line(const Layout& l, const arearslt::ListDigits& d, const arearslt::ROW_REC& r,
              bool inner) {
  FREE_ST_SPACE(l.margin);
  arearslt::PRI_NO_NM(201, r.name);
  FREE_ST_SPACE(5);
  value(r.x, d.coord, 12);
  FREE_ST_SPACE(5);
  value(r.y, d.coord, 12);
  FREE_ST_SPACE(5);
  if (inner) {
    value(r.v[4], d.coord, 12);
    FREE_ST_SPACE(5);
    value(r.v[5], d.product, 16);
    FREE_ST_SPACE(4);
    arearslt::ANGPRB(arearslt::DMS_RAD(r.v[6], d.angle, d.angle_method), 9, d.angle, 1, 12,
                     true);
    FREE_ST_SPACE(4);
    arearslt::ANGPRB(arearslt::DMS_RAD(r.v[7], d.angle, d.angle_method), 9, d.angle, 1, 12,
                     true);
    FREE_ST_SPACE(5);
    value(r.v[8], d.length, 12);
  }
  FREE_ST_LF(1);
}

void print(const Layout& l, const SHEET_REC* input, const SHEET_REC* output, bool* first,
           int32_t* result) {
  const arearslt::ListDigits d = arearslt::MEN_JKN_GET();
  arearslt::ParcelList p;
  if (!arearslt::read_parcel_list(input, &p)) {
    *result = 1;
    return;
  }
  const int32_t n = int32_t(p.rows.size());
  arearslt::ListLines lines;
  lines.lines = l.lines;
  lines.title = [&] { title_line(l); };
  lines.parcel = [&] { arearslt::parcel_line(l.margin, p.head); };
  lines.heading = [&] { heading_line(l); };
  lines.row = [&](int32_t i) { row_line(l, d, p.rows[size_t(i - 1)], i > 1 && i < n); };
  lines.totals = [&] {
    FREE_ST_SPACE(l.margin);
    FREE_ST_SPACE(50);
    text("合　　計");
    text(" 　　倍　面　積　＝");
    value(p.totals[0], d.double_area, 16);
    FREE_ST_SPACE(1);
    arearslt::ANGPRB(p.totals[2], 12, d.angle, 1, 15, false);
    FREE_ST_SPACE(21);
    value(p.totals[3], d.length, 12);
    FREE_ST_LF(1);
    FREE_ST_SPACE(l.margin);
    FREE_ST_SPACE(58);
    text(" 　　面    　積　＝");
    value(p.totals[1], d.area, 17);
    FREE_ST_SPACE(5);
    text("坪　数　＝　");
    value(p.totals[4], d.tsubo, 16);
    FREE_ST_LF(1);
  };
  arearslt::print_parcel_list(lines, output, n, first);
}

}  // namespace

void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* output, bool* first, int32_t* result) {
  print(kFull, input, output, first, result);
}

void KEISAN_OUT_A4(const SHEET_REC* input, const SHEET_REC* output, bool* first,
                   int32_t* result) {
  print(kA4, input, output, first, result);
}

}  // namespace arrsldfr
