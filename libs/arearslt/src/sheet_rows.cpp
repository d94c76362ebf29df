// Sheet access shared by the computations on area-results sheets.
#include "sheet_rows.h"

#include <cstring>

#include "arearslt/checks.h"
#include "qcore/text.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4appkit/lookups.h"
#include "y4appkit/progress.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/side_tables.h"
#include "y4nonmex/y4nonmex.h"

namespace arearslt {

// When the handle or the count cannot be had, count is 0 and ring_of yields an empty ring.
SheetRows open_rows(const SHEET_REC* sheet) {
  SheetRows r;
  int32_t result = 0;
  CSD_DBH_GET(sheet, 7, r.handle, &result);
  CSD_RECORD_CNT(r.handle, &r.count, &result);
  if (result != 0) r.count = 0;
  // SHT_LBL_CHK.
  for (int16_t item = 6; item <= 18 && r.per_page <= 0; ++item)
    r.per_page = GET_SDBM_PGRNO(sheet, item);
  if (r.per_page < 0) r.per_page = 0;
  return r;
}

bool read_row(const SheetRows& rows, int32_t recno, ROW_REC* row) {
  int32_t spare = 0, result = 0;
  CSD_READ_RECORD(rows.handle, recno, row, int16_t(sizeof *row), &spare, &result);
  return result == 0;
}

void write_row(const SheetRows& rows, int32_t recno, const ROW_REC& row) {
  int32_t spare = 0, result = 0;
  CSD_WRITE_RECORD(rows.handle, recno, &row, int16_t(sizeof row), &spare, &result);
}

std::vector<RingRow> ring_of(void* edb, const SheetRows& rows) {
  // The dummy entry 0 makes ring index and record number the same, which the row writers rely on.
  std::vector<RingRow> ring(1);
  for (int32_t i = 1; i <= rows.count; ++i) {
    ROW_REC row{};
    read_row(rows, i, &row);
    RingRow r;
    r.name = std::string(qor::pstr_view(row.name));
    r.x = row.x;
    r.y = row.y;
    // A nameless row is not looked up but still takes its place, so the later rows keep their
    // record numbers.
    if (!r.name.empty()) {
      int32_t jid = 0, fk = 0, fip = 0, oprc = 0;
      RDA_INF_FM_ENM(edb, 201, row.name, &jid, &fk, &fip, &oprc);
      r.number = fip;
    }
    ring.push_back(r);
  }
  return ring;
}

CalcConditions read_conditions() {
  uint8_t coord[3] = {}, angle[2] = {}, length[2] = {}, double_area[2] = {};
  // The condition page has to be open while the items are recalled. The digit counts are signed
  // bytes. Of item 11 only the method is kept; the products are rounded to digits derived from the
  // coordinate digits.
  STT_JKN_WND(3);
  RCL_JKN_DATA(2, coord, 3);
  RCL_JKN_DATA(3, angle, 2);
  RCL_JKN_DATA(4, length, 2);
  RCL_JKN_DATA(11, double_area, 2);
  END_JKN_WND();
  CalcConditions c;
  c.coord_flag = coord[0];
  c.coord_digits = int8_t(coord[1]);
  c.coord_method = coord[2];
  c.angle_digits = int8_t(angle[0]);
  c.angle_method = angle[1];
  c.length_digits = int8_t(length[0]);
  c.length_method = length[1];
  c.double_area_method = double_area[1];
  return c;
}

void point_display(const uint8_t* name41, uint8_t* out17) {
  uint8_t text[41] = {};
  SHT_DISP_REP(201, name41, text);
  qor::pstr_set(out17, qor::pstr_view(text), 16);
}

void copy_header(const SHEET_REC* sheet, int32_t pages) {
  struct Item { int16_t item, length; };
  // Pairs of item and byte length, matching what READ_ENTITY puts. The longest, 61, must fit the
  // 64-byte buffer below, so a longer item needs a larger buffer.
  static const Item items[] = {{1, 17},  {2, 41},  {3, 4},   {4, 4},   {5, 21},  {27, 11},
                               {28, 31}, {29, 31}, {30, 13}, {31, 61}, {32, 21}, {33, 4},
                               {34, 21}, {35, 4},  {36, 21}, {37, 4},  {38, 21}, {39, 11},
                               {40, 31}, {41, 61}, {45, 41}};
  for (const Item& it : items) {
    uint8_t data[64] = {};
    survcalc::get_item(sheet, it.item, 1, data, it.length);
    // Starts at 2 because record 1 is the source; a sheet of one page copies nothing.
    for (int32_t p = 2; p <= pages; ++p) survcalc::put_item(sheet, it.item, p, data, it.length);
  }
}

void report_parcel(const char* what, const uint8_t* parcel_name) {
  uint8_t text[81] = {};
  std::string t = std::string(what) + " " + std::string(qor::pstr_view(parcel_name));
  qor::pstr_set(text, t, 80);
  STT_FORM_MSG_ADD(text, 2);
}

// The rows are opened before the ring is read from them, and the name is fetched before the size
// check because the refusal reports it. The check comes before any computation, so a refused
// parcel leaves its rows as they were.
bool start_parcel(void* edb, const SHEET_REC* sheet, SheetParcel* p, int32_t* result) {
  *result = 0;
  p->conditions = read_conditions();
  p->rows = open_rows(sheet);
  survcalc::get_item(sheet, 2, 1, p->name, 41);
  p->ring = ring_of(edb, p->rows);
  if (ring_points(p->ring) > kMaxPoints) {
    // Named in the progress window and told in an error window the user
    // acknowledges; the run then goes on with the next parcel.
    static constexpr const char* kRefusal = "2000点を超える画地は計算できません";
    report_parcel(kRefusal, p->name);
    APERROR(0, qor::PStr(kRefusal).raw());
    *result = 1;
    return false;
  }
  return true;
}

void store_angles(const SheetBuild& b, const CalcConditions& c, const SideRow& s, ROW_REC* row) {
  // Working copies, since the conversions change their argument and the table must keep its
  // radians for the totals.
  double angle = s.angle, direction = s.direction;
  if (b.sheet_output) {
    ANG_CHG(2, &angle, c.angle_digits, c.angle_method);
    ANG_CHG(2, &direction, c.angle_digits, c.angle_method);
  } else {
    ANG_CHO(1, c.angle_digits, c.angle_method, &angle);
    ANG_CHO(1, c.angle_digits, c.angle_method, &direction);
  }
  row->v[6] = angle;
  row->v[7] = direction;
}

AreaTable compute_over_lines(SheetParcel& p,
                             AreaTable (*compute)(std::vector<RingRow>&, const CalcConditions&, const SideLookup&)) {
  // The line table is open just for the computation, whose side lookups go through the lambda to
  // GET_LRDB. An exit between start and end would leave it open. p.ring comes back changed:
  // closed, rounded and, with ld_compute, trimmed.
  STT_LRDB();
  AreaTable t = compute(p.ring, p.conditions, [](int32_t a, int32_t b, double* len, double* dir) {
    return GET_LRDB(a, b, len, dir);
  });
  END_LRDB();
  return t;
}

// Reads, changes and writes back, so the name, display text and other fields of the record
// survive.
void write_point_row(const SheetRows& rows, int32_t r, const std::vector<RingRow>& ring) {
  ROW_REC row{};
  read_row(rows, r, &row);
  row.x = ring[size_t(r)].x;
  row.y = ring[size_t(r)].y;
  write_row(rows, r, row);
}

// j must be at least 2, since the label names the point before it.
void write_side_row(const SheetRows& rows, int32_t j, const std::vector<RingRow>& ring, const SideRow& s,
                    const std::vector<std::string>& disp, const SheetBuild& build, const CalcConditions& c,
                    bool departures) {
  ROW_REC row{};
  read_row(rows, j, &row);
  row.x = ring[size_t(j)].x;
  row.y = ring[size_t(j)].y;
  row.v[0] = s.dx;
  row.v[1] = s.dy;
  row.v[2] = s.dmd;
  row.v[3] = s.product;
  // Without departures v[4] and v[5] keep whatever the record held.
  if (departures) {
    row.v[4] = s.d;
    row.v[5] = s.d_product;
  }
  store_angles(build, c, s, &row);
  row.v[8] = s.length;
  // Both displays are padded to 16, so the label is 16 + 1 + 16 = 33 characters, just the limit,
  // with the hyphen in a fixed column.
  qor::pstr_set(row.label, disp[size_t(j - 1)] + "-" + disp[size_t(j)], 33);
  write_row(rows, j, row);
}

// The ring must already hold rows 1 to n, so this is called after the computation has added its
// closing rows.
std::vector<std::string> padded_displays(const std::vector<RingRow>& ring, int32_t n) {
  std::vector<std::string> disp(size_t(n) + 1);
  for (int32_t i = 1; i <= n; ++i) {
    uint8_t name[41] = {};
    qor::pstr_set(name, ring[size_t(i)].name, 40);
    uint8_t d[17] = {};
    point_display(name, d);
    std::string s(qor::pstr_view(d));
    while (s.size() < 16) s += ' ';
    disp[size_t(i)] = std::move(s);
  }
  return disp;
}

}  // namespace arearslt
