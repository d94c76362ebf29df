// TRAVTSK2's result book (module KEI_OUT): the stake result table of one
// computed route in the records of the output sheet: one row per station
// after the start point with its coordinates, the distance and direction
// to the next station and its stake kind, and the route's header with the
// closures and limits of the route-accuracy table.
#include <algorithm>
#include <cstring>
#include <string>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "survcalc/kuisrv.h"
#include "survcalc/mar_rtn2.h"
#include "survcalc/names.h"
#include "survcalc/route_accuracy.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/blocks.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/output_sheet.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace travcalc {

namespace {

// The row label 13 is also passed as a literal to GET_SDBM_PGRNO below, and the two must stay the
// same.
constexpr int16_t kOutHeadLabel = 1, kOutRowLabel = 13;
// The sizes follow from the offsets: the row's last field starts at 73 and takes 21 bytes for 20
// characters, giving 94; the header's last double starts at 96, giving 104.
constexpr int kOutHeadSize = 104, kOutRowSize = 94;

// Output header fields.
constexpr int kHRoute = 0, kHKind = 17, kHGrade = 19, kHPrecision = 24, kHItem5 = 28;
constexpr int kHStart = 30, kHEnd = 47, kHDirLimit = 64, kHDirClosure = 72;
constexpr int kHPosLimit = 80, kHPosClosure = 88, kHLength = 96;
// Output row fields.
constexpr int kRName = 0, kRX = 41, kRY = 49, kRDist = 57, kRDir = 65, kRKind = 73;

// ANG_CHG2: degrees to packed D.MMSS (DEG_DMS3).
double packed_from_degrees(double degrees, int32_t digits, uint8_t method) {
  // DEG_DMS2 gives the angle as one number DMMSS, which is rounded before the division: 12.5
  // degrees becomes 123000 and then 12.3000.
  survcalc::DEG_DMS2(&degrees, method, digits);
  MAR_RTN(digits, method, &degrees);
  return degrees / 10000.0;
}
// ANG_CHG3: radians to packed D.MMSS.
double packed_from_radians(double radians, int32_t digits, uint8_t method) {
  // ANG_CHG converts in place straight to the packed form, so no division by 10000 follows.
  survcalc::ANG_CHG(&radians, method, digits);
  return radians;
}

// KUI_DATA_GET: the stake kind name of a point, empty unless the point,
// its attribute record and its stake kind all exist.
std::string stake_kind(const uint8_t* name) {
  // Goes from the name to the point's entity, its number, its TEN record and the KUI record of its
  // stake code, giving up with an empty text at the first one absent. It is called while the TEN
  // and KUI services are started.
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, fip = 0, op = 0;
  RDA_INF_FM_ENM(edb, 101, name, &jid, &fk, &fip, &op);
  if (jid == 0) return {};
  int32_t number = 0, st = 1;
  GET_NO_FM_ENAME(name, &number);
  TEN_REC ten{};
  TEN_GET(number, &ten, &st);
  if (st != 0) return {};
  KUI_REC kui{};
  KUI_GET(ten.stake, &kui, &st);
  if (st != 0) return {};
  return std::string(qor::pstr_view(kui.name));
}

void put_string(uint8_t* rec, int offset, int capacity, const std::string& s) {
  radtrav::put_text(rec, offset, capacity, qor::PStr(s).raw());
}

// Sets the decimals of the sheet's items from the same conditions that the values are rounded
// with, so the two must be changed together.
void formats(const SHEET_REC* out, const Conditions& c) {
  SHT_MACRO_STT(out);
  for (int16_t item : {14, 15, 10, 11}) MAKE_SHT_ZHY_FORM(out, item, int16_t(c.coord_digits));
  for (int16_t item : {16, 12}) MAKE_SHT_KYORI_FORM(out, item, int16_t(c.dist_digits));
  MAKE_SHT_KYORI_FORM(out, 2, 0);
  for (int16_t item : {17, 8, 9}) MAKE_SHT_ANG_FORM(out, item, c.angle_digits);
  int32_t st = 0;
  SHT_MACRO_END(out, &st);
}

// Codes run from 1 to 6, so code 4 picks entry 3; other codes, 0 included, give four blanks.
const char* grade(uint8_t code) {
  static const char* const kGrades[] = {"甲一", "甲二", "甲三", "乙一", "乙二", "乙三"};
  return code >= 1 && code <= 6 ? kGrades[code - 1] : "    ";
}

}  // namespace

