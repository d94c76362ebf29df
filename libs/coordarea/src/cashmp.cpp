// The sheet-output editions CASHMP5S and CASHMP6S: conditions, layout,
// header and detail records, the pass over the memo table and the main
// procedure.
#include "coordarea/cashmp.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "coordarea/calc_utl.h"
#include "coordarea/gwks_ctl.h"
#include "coordarea/hitu_tbl.h"
#include "coordarea/hitu_utl.h"
#include "coordarea/hyouout.h"
#include "coordarea/keisan.h"
#include "coordarea/keisub.h"
#include "coordarea/mojsrv.h"
#include "coordarea/rdb_mem.h"
#include "coordarea/tis_xy.h"
#include "framework/framework.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "survcalc/mar_rtn2.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"
#include "y4conlib/y4conlib.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4nonmex/y4nonmex.h"

namespace coordarea::cashmp {

namespace {

// Prints the coordinate and area sheets of the selected work sheets as header and detail records
// of a form. MPE_AP reads the conditions once, then for each work sheet opens a document, sets its
// field formats, reads the parcels and calls HYOU_OUT_CONTROL before closing it. HYOU_OUT_CONTROL
// walks the memo table, has compute fill either point rows or detail rows for a parcel, and writes
// them with as many headers as the rows need pages. The edition decides which computation runs and
// which kind of row is printed.
constexpr int16_t kHeadLabel = 1, kDetailLabel = 5, kRowsItem = 5;
constexpr int32_t kParcelFigure = 37, kPointFigure = 1;

struct Attributes {
  std::string land, category, owner;
};

// A row of the point table: number and coordinates.
struct PointRow {
  int32_t number = 0;
  double x = 0, y = 0;
};

std::string rtrim(std::string_view s) { return std::string(qor::trim_right(s)); }

// Exactly `width` bytes (STR_CUT: a split character becomes a blank).
std::string zen_cut(const std::string& text, int32_t width) {
  // The first cut, at a character boundary, bounds the text before STR_CUT works on it in place.
  qor::PStr t(text.substr(0, qor::safe_cut(text, 80)));
  STR_CUT(t.raw(), width);
  return std::string(qor::pstr_view(t.raw()));
}

// Cuts at a character boundary, so a multi-byte character at the field's end is dropped whole and
// not halved.
void set_text(uint8_t* field, const std::string& text, size_t capacity) {
  qor::pstr_set(field, text.substr(0, qor::safe_cut(text, capacity)), capacity);
}

// The land number comes from the entity name alone and is filled even when the lookups fail.
// Without a FUD record both category and owner stay empty; otherwise a failed lookup empties only
// its own text.
Attributes ZOKU_SEI_GET(const uint8_t* name) {
  Attributes a;
  uint8_t part[81] = {};
  GET_NM_FM_ENAME(name, part);
  // TIBAN_GET.
  for (char ch : qor::pstr_view(part))
    if (ch != ' ') a.land += ch;
  int32_t number = 0, st = 1;
  GET_NO_FM_ENAME(name, &number);
  FUD_REC fud{};
  FUD_GET(number, &fud, &st);
  if (st != 0) return a;
  MAN_REC man{};
  MAN_GET(fud.owner, &man, &st);
  if (st == 0) a.owner = zen_cut(std::string(qor::pstr_view(man.name)), 30);
  CMK_REC cmk{};
  CMK_GET(fud.present, &cmk, &st);
  if (st == 0) a.category = zen_cut(std::string(qor::pstr_view(cmk.name)), 20);
  return a;
}

// The header without its area, as used on every page of a parcel but the last.
void HEAD_DAT_SET2(const Attributes& a, HeadRecord* r) {
  set_text(r->land, a.land, 16);
  set_text(r->category, a.category, 20);
  set_text(r->owner, a.owner, 30);
}

void HEAD_DAT_SET(const Attributes& a, double area, HeadRecord* r) {
  HEAD_DAT_SET2(a, r);
  r->area = area;
  // Rounds a copy, so the record carries both the area as computed and its three-digit form.
  double a3 = area;
  MAR_RTN(3, 1, &a3);
  r->area3 = a3;
}

// The point's names: display form at 0, entity name at 17.
void point_names(void* edb, int32_t number, DetailRecord* r) {
  if (number == 0) return;
  uint8_t enm[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, kPointFigure, number, enm, &rc);
  if (rc != 0) return;
  uint8_t disp[41] = {};
  SHT_DISP_REP(101, enm, disp);
  set_text(r->display, std::string(qor::pstr_view(disp)), 16);
  set_text(r->name, std::string(qor::pstr_view(enm)), 40);
}

// CASHMP6S: row j of the point table, the side to the next point.
void point_row(void* edb, const std::vector<PointRow>& pts, size_t j, const MpConditions& c,
               DetailRecord* r) {
  const PointRow& a = pts[j];
  // The last point pairs with the first, which gives the closing side: with 4 points, j = 3 leads
  // to point 0.
  const PointRow& b = pts[j + 1 == pts.size() ? 0 : j + 1];
  point_names(edb, a.number, r);
  double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
  // Rounding comes before the side is computed, so length and direction are derived from the
  // coordinates as printed.
  for (double* v : {&x1, &y1, &x2, &y2}) MAR_RTN(c.d, 1, v);
  double length = 0, direction = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &length, &direction);
  ANG_MAR(c.direction_digits, c.direction_method, &direction);
  MAR_RTN(c.length_digits, c.length_method, &length);
  r->x = x1;
  r->y = y1;
  r->length = length;
  r->direction = PACKED_DIRECTION(direction);
}

// CASHMP5S: detail row j of the computation; the sheet name on a piece's
// first row, its area on its last.
void detail_row(void* edb, const KsDetail& row, const MpConditions& c, DetailRecord* r) {
  point_names(edb, row.number, r);
  r->x = row.x;
  r->y = row.y;
  r->length = row.length;
  r->direction = PACKED_DIRECTION(row.direction);
  std::string remark;
  if (!rtrim(row.sheet_name).empty()) {
    qor::PStr sheet(row.sheet_name.substr(0, qor::safe_cut(row.sheet_name, 80)));
    GET_CHG_ZKAKU(sheet.raw());
    remark = std::string(qor::pstr_view(sheet.raw()));
  }
  // Runs after the sheet name, so on a row that has both, as in a piece with a single row, the
  // area is what gets printed. With c.d = 3 it is formatted with 7 decimals.
  if (row.area != 0) {
    uint8_t t[256] = {};
    FMPR(row.area, 9, 2 * c.d + 1, c.coord_method, t);
    remark = std::string(qor::pstr_view(t));
  }
  set_text(r->remark, remark, 18);
}

// The caller owns the window and closes it with CON_CLOSE.
void DOING_MSG_OPEN(CCB* ccb, const uint8_t* name) {
  CON_OPEN(ccb, 28, 2);
  const std::string text = std::string("座標面積計算書作成中") + "\r\n" + hyou::PROGRESS_PARCEL(name);
  FLASH_ST_DSP(ccb, 7, 0, 0, qor::PStr(text).raw());
}

// The parcel's rows and area once computed; false when it stopped.
bool compute(void* edb, const uint8_t* name, Edition edition, int32_t scale, int32_t system,
             const MpConditions& c, std::vector<PointRow>* pts, std::vector<KsDetail>* details,
             double* area) {
  int32_t status = 0;
  if (edition == Edition::Mp6SB) {
    int32_t s = 0;
    double box[4] = {};
    // Called for the boundary it loads, which KEISAN_SYORI_MAIN works on; the scale and box it
    // returns are not used here.
    gen_b::HITU_SYUKUSYAKU_GET(edb, name, &s, 100.0, 100.0, &box[0], &box[1], &box[2],
                               &box[3]);
    gen_b::KEISAN_SYORI_MAIN(name, scale, system, c.d, &status);
    if (status != 0) return false;
    double area2 = 0, cx = 0, cy = 0;
    // Measured after the computation, which may have reversed the boundary, so the area and the
    // rows below come from the same final order.
    gen_b::HITU_KAKU_ALL_MEN(c.d, &area2, area, &cx, &cy);
    for (int32_t i = 1; i <= gen_b::HITU_MAX(); ++i)
      pts->push_back({gen_b::HITU_ENO(i), gen_b::HITU_X(i), gen_b::HITU_Y(i)});
    return true;
  }
  sheet_output::KEISAN_SYORI_MAIN(edb, name, scale, c.d, &status);
  if (status != 0) return false;
  KsTables t = KS_TABLES();
  KAKU_ALL_MEN(t);
  *area = t.area;
  // Only one of the two lists is filled, and HYOU_OUT_CONTROL counts its rows by the same test on
  // the edition.
  if (edition == Edition::Mp5S) {
    *details = t.detail;
  } else {
    // The vertex table is 1-based; element 0 is skipped.
    for (int32_t i = 1; i <= t.n(); ++i)
      pts->push_back({t.vertex[size_t(i)].number, t.vertex[size_t(i)].x, t.vertex[size_t(i)].y});
  }
  return true;
}

}  // namespace

