// The parcel observation book's radial computation of one row, its checks
// against the points of the drawing, and the registration of the
// observations, the new points and the check points.
#include <cmath>
#include <cstring>

#include "fieldbook/angobs.h"
#include "fieldbook/pclobs.h"
#include "fieldbook/registration.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "survcalc/tisten.h"
#include "y4appkit/conditions.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"

namespace pclobs {

namespace {

// Computes a row's point by adding the angle turned from the backsight to the known backsight
// direction, then laying off the reduced distance from the instrument. The steps meet in the one
// State: SYU_JYOKEN_READ supplies the digits that HEAD_GET rounds the station with, and KEISANSYOR
// needs that station plus the hb and t0 set by BACKSIGHT_SET or by a backsight row. Since
// KEISANSYOR also stores what it computes, the parcel tables must be open around it.
constexpr double kHalfPi = 1.5707963267948968;
constexpr double kEarthRadius = 6370000.0;
constexpr double kMeasured = 0.00001;

double rounded(int32_t digits, double v) {
  MAR_RTN(digits, 1, &v);
  return v;
}
double direction(double x1, double y1, double x2, double y2) {
  double length = 0, dir = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &length, &dir);
  return dir;
}
double distance(double x1, double y1, double x2, double y2) {
  double length = 0, dir = 0;
  LARECSUB(&x1, &y1, &x2, &y2, &length, &dir);
  return length;
}
bool same_text(const uint8_t* a, const uint8_t* b) {
  return qor::pstr_view(a) == qor::pstr_view(b);
}
// The back-sight reading and direction of a back-sight row.
void set_backsight(const Row& row) {
  State& s = state();
  s.hb = row.horizontal;
  const Parcel& p = s.parcel;
  // Unless both station points are known there is no direction to start from; t0 is then 0 and the
  // rows' directions count from the backsight.
  s.t0 = p.status == 0 ? direction(p.x0, p.y0, p.xb, p.yb) : 0.0;
  ANGMAR(&s.t0);
  s.back_done = true;
}

RDB_TABLE_BLOCK g_distance{}, g_angle{};

}  // namespace

State& state() {
  static State s;
  return s;
}

void open_parcel_tables() {
  STT_TRV_DATA(&g_distance, &g_angle);
  TS_TEN_STT();
  TEN_STT();
}

void close_parcel_tables() {
  TEN_END();
  TS_TEN_END();
  END_TRV_DATA(&g_distance, &g_angle);
}

void SYU_JYOKEN_READ() {
  Conditions& c = state().cond;
  uint8_t v[3] = {};
  STT_JKN_WND(1);
  RCL_JKN_DATA(1, v, 2);
  c.angle_digits = int8_t(v[0]);
  RCL_JKN_DATA(2, v, 3);
  RCL_JKN_DATA(3, v, 2);
  c.distance_digits = int8_t(v[0]);
  RCL_JKN_DATA(5, v, 2);
  // A setting of 4 is held as 3; other values are kept as they are.
  c.elevation_digits = int8_t(v[0]) == 4 ? 3 : int8_t(v[0]);
  END_JKN_WND();
}

int32_t HEAD_GET() {
  State& s = state();
  Parcel& p = s.parcel;
  p = Parcel{};
  HEAD_DATA_GET(&p.head);
  const int32_t l = s.cond.distance_digits;
  double xp = 0, yp = 0, xb = 0, yb = 0;
  int32_t sp = 0, sb = 0;
  ZAHYO_GET(p.head.instrument, &xp, &yp, &sp);
  ZAHYO_GET(p.head.backsight, &xb, &yb, &sb);
  if (sp != 0) xp = yp = 0.0;
  if (sb != 0) xb = yb = 0.0;
  // 0 means both points were found, 1 that only the instrument is missing, and 2 that the
  // backsight is missing, whether or not the instrument is there. Coordinates of a missing point
  // are 0, so callers test the status first.
  p.status = sb != 0 ? 2 : sp != 0 ? 1 : 0;
  p.x0 = rounded(l, xp);
  p.y0 = rounded(l, yp);
  p.xb = rounded(l, xb);
  p.yb = rounded(l, yb);
  p.known = p.status == 0 ? std::sqrt((p.x0 - p.xb) * (p.x0 - p.xb) + (p.y0 - p.yb) * (p.y0 - p.yb))
                          : 0.0;
  p.elevation = rounded(s.cond.elevation_digits, p.head.elevation);
  // Other builds compute and store with an instrument height of 0.
  p.instrument_height = s.build == Build::Pclobsb1 ? p.head.instrument_height : 0.0;
  return p.status;
}