// Writes rows and headers from the positions in `place` and moves these on by whole pages, so
// calls for successive routes can share one SheetPlace.
void KEISAN_OUT_SHEET(const SHEET_REC* input, const SHEET_REC* output, SheetPlace* place,
                      int32_t* result) {
  const survcalc::SheetLabel in_rows = survcalc::label_of(input, kRowLabel);
  const survcalc::SheetLabel in_head = survcalc::label_of(input, kHeadLabel);
  const survcalc::SheetLabel out_rows = survcalc::label_of(output, kOutRowLabel);
  const survcalc::SheetLabel out_head = survcalc::label_of(output, kOutHeadLabel);
  const int32_t n = survcalc::record_count(in_rows);
  const int32_t per_page = GET_SDBM_PGRNO(output, 13);
  // A form without rows on its pages cannot hold the table.
  if (per_page <= 0) {
    *result = 1;
    // Leaves before the services are started, so there is nothing to end, and `place` is
    // unchanged.
    return;
  }
  *result = 0;
  KUI_STT();
  TEN_STT();
  FASTMTRX();
  STT_NAM_MAKE();
  const Conditions c = read_conditions();  // digits of the print
  formats(output, c);
  // Rounds up over n - 1 rows, as the start point gets none: with 25 rows a page, n = 26 gives 1
  // page and n = 27 gives 2.
  const int32_t pages = (n - 1 + per_page - 1) / per_page;

  Bytes in(kRowSize), out(kOutRowSize);
  uint8_t prev_name[41] = {}, cur_name[41] = {};
  bool prev_found = false, cur_found = false;
  double px = 0, py = 0, cx = 0, cy = 0;
  int32_t st = 0;
  // A station's row is written one turn late, because its distance and direction need the next
  // station. Record 1, the start point, is skipped, and the extra turn n + 1 writes the last
  // station without a leg. With n = 4, turns 3, 4 and 5 write stations 2, 3 and 4.
  for (int32_t i = 2; i <= n + 1; ++i) {
    CSD_INIT_RECORD(out_rows.handle, out.data(), kOutRowSize, &st);
    if (i <= n) {
      // Clearing the buffer keeps an unreadable record from repeating the station before it.
      if (!survcalc::read_record(in_rows, i, in.data(), kRowSize)) std::fill(in.begin(), in.end(), 0);
      radtrav::name_at(in.data(), row::kStationName, cur_name);
      // The coordinates come from the point's figure, not from the X and Y fields of the input
      // row.
      cur_found = point_xy(cur_name, &cx, &cy);
      if (cur_found) {
        // Rounded before the leg is computed, so distance and direction agree with the coordinates
        // shown in the table.
        MAR_RTNA(c.coord_digits, 1, &cx, c.coord_flag);
        MAR_RTNA(c.coord_digits, 1, &cy, c.coord_flag);
      }
    }
    if (i >= 3) {
      if (i <= n && prev_found && cur_found) {
        double d = 0, t = 0;
        LARECSUB(&px, &py, &cx, &cy, &d, &t);
        MAR_RTN(c.dist_digits, 1, &d);
        qor::st_f64(out.data() + kRDist, d);
        qor::st_f64(out.data() + kRDir, packed_from_radians(t, c.angle_digits, 1));
      }
      // A point without a figure still gets its row, with name and stake kind but no coordinates.
      if (prev_found) {
        qor::st_f64(out.data() + kRX, px);
        qor::st_f64(out.data() + kRY, py);
      }
      // Padding by 20 blanks and then cutting gives exactly 20 bytes, whether the kind is empty or
      // too long.
      put_string(out.data(), kRKind, 20, (stake_kind(prev_name) + std::string(20, ' ')).substr(0, 20));
      uint8_t norm[41];
      std::memcpy(norm, prev_name, 41);
      ENM_CHG(1, norm);
      put_string(out.data(), kRName, 40, display_text(norm, 16));
      survcalc::write_record(out_rows, place->next_row + (i - 2) - 1, out.data(), kOutRowSize);
    }
    if (i <= n) {
      std::memcpy(prev_name, cur_name, 41);
      prev_found = cur_found;
      // px and py may hold an older station's values after a point without a figure; prev_found
      // keeps them from being used.
      if (cur_found) {
        px = cx;
        py = cy;
      }
    }
  }
  // The rest of the last page stays blank, so the next route starts on a
  // page of its own.
  CSD_INIT_RECORD(out_rows.handle, out.data(), kOutRowSize, &st);
  // The stations fill n - 1 rows, so k = n is the first free one: with n = 11 and 25 rows a page,
  // rows 11 to 25 are blanked. A full last page skips the loop.
  for (int32_t k = n; k <= pages * per_page; ++k)
    survcalc::write_record(out_rows, place->next_row + k - 1, out.data(), kOutRowSize);

  // The header.
  Bytes h(kOutHeadSize), ih(kHeadSize), summary(kHeadSize);
  CSD_INIT_RECORD(out_head.handle, h.data(), kOutHeadSize, &st);
  survcalc::read_record(in_head, 1, ih.data(), kHeadSize);
  summary = ih;
  // The closure results are in the header record of the last input page, while the route fields
  // are read from record 1.
  if (n > kRowsPerPage) survcalc::read_record(in_head, (n + kRowsPerPage - 1) / kRowsPerPage, summary.data(), kHeadSize);
  uint8_t route[41];
  radtrav::name_at(ih.data(), head::kRouteName, route);
  ENM_CHG(41, route);
  LOS_REC los{};
  const bool has_record = route_accuracy(route, &los);
  put_string(h.data(), kHRoute, 16, display_text(route, 16));
  if (ih[size_t(head::kByte21)] != 0) qor::st_i16(h.data() + kHKind, int16_t(ih[size_t(head::kByte21)]));
  put_string(h.data(), kHGrade, 4, grade(ih[size_t(head::kByte26)]));
  qor::st_i16(h.data() + kHItem5, int16_t(ih[size_t(head::kByte27)]));
  for (auto [from, to] : {std::pair{head::kStartName, kHStart}, std::pair{head::kEndName, kHEnd}}) {
    uint8_t name[41];
    radtrav::name_at(ih.data(), from, name);
    ENM_CHG(1, name);
    put_string(h.data(), to, 16, display_text(name, 16));
  }
  // Without an accuracy record the precision is left out too, although it comes from the input
  // header.
  if (has_record) {
    qor::st_i32(h.data() + kHPrecision, qor::ld_i32(summary.data() + head::kPrecision));
    // The limit is in seconds of arc: 90 / 3600 is 0.025 degrees, stored as 0.0130. Limits are
    // rounded with method 2, closures and the length with method 1.
    qor::st_f64(h.data() + kHDirLimit,
                packed_from_degrees(los.direction_limit / 3600.0, c.angle_digits, 2));
    // Dividing by the number of seconds in a radian turns the closure from seconds into radians.
    qor::st_f64(h.data() + kHDirClosure,
                packed_from_radians(los.direction_closure / 206264.806247, c.angle_digits, 1));
    double v = los.position_limit;
    MAR_RTN(c.coord_digits, 2, &v);
    qor::st_f64(h.data() + kHPosLimit, v);
    v = los.position_closure;
    MAR_RTN(c.coord_digits, 1, &v);
    qor::st_f64(h.data() + kHPosClosure, v);
    v = los.route_length;
    MAR_RTN(c.dist_digits, 1, &v);
    qor::st_f64(h.data() + kHLength, v);
  }
  // Every page of the route gets the same header.
  for (int32_t p = 0; p < pages; ++p)
    survcalc::write_record(out_head, place->next_head + p, h.data(), kOutHeadSize);
  // Counts whole pages, blank rows included: 2 pages of 25 rows move next_row by 50 and next_head
  // by 2.
  place->next_row += pages * per_page;
  place->next_head += pages;
  TEN_END();
  KUI_END();
}

}  // namespace travcalc