MpConditions JOKEN_GET() {
  MpConditions c;
  uint8_t coord[3] = {}, length[2] = {}, direction[2] = {}, area[2] = {};
  STT_JKN_WND(3);
  RCL_JKN_DATA(2, coord, 3);
  RCL_JKN_DATA(4, length, 2);
  RCL_JKN_DATA(3, direction, 2);
  RCL_JKN_DATA(10, area, 2);
  END_JKN_WND();
  c.unused = coord[0];
  // Digit counts are signed bytes: a stored 255 reads as -1. Methods stay unsigned.
  c.d = int8_t(coord[1]);
  c.coord_method = coord[2];
  c.length_digits = int8_t(length[0]);
  c.length_method = length[1];
  c.direction_digits = int8_t(direction[0]);
  c.direction_method = direction[1];
  c.area_digits = int8_t(area[0]);
  return c;
}

// Returns degrees, minutes and seconds packed as D.MMSS: 45°30'15" becomes 453015 and then
// 45.3015.
double PACKED_DIRECTION(double radians) {
  // Seconds to 1e-6 with the carry into minutes and degrees, so that a
  // right angle is 90.0 and not 89°59'60".
  double v = radians;
  RAD_DEG(&v);
  survcalc::DEG_DMS2(&v, 1, 6);
  return v / 10000;
}