double CNVTRV1(double v, double s) {
  // A positive angle is read as a zenith angle, anything else as an inclination from the
  // horizontal: 60° and -30° both give a = 30°, and a slope of 200 becomes 173.205. An angle of 0
  // leaves the slope distance as it is.
  const double a = v > 0 ? kHalfPi - v : std::fabs(v);
  return rounded(state().cond.distance_digits, s * std::cos(a));
}

double HOSEIKYOR(double s, double hd, double* sea_level) {
  const State& st = state();
  const int32_t l = st.cond.distance_digits;
  const double h = st.parcel.elevation, m = st.parcel.head.scale;
  double d = hd;
  // With h = 637, s = 1000 and hd = 1000 the correction is -0.1, so d becomes 999.900.
  if (h != 0.0) d += rounded(l, -(h * s / kEarthRadius));
  d = rounded(l, d);
  if (sea_level) *sea_level = d;
  // This amounts to d * m, so 999.900 at m = 0.9999 gives 999.800. A scale of 0 means none, and
  // sea_level has been taken before this step.
  if (m != 0.0) d = rounded(l, d + ((m - 1) * 1000 * d) / 1000);
  return d;
}

void ANGMAR(double* angle) { ANG_MAR(state().cond.angle_digits, 1, angle); }

void ZAHYO_GET(const uint8_t* name, double* x, double* y, int32_t* status) {
  int32_t jid = 0, fk = 0, fip = 0, op = -1;
  RDA_INF_FM_ENM(EDB, 101, name, &jid, &fk, &fip, &op);
  // On failure x and y stay untouched, so callers preset them or test the status.
  if (fip <= 0) {
    *status = 9;
    return;
  }
  COD_REC c{};
  RD_FDB_PNT(EDB, &fip, &c);
  *x = c.x;
  *y = c.y;
  *status = 0;
}

bool READ_DATA(const uint8_t* name, double* x, double* y) {
  int32_t st = 0;
  double px = 0, py = 0;
  ZAHYO_GET(name, &px, &py, &st);
  if (st != 0) {
    *x = *y = 0.0;
    return false;
  }
  const int32_t l = state().cond.distance_digits;
  *x = rounded(l, px);
  *y = rounded(l, py);
  return true;
}

int32_t DEAI_SA(double x, double y, const uint8_t* name, int32_t* status) {
  double xk = 0, yk = 0;
  ZAHYO_GET(name, &xk, &yk, status);
  // 999 is also a possible distance in thousandths, so callers must tell a missing point by the
  // status and not by the value.
  if (*status != 0) return 999;
  const int32_t l = state().cond.distance_digits;
  const double d = rounded(l, distance(rounded(l, x), rounded(l, y), rounded(l, xk), rounded(l, yk)));
  return int32_t(std::lround(d * 1000));
}

// Module EDB_ZHY.
void EDB_ZHY_PUT(uint8_t* edb, const uint8_t* name, double x, double y) {
  // The key: the name up to its first "#", without blanks.
  const std::string_view n = qor::pstr_view(name);
  const size_t hash = qor::find_single(n, '#');
  std::string key;
  // The "#" itself stays in the key: "12 #3" gives "12#".
  for (char ch : n.substr(0, hash == std::string_view::npos ? n.size() : hash + 1))
    if (ch != ' ') key += ch;
  E_NSEEK(edb, 1, qor::PStr(key).raw());
  int32_t id = 0, point = 0;
  if (E_RTN(edb, &id) == 0 && id > 0) {
    E_POS(edb, id);
    uint8_t rec[55] = {};
    E_GET(edb, rec);
    // Reusing the stored point number makes the write below replace the coordinates of the
    // existing point; for a new one it stays 0.
    point = qor::ld_i32(rec + 5);
  } else {
    id = 0;  // a new entity: only a found element is rewritten
  }
  COD_REC c{};
  c.x = x;
  c.y = y;
  // The coordinates go first: WT_FDB_PNT gets the point number by address, and WT_INF_EDB then
  // links the element to whatever number it holds.
  WT_FDB_PNT(edb, &point, &c);
  WT_INF_EDB(edb, &id, 101, name, 1, point);
}

bool BACKSIGHT_SET() {
  State& s = state();
  // Cleared first, so a list without a backsight row leaves no reading from an earlier parcel
  // behind. The first matching row wins.
  s.hb = s.t0 = 0.0;
  s.back_done = false;
  int32_t n = 0;
  MEIS_SU_GET(&n);
  for (int32_t k = 1; k <= n; ++k) {
    Row row{};
    MEIS_ONE_GET(k, &row);
    if (same_text(row.name, s.parcel.head.backsight)) {
      set_backsight(row);
      return true;
    }
  }
  return false;
}

