// Calculation of one three-dimensional radial-traverse sheet: directions
// from the base direction and the horizontal angles, plane components from
// the reduced distances, height differences S·cos α·tan α + i − f, and the
// coordinates, written back into the sheet.
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/framework.h"
#include "radtrv3d.h"
#include "survcalc/constants.h"
#include "survcalc/names.h"
#include "survcalc/sttrvlib.h"
#include "survcalc/zones.h"
#include "y4appkit/conditions.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_keys.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"

namespace rad3 {

// Computes the points sighted from one instrument station and writes the results into the
// calculation sheet. CAL_AP does it in passes: it settles the station and base direction, collects
// and rounds the observations of every row, computes the coordinates in memory, and only then
// writes the values back. Conditions read at the start steer the roundings through Rounding, and
// Sheet does the record access. The two table blocks here are handed to each observation lookup.
RDB_TABLE_BLOCK g_dist, g_angle;

Conditions read_conditions() {
  Conditions c{};
  STT_JKN_WND(7);
  RCL_JKN_DATA(1, c.i1, 3);
  RCL_JKN_DATA(2, c.i2, 2);
  RCL_JKN_DATA(3, c.i3, 3);
  RCL_JKN_DATA(4, c.i4, 2);
  RCL_JKN_DATA(5, c.i5, 2);
  RCL_JKN_DATA(6, c.i6, 2);
  RCL_JKN_DATA(7, c.i7, 3);
  RCL_JKN_DATA(8, c.i8, 3);
  RCL_JKN_DATA(9, c.i9, 6);
  RCL_JKN_DATA(10, c.i10, 2);
  END_JKN_WND();
  return c;
}

// A failed handle or count gives 0, which CAL_AP treats like a sheet without sighted points.
int32_t sheet_rows(const SHEET_REC* sheet) {
  uint8_t handle[6] = {};
  int32_t rc = 0, count = 0;
  CSD_DBH_GET(sheet, kRowLabel, handle, &rc);
  if (rc != 0) return 0;
  CSD_RECORD_CNT(handle, &count, &rc);
  return rc == 0 ? count : 0;
}

}  // namespace rad3

using namespace rad3;