// With 10 rows a page, 25 rows need 3 headers and 5 blank rows, while 20 rows need 2 headers and
// none. The last parcel gets no padding, since nothing follows it.
PagePlan PAGE_PLAN(int32_t rows, int32_t per_page, bool last) {
  PagePlan p;
  if (per_page <= 0) return p;
  p.headers = rows / per_page + (rows % per_page != 0 ? 1 : 0);
  if (!last && rows % per_page != 0) p.padding = per_page - rows % per_page;
  return p;
}

// Runs between SHT_MACRO_STT and SHT_MACRO_END, before any record is written, so the formats are
// in place when output starts.
void LAY_OUT_CHANGE(const SHEET_REC& sheet, const MpConditions& c) {
  MAKE_SHT_FORM_RSPC(&sheet, 4, 2);
  MAKE_SHT_ZHY_FORM(&sheet, 4, int16_t(c.area_digits));
  MAKE_SHT_ZHY_FORM(&sheet, 7, int16_t(c.d));
  MAKE_SHT_ZHY_FORM(&sheet, 8, int16_t(c.d));
  MAKE_SHT_KYORI_FORM(&sheet, 9, int16_t(c.length_digits));
  MAKE_SHT_ANG_FORM(&sheet, 10, c.direction_digits);
  MAKE_SHT_FORM_RSPC(&sheet, 12, int16_t(c.area_digits - 1));
  MAKE_SHT_ZHY_FORM(&sheet, 12, 3);
}

