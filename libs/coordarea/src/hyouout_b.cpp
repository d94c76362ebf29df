// Module HYOUOUT of generation B.
#include "coordarea/hyouout_b.h"

#include <string_view>
#include <vector>

#include "coordarea/calc_utl.h"
#include "coordarea/gwks_ctl.h"
#include "coordarea/hitu_tbl.h"
#include "coordarea/hitu_utl.h"
#include "coordarea/keisub.h"
#include "coordarea/name_pos.h"
#include "coordarea/newapi.h"
#include "coordarea/rdb_mem.h"
#include "coordarea/sheet_texts.h"
#include "coordarea/tis_xy.h"
#include "coordarea/work_drawing.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/survey.h"

namespace coordarea::hyou_b {

namespace {

using hyou::Conditions;
using hyou::Edition;

// Writes the calculation sheets of generation B, one per parcel number from the memo pass. The
// control flow is that of generation A, and the sheet, figure and field helpers are borrowed from
// hyou. The vertices live in the HITU table, read through accessors that count from 1, so
// KEISAN_SYORI_MAIN has to succeed before points, areas or rows are taken from it. Table rows are
// worked out from neighbouring vertices while printing, and carry neither a sheet name nor a
// partial area.
constexpr int16_t kFigureItem = 9;
constexpr int32_t kTable = 1001;
constexpr int32_t kParcelFigure = 37;
constexpr int32_t kPointFigure = 1;

// A text of blanks alone becomes empty, which MEISAI_PRINT treats as no name.
std::string rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Items 8, 3, 4 and 5 over the parcel table.
void SCALE_OUT(int32_t scale, int32_t digits) {
  double area2 = 0, area = 0, cx = 0, cy = 0;
  gen_b::HITU_KAKU_ALL_MEN(digits, &area2, &area, &cx, &cy);
  hyou::SCALE_AREA_OUT(scale, area2, area);
}

// Entry 1 of the HITU table becomes element 0 of the vector.
std::vector<hyou::FigurePoint> figure_points() {
  std::vector<hyou::FigurePoint> pts;
  for (int32_t i = 1; i <= gen_b::HITU_MAX(); ++i)
    pts.push_back({gen_b::HITU_ENO(i), gen_b::HITU_X(i), gen_b::HITU_Y(i)});
  return pts;
}

void parcel(void* edb, const std::string& form, Edition edition, int32_t number,
            const GWKS_SETTINGS& s, int32_t sheet_scale, int32_t system, const Conditions& c) {
  uint8_t name[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, kParcelFigure, number, name, &rc);
  if (rc != 0 || name[0] == 0) return;
  uint8_t part[81] = {};
  GET_NM_FM_ENAME(name, part);
  const std::string land(qor::pstr_view(part));
  const bool named = edition == Edition::Named;
  int32_t calculated = 0;
  if (named) NAME_POS_STT(edb, name, &calculated);
  int32_t opened = 0;
  NZ_OPN_MAKE_SHEET(qor::PStr(form).raw(), qor::PStr(hyou::SHEET_NAME(edition, land)).raw(),
                    &opened);
  CCB window{};
  hyou::DOING_MSG_OPEN(&window, edition, name);
  int32_t w10 = 0, h10 = 0;
  NZ_GETGRP_SIZE(kFigureItem, &w10, &h10);
  const double w = w10 * 0.1, h = h10 * 0.1;
  int32_t scale = 0;
  double mn[2] = {}, mx[2] = {};
  gen_b::HITU_SYUKUSYAKU_GET(edb, name, &scale, w, h, &mn[0], &mn[1], &mx[0], &mx[1]);
  int32_t status = 0;
  // A failure here does not return, since the sheet, the window and the name positions are already
  // open and are closed further down.
  if (!WT_DB_OPEN(w, h, WorkDrawingNames{"KVN-Varnok(地籍)", "B:SOKURYO2.IMG"})) {
    hyou::FIGURE_MESSAGE();
    status = 1;
  }
  if (status == 0) gen_b::KEISAN_SYORI_MAIN(name, sheet_scale, system, c.coord_digits, &status);
  if (status == 0) {
    const std::vector<hyou::FigurePoint> pts = figure_points();
    // The lambda holds pts by reference; DRAW_FIGURE calls it before returning, while pts still
    // exists.
    if (hyou::DRAW_FIGURE(s, scale, mn, w, h, false, [&] {
          hyou::ZUKEI_OUT_POINTS(edb, edition, s, pts, mx, w, h);
        })) {
      hyou::ZOKU_SEI_GET(name, s);
      SCALE_OUT(scale, c.coord_digits);
      for (int32_t i = 1; i <= gen_b::HITU_MAX(); ++i) MEISAI_PRINT(edb, i, c);
    } else {
      hyou::FIGURE_MESSAGE();
      status = 1;
    }
  }
  if (named) NAME_POS_END();
  CON_CLOSE(&window);
  int32_t r = 0;
  // Any failure after the sheet was opened leads to its deletion rather than to a half-filled
  // sheet.
  if (status == 0)
    NZ_CLS_MAKE_SHEET(&r);
  else
    NZ_CLS_MAKE_SHEET_DEL(&r);
  WT_DB_DEL();
}

}  // namespace

// Row i describes point i and the edge from it to the next point. An index outside the table
// returns before a record is opened.
void MEISAI_PRINT(void* edb, int32_t i, const Conditions& c) {
  const int32_t n = gen_b::HITU_MAX();
  if (i < 1 || i > n) return;
  NZ_CSD_WRITE_RECORD_STT(kTable);
  // The last point joins the first: with 4 points, row 4 runs from point 4 to point 1.
  const int32_t d = c.coord_digits, j = i == n ? 1 : i + 1;
  const int32_t p = gen_b::HITU_ENO(i);
  // Rounded before LARECSUB, so that length and direction belong to the coordinates as printed.
  double x = KS_ROUND(gen_b::HITU_X(i), d), y = KS_ROUND(gen_b::HITU_Y(i), d);
  double x2 = KS_ROUND(gen_b::HITU_X(j), d), y2 = KS_ROUND(gen_b::HITU_Y(j), d);
  double length = 0, direction = 0;
  LARECSUB(&x, &y, &x2, &y2, &length, &direction);
  // Direction and length are rounded in place with the same digits and methods that format them
  // below.
  ANG_MAR(c.direction_digits, c.direction_method, &direction);
  MAR_RTN(c.length_digits, c.length_method, &length);
  if (p != 0) {
    uint8_t enm[41] = {};
    int32_t rc = 1;
    GET_ENM_FM_NO(edb, kPointFigure, p, enm, &rc);
    const std::string text =
        rc == 0 ? rtrim(SHT_DISP_SP(std::string(qor::pstr_view(enm)), c.selection)) : "";
    if (!text.empty()) hyou::CELL_PUT(10, text);
  }
  hyou::CELL_PUT(11, hyou::FMPR_TEXT(x, 8, d, c.coord_method));
  hyou::CELL_PUT(12, hyou::FMPR_TEXT(y, 8, d, c.coord_method));
  hyou::CELL_PUT(13, hyou::FMPR_TEXT(length, 7, c.length_digits, c.length_method));
  uint8_t t[256] = {};
  ANGPR(direction, 10, c.direction_digits, c.direction_method, t);
  hyou::CELL_PUT(14, rtrim(qor::pstr_view(t)));
  NZ_CSD_WRITE_RECORD_END();
}

// The settings, coordinate system and print conditions are read once and apply to the whole run;
// the loop ends when RDB_MEMO_REP returns false.
void HYOU_OUT_CONTROL(void* edb, const std::string& form, Edition edition) {
  STT_TISXY();
  GWKS_SETTINGS s{};
  int32_t item8 = 0, item2 = 0, system = 1;
  gen_b::JYO_KEN_GET(&s, &item8, &item2);
  gen_b::ZKEI_GET(&system);
  const Conditions c = hyou::JOKEN_GET();
  RDB_MEMO_REP_STT();
  uint8_t land[81] = {};
  for (int32_t number = 0; RDB_MEMO_REP(land, &number);)
    parcel(edb, form, edition, number, s, item2, system, c);
  END_TISXY();
}

}  // namespace coordarea::hyou_b