void KEISANSYOR(int32_t k) {
  State& s = state();
  int32_t n = 0;
  MEIS_SU_GET(&n);
  // A row number out of range leaves the last result as it was.
  if (k < 1 || k > n) return;
  RowResult& r = s.last;
  r = RowResult{};
  // KOUMOK_GET.
  MEIS_ONE_GET(k, &r.row);
  const Row& row = r.row;
  const Parcel& p = s.parcel;
  const int32_t l = s.cond.distance_digits;
  double sea_level = 0;
  r.backsight = same_text(row.name, p.head.backsight);
  if (r.backsight) {
    // Recomputing a backsight row also renews hb and t0, so targets computed afterwards follow the
    // new reading.
    set_backsight(row);
    r.horizontal_distance = CNVTRV1(row.vertical, row.slope);
    const double d = HOSEIKYOR(row.slope, r.horizontal_distance, &sea_level);
    r.x = p.x0;
    r.y = p.y0;
    r.check_mode = 1;
    // Measured minus known, in thousandths: 50.012 against 50.000 gives 12. Without a measured
    // slope the value is 0.
    r.check_value = row.slope == 0.0 ? 0 : int32_t(std::lround((d - p.known) * 1000));
  } else {
    // A reading of 10° against a backsight of 350° gives -340°, normalised to 20°; with t0 = 350°
    // the sum 370° becomes 10°.
    double theta = row.horizontal - s.hb;
    RAD_NORM(&theta);
    ANGMAR(&theta);
    double t = s.t0 + theta;
    RAD_NORM(&t);
    ANGMAR(&t);
    r.horizontal_distance = CNVTRV1(row.vertical, row.slope);
    const double d = HOSEIKYOR(row.slope, r.horizontal_distance, &sea_level);
    r.x = rounded(l, p.x0 + d * std::cos(t));
    r.y = rounded(l, p.y0 + d * std::sin(t));
    if (row.kind != 1) {
      int32_t st = 0;
      const int32_t value = DEAI_SA(r.x, r.y, row.name, &st);
      // With a distance the check is the offset between computed and stored point; without one
      // only the direction can be compared, as mode 2 below.
      if (st == 0 && p.status == 0 && r.horizontal_distance != 0.0) {
        r.check_mode = 1;
        r.check_value = value;
      } else if (st == 0 && p.status == 0) {
        double xp = 0, yp = 0, xn = 0, yn = 0;
        if (READ_DATA(p.head.instrument, &xp, &yp) && READ_DATA(row.name, &xn, &yn)) {
          double tk = direction(xp, yp, xn, yn);
          ANGMAR(&tk);
          double diff = t - tk;
          ANGMAR(&diff);
          RAD_DEG(&diff);
          r.check_mode = 2;
          // The difference is in degrees here, so the check value is in seconds: 0.0025° gives 9.
          r.check_value = int32_t(std::lround(diff * 3600));
        }
      }
    }
  }

  // Storage in the angle and distance tables.
  const bool back_number = angobs::ENTITY_NAME_SAME(row.name, p.head.backsight);
  // The computation above chose its branch by exact text, while storage relies on
  // ENTITY_NAME_SAME. Rows of kind 2 or 3 enter neither table.
  if (row.kind != 3) {
    if (!back_number && row.kind != 2)
      RDB_HORI_PUT(&g_angle, p.head.instrument, p.head.backsight, row.name,
                   fieldbook::packed(row.horizontal));
    if (row.slope > kMeasured) {
      double ih = p.instrument_height;
      angobs::KETAOCHI_PREVENT(&ih);
      // The table takes the distance before the scale, with the scale passed beside it; the target
      // height is given as 0.
      if (sea_level > kMeasured && !back_number && row.kind != 2)
        RDB_KYORI_PUT(&g_distance, p.head.instrument, row.name, fieldbook::packed(row.vertical),
                      row.slope, ih, 0.0, p.head.elevation, sea_level, p.head.scale);
    }
  }

  // Registration of the new point.
  if (back_number) return;
  // Without both station points and a distance, x and y are no real position and must not reach
  // the drawing or the check points.
  const bool placed = p.status == 0 && r.horizontal_distance != 0.0;
  const int32_t number = fieldbook::number_of(row.name);
  if ((row.kind == 0 || row.kind == 1) && placed) EDB_ZHY_PUT(EDB, row.name, r.x, r.y);
  if (row.kind == 2 && placed)
    TS_TEN_PUT(number, fieldbook::number_of(p.head.instrument),
               fieldbook::number_of(p.head.backsight), kCheckPointKind, r.x, r.y);
  // The accuracy code is put even when the point could not be placed.
  fieldbook::PUT_TEN_SEIDO(row.kind, number);
}

}  // namespace pclobs