void HYOU_OUT_CONTROL(void* edb, const SHEET_REC& sheet, Edition edition,
                      const MpConditions& c) {
  STT_TISXY();
  // Only the Mp6SB branch of compute uses the coordinate system; the other editions leave it at 1.
  int32_t system = 1;
  if (edition == Edition::Mp6SB) gen_b::ZKEI_GET(&system);
  STT_NAM_MAKE();
  const int32_t per_page = GET_SDBM_PGRNO(&sheet, kRowsItem);
  uint8_t head_db[6] = {}, detail_db[6] = {};
  int32_t st = 0;
  CSD_DBH_GET(&sheet, kHeadLabel, head_db, &st);
  CSD_DBH_GET(&sheet, kDetailLabel, detail_db, &st);
  int32_t count = 0, item1 = 0, scale = 0, item3 = 0;
  if (edition == Edition::Mp6SB)
    gen_b::KAKU_HEAD_GET(&count, &item1, &scale, &item3);
  else
    sheet_output::KAKU_HEAD_GET(&count, &item1, &scale, &item3);
  if (per_page <= 0) {
    // A form without rows per page cannot hold the pages of a parcel.
    APERROR(501, qor::PStr(kNoRowsPerPage).raw());
    END_TISXY();
    return;
  }
  // Both h and q number records from 1, h by counting up before the write and q after it. They run
  // on across parcels, so each parcel continues where the previous one stopped.
  int32_t h = 0, q = 1, done = 0;
  RDB_MEMO_REP_STT();
  uint8_t land[81] = {};
  for (int32_t number = 0; RDB_MEMO_REP(land, &number);) {
    // Counted before the computation, so a parcel that fails still moves the count towards the
    // last one.
    ++done;
    uint8_t name[41] = {};
    int32_t rc = 1;
    GET_ENM_FM_NO(edb, kParcelFigure, number, name, &rc);
    CCB window{};
    DOING_MSG_OPEN(&window, name);
    std::vector<PointRow> pts;
    std::vector<KsDetail> details;
    double area = 0;
    // A parcel that cannot be computed writes no records at all; its progress window is still
    // closed below.
    if (compute(edb, name, edition, scale, system, c, &pts, &details, &area)) {
      const Attributes a = ZOKU_SEI_GET(name);
      const int32_t rows = int32_t(edition == Edition::Mp5S ? details.size() : pts.size());
      for (int32_t j = 0; j < rows; ++j) {
        DetailRecord r{};
        // Initialised from the form first, so that fields the row functions leave alone hold the
        // form's initial values.
        CSD_INIT_RECORD(detail_db, &r, int16_t(sizeof r), &st);
        if (edition == Edition::Mp5S)
          detail_row(edb, details[size_t(j)], c, &r);
        else
          point_row(edb, pts, size_t(j), c, &r);
        CSD_WRITE_RECORD(detail_db, q++, &r, int16_t(sizeof r), 0, &st);
      }
      const PagePlan plan = PAGE_PLAN(rows, per_page, done == count);
      HeadRecord head{};
      CSD_INIT_RECORD(head_db, &head, int16_t(sizeof head), &st);
      HEAD_DAT_SET2(a, &head);
      // Writes all headers but one without the area. For 25 rows at 10 a page that is two, and the
      // third carries the area. The final header is written even when there are no rows.
      for (int32_t k = 1; k < plan.headers; ++k)
        CSD_WRITE_RECORD(head_db, ++h, &head, int16_t(sizeof head), 0, &st);
      HEAD_DAT_SET(a, area, &head);
      CSD_WRITE_RECORD(head_db, ++h, &head, int16_t(sizeof head), 0, &st);
      // Fills up the parcel's last page so that the next parcel starts on a new one: after 25 rows
      // and 5 blanks the next detail record is number 31.
      for (int32_t k = 0; k < plan.padding; ++k) {
        DetailRecord blank{};
        CSD_INIT_RECORD(detail_db, &blank, int16_t(sizeof blank), &st);
        CSD_WRITE_RECORD(detail_db, q++, &blank, int16_t(sizeof blank), 0, &st);
      }
    }
    CON_CLOSE(&window);
  }
  END_TISXY();
}