namespace {

constexpr int kMaxPoints = 1002;

// Angles are in radians. The spherical distance is the one before the scale factor, the reduced
// distance the one after it.
struct Point {
  double horizontal = 0, vertical = 0, slope = 0, reduced = 0, ih = 0, th = 0, direction = 0,
         spherical = 0;
};
struct Trig {
  double sin = 0, cos = 0, tan = 0, dx = 0, dy = 0, dh = 0;
};
struct Coord {
  double x = 0, y = 0, z = 0;
};

// The byte is read as signed, so a stored 255 means -1 digits.
int32_t digits(uint8_t b) { return int8_t(b); }

// The roundings of the conditions.
struct Rounding {
  // Holds a reference, so the Conditions must outlive it. The height rounding takes its digits and
  // mode from i6 but its flag from i1, the same flag as for the coordinates.
  const Conditions& c;
  double coord(double v) const { MAR_RTNA(digits(c.i1[1]), c.i1[2], &v, c.i1[0]); return v; }
  double height(double v) const { MAR_RTNA(digits(c.i6[0]), c.i6[1], &v, c.i1[0]); return v; }
  double trig(double v) const { MAR_RTNA(digits(c.i7[1]), c.i7[2], &v, c.i7[0]); return v; }
  double angle(double v) const { ANG_MAR(digits(c.i2[0]), c.i2[1], &v); return v; }
  double vertical(double v) const { ANG_MAR(digits(c.i3[0]), c.i3[1], &v); return v; }
  double distance(double v) const { MAR_RTN(digits(c.i4[0]), c.i4[1], &v); return v; }
  double heights(double v) const { MAR_RTN(digits(c.i5[0]), c.i5[1], &v); return v; }
  // Without the flag: the values written to the rows.
  double coord_always(double v) const { MAR_RTN(digits(c.i1[1]), c.i1[2], &v); return v; }
  double height_always(double v) const { MAR_RTN(digits(c.i6[0]), c.i6[1], &v); return v; }
};

// Radians to D.MMSS with whole seconds.
double RAD_DMS_CHG(double a) { return appkit::obs::rad_to_packed(a); }

// A negative direction turned round.
double SINNYU_ANG(double a) {
  if (a < 0) {
    a = std::fabs(a) + survcalc::kPi;
    RAD_NORM(&a);
  }
  return a;
}

// The entity name at `at` refreshed (kind 41 routes, 1 points) with its
// display text at `text_at`.
void refresh_name(uint8_t* rec, size_t at, size_t text_at, int32_t kind) {
  // Changes only the record in memory; the caller has to write it back.
  uint8_t name[41];
  get_name(rec, at, name);
  ENM_CHG(kind, name);
  put_text(rec, at, name, 40);
  uint8_t cell[17] = {};
  SHT_DISP(16, name, cell);
  put_text(rec, text_at, cell, 16);
}

// A point entity's figure pointer and coordinates: 0 found with a height,
// 1 not a point with a figure, 2 without a height.
int32_t point_of(const uint8_t* name, Coord* c) {
  int32_t jid = 0, fk = 0, fip = 0, oprc = 0;
  RDA_INF_FM_ENM(EDB, 101, name, &jid, &fk, &fip, &oprc);
  if (jid == 0 || fip <= 0) return 1;
  COD_REC cod{};
  RD_FDB_PNT(EDB, &fip, &cod);
  // The figure pointer goes in by address, and a 0 there after the read counts as no figure.
  if (fip == 0) return 1;
  if (cod.flag <= 0) return 2;
  *c = {cod.x, cod.y, cod.height};
  return 0;
}

// Keeps its own copy of the sheet record and the handles of the head and the rows. Records count
// from 1.
class Sheet {
 public:
  explicit Sheet(const SHEET_REC& s) : sheet_(s) {
    int32_t rc = 0;
    CSD_DBH_GET(&sheet_, kHeadLabel, head_, &rc);
    CSD_DBH_GET(&sheet_, kRowLabel, rows_, &rc);
  }
  void read_head(RAD3_SHEET_HEAD* h) const { read(head_, 1, h->bytes, sizeof h->bytes); }
  void write_head(const RAD3_SHEET_HEAD& h) const { write(head_, 1, h.bytes, sizeof h.bytes); }
  void read_row(int32_t r, RAD3_SHEET_ROW* row) const {
    read(rows_, r, row->bytes, sizeof row->bytes);
  }
  void write_row(int32_t r, const RAD3_SHEET_ROW& row) const {
    write(rows_, r, row.bytes, sizeof row.bytes);
  }

 private:
  static void read(const uint8_t* h, int32_t r, uint8_t* b, int16_t n) {
    int32_t spare = 0, rc = 0;
    // Cleared first, so a record that cannot be read does not show the contents of the row read
    // before it. Writes put back the whole record, so a caller reads it before changing single
    // fields.
    std::memset(b, 0, size_t(n));
    CSD_READ_RECORD(h, r, b, n, &spare, &rc);
  }
  static void write(const uint8_t* h, int32_t r, const uint8_t* b, int16_t n) {
    int32_t spare = 0, rc = 0;
    CSD_WRITE_RECORD(h, r, b, n, &spare, &rc);
  }
  SHEET_REC sheet_;
  uint8_t head_[6] = {}, rows_[6] = {};
};

}  // namespace

