// The frame of the area-results lists.
#include "arearslt/list_print.h"

#include "y4appkit/conditions.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"

namespace arearslt {

ListDigits MEN_JKN_GET() {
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
  ListDigits d;
  // The cast keeps the sign of the stored byte: 196 becomes -60, the count with which ANGPRB drops
  // the seconds.
  d.angle = int8_t(angle[0]);
  d.angle_method = angle[1];
  d.length = int8_t(length[0]);
  // Item 2 has three bytes, with the digit count in the middle one.
  d.coord = int8_t(coord[1]);
  d.tsubo = int8_t(tsubo[0]);
  d.area = int8_t(area[0]);
  d.double_area = int8_t(double_area[0]);
  d.product = 2 * d.coord;
  return d;
}

bool read_parcel_list(const SHEET_REC* input, ParcelList* p) {
  uint8_t handle[6] = {};
  int32_t r = 0, n = 0;
  CSD_DBH_GET(input, 7, handle, &r);
  CSD_RECORD_CNT(handle, &n, &r);
  if (r != 0 || n < 1) return false;
  p->rows.assign(size_t(n), ROW_REC{});
  for (int32_t i = 1; i <= n; ++i) {
    int32_t spare = 0;
    CSD_READ_RECORD(handle, i, &p->rows[size_t(i - 1)], int16_t(sizeof(ROW_REC)), &spare, &r);
    if (r != 0) return false;
  }
  // The totals are kept on the last page of 25 rows: 25 rows give page 1, 26 give page 2.
  const int16_t last = int16_t((n + 24) / 25);
  bool found = false;
  int32_t r1 = 0, r2 = 0, r3 = 0;
  GET_SDBM_DATA(input, 2, 1, p->head.name, 41, &found, &r1);
  GET_SDBM_DATA(input, 5, 1, p->head.district_name, 21, &found, &r2);
  for (int k = 0; k < 5; ++k) {
    GET_SDBM_DATA(input, int16_t(20 + k), last, &p->totals[k], 8, &found, &r3);
    // Stops at the first failure, since the next call would overwrite r3 and hide it.
    if (r3 != 0) break;
  }
  return r1 == 0 && r2 == 0 && r3 == 0;
}

void print_parcel_list(const ListLines& l, const SHEET_REC* output, int32_t n, bool* first) {
  bool opened_now = false;
  if (*first) {
    FREE_ST_OPEN(output, l.lines, 1, 2);
    *first = false;
    opened_now = true;
  }
  // A parcel too long for any page also starts on a fresh one here; the row loop then breaks it.
  if (opened_now || !FREE_ST_CHECK(n + 4)) {
    FREE_ST_TOP();
    l.title();
  }
  l.parcel();
  l.heading();
  for (int32_t i = 1; i <= n; ++i) {
    // The last row asks for 3 lines so that the totals can follow it on the same page; when they
    // cannot, the row moves over with them under a repeated title and heading.
    if (!FREE_ST_CHECK(i == n ? 3 : 1)) {
      FREE_ST_TOP();
      l.title();
      l.parcel();
      l.heading();
    }
    l.row(i);
  }
  if (!FREE_ST_CHECK(2)) {
    FREE_ST_TOP();
    l.title();
  }
  l.totals();
  if (FREE_ST_CHECK(1)) FREE_ST_LF(1);
}

}  // namespace arearslt