// The conditions are read before the kind is checked, but the working tables are set up only once
// there is something to print, so the early returns have nothing to release.
void MPE_AP(int32_t kind, int32_t form_id, int32_t* result, Edition edition) {
  // Read once; every work sheet's output takes them as an argument (JOKEN_SET).
  const MpConditions c = JOKEN_GET();
  const bool b = edition == Edition::Mp6SB;
  *result = 0;
  if (kind != 7) return;
  int32_t count = 0;
  SB_CNT(7, &count);
  uint8_t form[9] = {};
  SHEET_FORM_SRH(form_id, form);
  if (count <= 0) return;
  if (b)
    gen_b::CALC_MAIN_HEAP();
  else
    sheet_output::KEISAN_INIT();
  for (int32_t i = 1; i <= count; ++i) {
    RDB_MEMO_INIT();
    SHEET_REC sheet{};
    int32_t st = 0;
    OPN_MAKE_SHEET(form, -1, &sheet, &st);
    SHT_MACRO_STT(&sheet);
    LAY_OUT_CHANGE(sheet, c);
    SHT_MACRO_END(&sheet, &st);
    SB_ITEM item{};
    SB_REP(7, int16_t(i), &item);
    OPEREC rec{};
    GET_OPRC_ID(&PROGRAM_OCB, item.operation_id, &rec);
    int32_t eid = 0;
    CHK_LVL0(EDB, rec.element, &eid);
    std::string title;
    // Without an element the title stays empty and the document is closed under the fixed prefix
    // alone.
    if (eid >= 1) {
      int32_t jk = 0, fk = 0, fip = 0, oprc = 0;
      uint8_t enm[41] = {}, cell[17] = {};
      RDA_INF_FM_EID(EDB, &eid, &jk, enm, &fk, &fip, &oprc);
      SHT_DISP(16, enm, cell);
      title = std::string(qor::pstr_view(cell));
    }
    int32_t number = 0;
    READ_OPEREC(item.operation_id, &number, &st);
    // A record separate from the output document, which stays open in `sheet` while the work sheet
    // is read.
    SHEET_REC work{};
    if (b) {
      gen_b::GEN_WORK_SHEET_CALC_INIT(number, &work, &st);
      gen_b::GEN_WORK_SHEET_READ(&work, &st);
      gen_b::GEN_WORK_SHEET_CALC_FINISH(&work, &st);
    } else {
      sheet_output::GEN_WORK_SHEET_CALC_INIT(number, &work, &st);
      sheet_output::GEN_WORK_SHEET_READ(&work, &st);
      sheet_output::GEN_WORK_SHEET_CALC_FINISH(&work, &st);
    }
    // Has to follow the reading of the work sheet, because the parcels it prints are those in the
    // memo table.
    HYOU_OUT_CONTROL(EDB, sheet, edition, c);
    uint8_t full[256] = {};
    qor::pstr_set(full, "座標面積" + title, 255);
    CLS_MAKE_SHEET_CSK(&sheet, form, full, &st);
    RDB_MEMO_FINI();
  }
  if (b)
    gen_b::CALC_MAIN_FINE();
  else
    sheet_output::KEISAN_FINE();
}

}  // namespace coordarea::cashmp
