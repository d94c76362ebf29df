// The SO cross-section tables: the header table "SOODAN00.DBF" (as in the
// FX set) and the point table "SOODAT00.DBF", one observed point a record,
// keyed by section, side and input number. Points are read here only.
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/henkan.h"
#include "roadcmn/rdb_tables.h"
#include "xsect_set.h"

namespace road {

namespace {

// Reads the cross-section headers and points of the SO set. Header calls pass straight to the
// xsect functions with this set, while the point calls share a cursor: JOS_OOKL_TOP seeks the
// first point, JOS_OOKL_GET2 reads at the cursor, and JOS_OOKL_GET reads and then steps on. The
// point calls give status 1 while the set is not open. Status 2 ends a run, as when the next row
// belongs to another section.
constexpr int kPointStructure = 3;

TCB& link() { return JOSDRCMN.link; }

// The table record of a cross-section point.
struct QOR_PACKED PointRecord {
  // Members follow the field order of kSectPoint without gaps: 6 integers and 10 doubles make 24 +
  // 80 = 104 bytes. Change both together.
  int32_t section, side, input;
  double offset, ground_height;
  int32_t kind;
  double slope_l, angle_b, staff, instrument_height, slope_l2, slope_l3, angle_b2, staff2;
  int32_t remark, backsight;
};
QOR_RECORD(PointRecord, 104);

xsect::Str80 point_key(int32_t section, int32_t input, bool left) {
  xsect::Str80 k{};
  JOS_OOKL_SEEK_SET(section, input, left, k.data());
  return k;
}

}  // namespace

void JOS_OOKL_SEEK_SET(int32_t section, int32_t input, bool left, uint8_t* key) {
  // The parts match the first three fields of the point table and its index: section, side, input
  // number. Side 1 sorts left points before right ones.
  qor::pstr_set(key, xsect::right(section, 3) + (left ? "1" : "2") + xsect::right(input, 3), 80);
}

bool JOS_OTKL_SEEK(int32_t mode, int32_t& section, double& distance) {
  return xsect::seek_header(xsect::so(), mode, section, distance);
}

void JOS_OTKL_OPEN(int32_t section, int32_t& status) {
  xsect::open_set(xsect::so(), section, status);
  if (status != 0) return;
  ODAN_POINT scratch{};
  int32_t ignored = 0;
  // Puts the cursor on the section's first point. Its status is dropped, so a section without
  // points still opens.
  JOS_OOKL_TOP(scratch, ignored);
}

// Sets the section number alone; it opens nothing and moves no cursor.
void JOS_OTKL_OPEN_SPECIAL(int32_t section) { JOSDRCMN.so_section = int16_t(section); }

void JOS_OTKL_CLOSE(int32_t& status) { xsect::close_set(xsect::so(), status); }

void JOS_OTKL_GET(ODAN_HEAD& header, int32_t& status) { xsect::get_header(xsect::so(), header, status); }

void JOS_OTKL_PUT(const ODAN_HEAD& header, int32_t& status) {
  xsect::put_header(xsect::so(), header, status);
}

void JOS_OOKL_TOP(ODAN_POINT& point, int32_t& status) {
  const xsect::Set s = xsect::so();
  if (!s.open) {
    status = 1;
    return;
  }
  int32_t st = 0, record = 0;
  // Tries point 1 on the left; if it is missing, the seek below tries point 1 on the right, for a
  // section observed on that side alone.
  RDBC_SEEK(link(), s.point, s.point_idx, point_key(s.section, 1, true).data(), record, st);
  if (st != 0)
    RDBC_SEEK(link(), s.point, s.point_idx, point_key(s.section, 1, false).data(), record, st);
  // Must precede JOS_OOKL_GET2, which reads at the cursor.
  s.cursor = record;
  if (st == 0) {
    status = 0;
    int32_t ignored = 0;
    JOS_OOKL_GET2(point, ignored);
  } else {
    status = 2;
    s.cursor = xsect::past_end(s.point);
  }
}

// Leaves the cursor where it is, so a repeated call gives the same point. On a nonzero status the
// point is untouched.
void JOS_OOKL_GET2(ODAN_POINT& point, int32_t& status) {
  const xsect::Set s = xsect::so();
  if (!s.open) {
    status = 1;
    return;
  }
  status = 2;
  uint8_t row[512] = {};
  int32_t st = 0;
  RDBC_READ(link(), s.point, s.cursor, row, st);
  if (st != 0) return;
  uint8_t rec[512] = {};
  RDB_STRUTURE& r = JOSDRCMN.structures;
  // Unpacks by the structure now held in JOSDRCMN, which may have come from the table itself.
  PACK_OR_RECORD(true, r.counts[kPointStructure], r.fields[kPointStructure], rec, row);
  PointRecord p{};
  std::memcpy(&p, rec, sizeof p);
  // The index runs on into the next section; this check stops the run there.
  if (p.section != s.section) return;
  point.input = int16_t(p.input);
  point.offset = p.offset;
  point.ground_height = float(p.ground_height);
  // Side 1 is left; another value counts as right.
  point.left = p.side == 1 ? 1 : 0;
  point.kind = uint8_t(p.kind);
  point.slope_l = float(p.slope_l);
  point.angle_b = p.angle_b;
  point.staff = float(p.staff);
  point.instrument_height = float(p.instrument_height);
  point.slope_l2 = float(p.slope_l2);
  point.slope_l3 = float(p.slope_l3);
  point.angle_b2 = p.angle_b2;
  point.staff2 = float(p.staff2);
  point.remark = int16_t(p.remark);
  point.backsight = int16_t(p.backsight);
  status = 0;
}

void JOS_OOKL_GET(ODAN_POINT& point, int32_t& status) {
  JOS_OOKL_GET2(point, status);
  if (status != 0) return;
  const xsect::Set s = xsect::so();
  int32_t st = 0, record = s.cursor;
  // Steps in index order, not in the order of storage. The point is already delivered, so reaching
  // the end (9) leaves status 0 and shows up at the next call.
  RDBC_SKIP(link(), s.point, s.point_idx, 1, record, st);
  s.cursor = st == 9 ? xsect::past_end(s.point) : record;
}

}  // namespace road