// Result 0 is done, 1 too many points, 3 an instrument point without a figure, 4 an observation
// that could not be had, 5 an instrument point without a height. The computed values are written
// only after every row has its observations.
extern "C" void CAL_AP(const uint8_t* sheet_rec, int32_t* result) {
  *result = 0;
  SHEET_REC sheet;
  std::memcpy(&sheet, sheet_rec, sizeof sheet);
  std::vector<Point> pts(kMaxPoints);
  std::vector<Trig> trig(kMaxPoints);
  std::vector<Coord> crd(kMaxPoints);
  std::vector<double> scale(kMaxPoints);
  FASTMTRX();
  const Conditions c = read_conditions();
  const Rounding rd{c};
  const Sheet sh(sheet);
  const int32_t m = sheet_rows(&sheet);

  // The set-up.
  RAD3_SHEET_HEAD head{};
  sh.read_head(&head);
  refresh_name(head.bytes, head::kRoute, head::kRouteText, 41);
  refresh_name(head.bytes, head::kInst, head::kInstText, 1);
  refresh_name(head.bytes, head::kBack, head::kBackText, 1);
  double base = get_real(head.bytes, head::kBaseDir);
  uint8_t inst[41], back[41];
  get_name(head.bytes, head::kInst, inst);
  get_name(head.bytes, head::kBack, back);
  Coord origin;
  const int32_t status = point_of(inst, &origin);
  if (status != 0) {
    *result = status == 1 ? 3 : 5;
    return;
  }
  int32_t bjid = 0, bfk = 0, bfip = 0, boprc = 0;
  RDA_INF_FM_ENM(EDB, 101, back, &bjid, &bfk, &bfip, &boprc);
  const int8_t mode = int8_t(head.bytes[head::kDirMode]);
  // Mode 2 takes the direction entered in the sheet, in D.MMSS: 90.3000 is 90°30'00", about 1.5795
  // radians. Otherwise it is computed from the instrument point to the back point, if that one is
  // known.
  if (mode == 2) {
    base = appkit::obs::packed_to_rad(base);
  } else {
    double dist = 0, dir = 0;
    if (bjid != 0 && CALC_ALL_ANGLE(0, c.i10[1], inst, back, c.i1[0], digits(c.i1[1]), c.i1[2],
                                    digits(c.i2[0]), c.i2[1], digits(c.i4[0]), c.i4[1], &dist,
                                    &dir)) {
      base = dir;
      RAD_NORM(&base);
    }
  }
  base = SINNYU_ANG(base);
  sh.write_head(head);

  // Rounded before use, so all directions and coordinates below start from the same rounded
  // values.
  base = rd.angle(base);
  origin.x = rd.coord(origin.x);
  origin.y = rd.coord(origin.y);
  origin.z = rd.height(origin.z);

  // Row 1 belongs to the instrument station; the sighted points start at row 2.
  RAD3_SHEET_ROW row{};
  sh.read_row(1, &row);
  refresh_name(row.bytes, row::kInst, row::kInstText, 1);
  refresh_name(row.bytes, row::kSight, row::kSightText, 1);
  refresh_name(row.bytes, row::kSurvey, row::kSurveyText, 1);
  sh.write_row(1, row);

  // The sighted points.
  const int32_t kind = c.i3[2];
  int count = 0;
  for (int32_t r = 2; r <= m; ++r) {
    ++count;
    sh.read_row(r, &row);
    refresh_name(row.bytes, row::kSight, row::kSightText, 1);
    refresh_name(row.bytes, row::kSurvey, row::kSurveyText, 1);
    uint8_t sight[41];
    get_name(row.bytes, row::kSight, sight);
    double h = 0, v = 0, ih = 0, th = 0, slope = 0, sph = 0, hd = 0, sf = 0;
    // Preset to a failure, so only a lookup that sets 0 is accepted.
    int32_t st = 9;
    REP_YCHO_DATA(&g_dist, &g_angle, inst, back, sight, &h, &v, &ih, &th, &slope, &sph, &hd, kind,
                  &sf, &st);
    if (st != 0) {
      *result = 4;
      return;
    }
    // Must come before the first use of the index: the vectors hold 1002 points, so row 1003 is
    // the last that fits.
    if (count > kMaxPoints) {
      *result = 1;
      return;
    }
    Point& p = pts[size_t(count - 1)];
    scale[size_t(count - 1)] = sf;
    p.horizontal = rd.angle(h);
    p.vertical = rd.vertical(v);
    p.slope = rd.distance(slope);
    p.spherical = rd.distance(sph);
    p.reduced = rd.distance(hd);
    p.ih = rd.heights(ih);
    p.th = rd.heights(th);
    // CALC_KYORI
    if (p.spherical <= 0) p.spherical = rd.distance(rd.trig(std::cos(p.vertical)) * p.slope);
    // A scale factor of 0 or less means no scaling; 50 with 0.9999 becomes 49.995. The rounding
    // after it uses fixed arguments, not those of the conditions.
    double reduced = sf > 0 ? p.spherical * sf : p.spherical;
    MAR_RTN(3, 1, &reduced);
    p.reduced = reduced;
    // Stores the refreshed names only; the values follow in the last loop.
    sh.write_row(r, row);
  }

  for (int k = 0; k < count; ++k) {
    Point& p = pts[size_t(k)];
    Trig& t = trig[size_t(k)];
    // The sum can pass a full turn, as 350° + 30° = 380° does, so it is normalised before
    // rounding.
    double dir = base + p.horizontal;
    RAD_NORM(&dir);
    p.direction = rd.angle(dir);
    // Taken from the rounded direction, so the sheet's own angle leads to the same sine and
    // cosine.
    t.sin = rd.trig(std::sin(p.direction));
    t.cos = rd.trig(std::cos(p.direction));
    t.tan = rd.trig(std::tan(p.vertical));
    // X runs along direction 0: a reduced distance of 50 at 30° gives dx 43.3 and dy 25.
    t.dx = p.reduced * t.cos;
    t.dy = p.reduced * t.sin;
    // CAL_DELTA_H
    t.dh = rd.height(t.tan * p.spherical) + p.ih - p.th;
    t.dx = rd.coord(t.dx);
    t.dy = rd.coord(t.dy);
    t.dh = rd.height(t.dh);
    Coord& q = crd[size_t(k)];
    // Each point is computed from the station, not from the point before it, so roundings do not
    // add up along the rows.
    q.x = rd.coord(origin.x + t.dx);
    q.y = rd.coord(origin.y + t.dy);
    q.z = rd.height(origin.z + t.dh);
  }

  sh.read_head(&head);
  // Back in D.MMSS, the form in which mode 2 reads this field on a later run.
  put_real(head.bytes, head::kBaseDir, RAD_DMS_CHG(base));
  sh.write_head(head);

  sh.read_row(1, &row);
  put_real(row.bytes, row::kDir, RAD_DMS_CHG(base));
  // Rounded even when the conditions' flag left the value unrounded for the calculation.
  put_real(row.bytes, row::kX, rd.coord_always(origin.x));
  put_real(row.bytes, row::kY, rd.coord_always(origin.y));
  put_real(row.bytes, row::kZ, rd.height_always(origin.z));
  sh.write_row(1, row);

  for (int k = 0; k < count; ++k) {
    const Point& p = pts[size_t(k)];
    const Trig& t = trig[size_t(k)];
    const Coord& q = crd[size_t(k)];
    // Point k, counted from 0, is row k + 2. The row is read again so that the names stored
    // earlier and the fields not set here survive the write.
    sh.read_row(k + 2, &row);
    put_real(row.bytes, row::kHoriz, RAD_DMS_CHG(p.horizontal));
    put_real(row.bytes, row::kDir, RAD_DMS_CHG(p.direction));
    put_real(row.bytes, row::kVert, RAD_DMS_CHG(p.vertical));
    put_real(row.bytes, row::kInstH, p.ih);
    put_real(row.bytes, row::kTargetH, p.th);
    put_real(row.bytes, row::kReduced, p.reduced);
    put_real(row.bytes, row::kSlope, p.slope);
    put_real(row.bytes, row::kSpherical, p.spherical);
    put_real(row.bytes, row::kSin, t.sin);
    put_real(row.bytes, row::kCos, t.cos);
    put_real(row.bytes, row::kDx, rd.coord_always(t.dx));
    put_real(row.bytes, row::kDy, rd.coord_always(t.dy));
    put_real(row.bytes, row::kDh, rd.height_always(t.dh));
    put_real(row.bytes, row::kX, q.x);
    put_real(row.bytes, row::kY, q.y);
    put_real(row.bytes, row::kZ, q.z);
    sh.write_row(k + 2, row);
  }
}
