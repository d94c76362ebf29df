// Rounding rules, class and route reading of the route input sheet, and
// the observation look-ups of one set-up.
#include <cmath>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "survcalc/constants.h"
#include "survcalc/names.h"
#include "survcalc/title.h"
#include "survcalc/tolerance.h"
#include "trvclos/trvclos.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace trv {

namespace {

// Item numbers of the input sheet; the record is the route number, except for the station item,
// which has one record per station across all routes.
constexpr int16_t kRouteName = 13, kStart = 15, kBack = 17, kDirection = 18, kEnd = 19;
constexpr int16_t kLastStation = 24, kMode = 25, kStation = 28;

// Both a zero status and the found flag are needed for success. Some callers ignore the result and
// rely on the start value they gave the buffer.
bool read_item(const SHEET_REC& sheet, int16_t item, int16_t record, void* buffer,
               int16_t length) {
  bool found = false;
  int32_t st = 1;
  GET_SDBM_DATA(&sheet, item, record, buffer, length, &found, &st);
  return st == 0 && found;
}

// An entity-name item (41 bytes); false when it cannot be read.
bool read_name(const SHEET_REC& sheet, int16_t item, int16_t record, std::string* name) {
  // The first byte holds the length; it is capped at 40 so that a damaged length cannot read past
  // the buffer.
  uint8_t buf[41] = {};
  if (!read_item(sheet, item, record, buf, 41)) return false;
  *name = std::string(reinterpret_cast<const char*>(buf + 1), buf[0] > 40 ? 40 : buf[0]);
  return true;
}

// Kind 1 is used for points and 41 for routes.
std::string normalised(int32_t kind, const std::string& name) {
  uint8_t buf[41] = {};
  qor::pstr_set(buf, name, 40);
  ENM_CHG(kind, buf);
  return std::string(qor::pstr_view(buf));
}

void split(const std::string& enm, int32_t* number, std::string* part) {
  qor::PStr n(enm);
  GET_NO_FM_ENAME(n.raw(), number);
  uint8_t p[41] = {};
  GET_NM_FM_ENAME(n.raw(), p);
  *part = std::string(qor::pstr_view(p));
}

// The coordinates of a point entity: status 0, or -1 with 0, 0.
int32_t zahyo_get_syori(const std::string& enm, double* x, double* y) {
  *x = *y = 0;
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, fip = 0, oprc = -1;
  RD_INF_FM_ENM(edb, 101, qor::PStr(enm).raw(), &jid, &fk, &fip);
  // No entity or no point record behind it: the caller sees −1 and the coordinates stay 0, 0.
  if (jid == 0 || fip == 0) return -1;
  COD_REC rec{};
  int32_t n = fip;
  RD_FDB_PNT(edb, &n, &rec);
  // The read sets the record number to 0 when it fails, so it works on a copy that is tested
  // afterwards.
  if (n == 0) return -1;
  (void)oprc;
  *x = rec.x;
  *y = rec.y;
  return 0;
}

// A start or backsight point: number, name part and coordinates. Status 0;
// 1 when the item cannot be read; `missing` when it has no coordinates.
int32_t read_point(const SHEET_REC& sheet, int16_t item, int16_t record, int32_t missing,
                   Point* p) {
  std::string enm;
  if (!read_name(sheet, item, record, &enm)) return 1;
  enm = normalised(1, enm);
  // The name is split before the coordinates are looked up, so number and name are filled even
  // when `missing` is returned.
  split(enm, &p->number, &p->name);
  return zahyo_get_syori(enm, &p->x, &p->y) == 0 ? 0 : missing;
}

// Adds up angles and lengths and carries the direction through to the last station, without
// corrections or rounding of the direction.
void end_hokou_cal(const Run& run, Route* r, bool direction_point_last) {
  r->angles = 0;
  r->length = 0;
  r->angle_sum = 0;
  std::string current = point_enm(r->start), back = point_enm(r->back);
  double direction = r->start_direction;
  for (int32_t j = r->first_station; j <= r->last_station; ++j) {
    const std::string station = station_name(run, j);
    double angle = 0, distance = 0;
    get_ang_kyori(current, back, station, &angle, &distance);
    ++r->angles;
    r->angle_sum += angle;
    // A closing direction point counts as an angle but adds no length, as the route already ended
    // at the point before it.
    if (!(direction_point_last && j == r->last_station)) r->length += distance;
    // The start direction already points to the backsight, so the first angle is simply added.
    // Later the backsight lies behind the last leg, which takes off half a turn: 30° with angles
    // 100° and 170° gives 130° and then 120°.
    direction = j == r->first_station ? direction + angle : direction + angle - survcalc::kPi;
    back = current;
    current = station;
  }
  RAD_NORM(&direction);
  r->arriving = direction;
}

}  // namespace

// ------------------------------------------------------------ rounding

void round_coord(const Run& run, double* v) {
  MAR_RTNA(run.rules.coord_digits, run.rules.coord_method, v, run.rules.sw);
}

// Takes radians, unlike MAR_RTNA, which needs an angle converted to degrees, minutes and seconds
// first.
void round_angle(const Run& run, double* v) {
  ANG_MAR(run.rules.angle_digits, run.rules.angle_method, v);
}

void whole_seconds(double* angle) { ANG_MAR(0, 1, angle); }

// For a direction from 0 up to a full turn the result stays in that range; exactly π gives 0.
double reversed(double direction) {
  return direction < survcalc::kPi ? direction + survcalc::kPi : direction - survcalc::kPi;
}

void hosei0a(double reference, double* direction) {
  if (std::fabs(*direction - reference) > survcalc::kPi)
    *direction += *direction - reference > 0 ? -survcalc::kTwoPi : survcalc::kTwoPi;
}

// ------------------------------------------------------------ names

std::string point_enm(const Point& p) {
  // The name part is limited to 16 bytes without splitting a double-byte character; write_point
  // cuts the same way, so both arrive at the same entity.
  const std::string part = p.name.substr(0, qor::safe_cut(p.name, 16));
  qor::PStr n(part);
  uint8_t enm[41] = {};
  DEF_ENM_FM_NUMNAM(p.number, n.raw(), enm);
  return std::string(qor::pstr_view(enm));
}

std::string station_name(const Run& run, int32_t record) {
  std::string enm;
  // An unreadable record gives an empty name, not an error.
  if (!read_name(run.input, kStation, int16_t(record), &enm)) return {};
  // With two junctions the stored name is used unchanged.
  return run.two_junctions ? enm : normalised(1, enm);
}

void input_error(const char* text) { APERROR(1, qor::PStr(text).raw()); }

// Route 0 selects the wording for a first route; other numbers go into the text.
void route_error(int32_t text_route) {
  if (text_route == 0)
    input_error("第一路線入力データに間違いがあります。");
  else if (text_route == 5)
    input_error("第５路線入力データに間違いがあります。");
  else
    input_error(("第" + std::to_string(text_route) + "路線入力データに間違いがあります。").c_str());
}

// ------------------------------------------------------------ observations

void get_ang_kyori(const std::string& at, const std::string& back, const std::string& fore,
                   double* angle, double* distance) {
  const qor::PStr a(at), b(back), f(fore);
  double h = 0, c = 0;
  bool stored = false;
  int32_t st = 1;
  // Two angles come back, and the second wins whenever it is not zero. The status is not passed
  // on, so callers get no sign of a missing angle.
  RKIJUN_ANG_SERCH(a.raw(), b.raw(), f.raw(), &h, &c, &stored, &st);
  *angle = c != 0 ? c : h;
  whole_seconds(angle);
  double rec[8] = {};
  RKIJUN_KYO_SERCH(a.raw(), f.raw(), rec, &st);
  // A distance may have been observed from the other end only, so the reverse pair is tried before
  // giving up; if both fail the distance is 0.
  if (st != 0) RKIJUN_KYO_SERCH(f.raw(), a.raw(), rec, &st);
  *distance = 0;
  // A factor of 0 means none is stored, and the distance is then taken as it is. The result is
  // rounded to 3 digits.
  if (st == 0) {
    *distance = rec[6] != 0 ? rec[5] * rec[6] : rec[5];
    MAR_RTN(3, 1, distance);
  }
}

// ------------------------------------------------------------ class

bool p70cr01(Run& run, bool long_route, ClassInfo* out) {
  // The three items follow one another on the sheet; one that cannot be read leaves its 0, and the
  // table look-up below then decides.
  int8_t kind = 0, accuracy = 0, order = 0;
  read_item(run.input, run.class_item, 1, &kind, 1);
  read_item(run.input, int16_t(run.class_item + 1), 1, &accuracy, 1);
  read_item(run.input, int16_t(run.class_item + 2), 1, &order, 1);
  // A long route of kind 2 takes its tolerances from the row of kind 1. Only the row changes: the
  // class and its code keep the kind that was entered.
  const int32_t row_kind = long_route && kind == 2 ? 1 : kind;
  int32_t row[10] = {}, result = 0;
  // The table key is kind times ten plus accuracy: kind 2 with accuracy 1 reads row 21, or 11 for
  // a long route.
  SEIGEN_GET(row_kind * 10 + accuracy, row, &result);
  out->kind = kind;
  out->accuracy = accuracy;
  out->order = order;
  // Kind 2, order 1 and accuracy 3 give 213, the value later stored in the accuracy record.
  out->code = kind * 100 + order * 10 + accuracy;
  out->accuracy_name = survcalc::accuracy_name(accuracy);
  out->a = row[0];
  out->b = row[1];
  // The table holds the position values in thousandths: 20 becomes 0.020.
  out->p = row[2] / 1000.0;
  out->q = row[3] / 1000.0;
  if (result != 0) {
    // Judging the closures against zero tolerances would pass every route
    // as failed or, worse, print a wrong class: the run stops instead.
    input_error("精度区分が許容範囲表にありません。");
    return false;
  }
  return true;
}

// ------------------------------------------------------------ routes

int32_t p71ep01(Run& run, int32_t r, Route* route, bool* junction_pending, Point* junction) {
  // Returns 0 when the route is ready and otherwise 1 or 2. The caller must have set
  // ends_at_junction beforehand, as it decides whether the last station adds length.
  const int16_t rec = int16_t(r);
  route->back = Point{};
  std::string enm;
  if (!read_name(run.input, kRouteName, rec, &enm)) return 1;  // no data
  route->entity_name = normalised(41, enm);
  split(route->entity_name, &route->number, &route->name);

  // Route 5 of a run with two junctions may lack start data: it goes on regardless, and its start
  // direction is left as the caller set it.
  const bool route5 = run.two_junctions && r == 5;
  int32_t st = read_point(run.input, kStart, rec, run.two_junctions ? 2 : 1, &route->start);
  if (st == 0 || route5) {
    Point back;
    // With `missing` as 0, a backsight without coordinates is accepted, since the direction may
    // have been entered directly.
    if (read_point(run.input, kBack, rec, 0, &back) <= 1) route->back = back;
  }
  if (st != 0 && !route5) {
    APERROR(501, qor::PStr("出発点情報がおかしいです。").raw());
    return st;
  }
  round_coord(run, &route->start.x);
  round_coord(run, &route->start.y);

  if (!route5) {
    double direction = 0;
    int16_t mode = 0;
    read_item(run.input, kDirection, rec, &direction, 8);
    read_item(run.input, kMode, rec, &mode, 2);
    // Mode 1 derives the direction from the start to the backsight by coordinates and replaces the
    // entered value.
    if (mode == 1) {
      double x1 = route->start.x, y1 = route->start.y, x2 = route->back.x, y2 = route->back.y;
      double length = 0;
      LARECSUB(&x1, &y1, &x2, &y2, &length, &direction);
    }
    route->start_direction = direction;
  }

  // Station range: after the previous route's last station.
  int32_t last = 0, previous = 0;
  // The sheet holds only the last station of each route: 4 and 9 give stations 1 to 4 for route 1
  // and 5 to 9 for route 2.
  read_item(run.input, kLastStation, rec, &last, 4);
  if (r > 1) read_item(run.input, kLastStation, int16_t(r - 1), &previous, 4);
  route->first_station = previous + 1;
  route->last_station = last;

  // The junction this route reaches.
  if (run.two_junctions) {
    // Only routes 1 and 3 name a junction here; for the others the caller's junction stays
    // untouched.
    if (r == 1 || r == 3) {
      std::string j;
      if (read_name(run.input, kEnd, rec, &j)) {
        Point p;
        split(normalised(1, j), &p.number, &p.name);
        *junction = p;
      }
    }
  } else if (!*junction_pending) {
    // While a junction is pending, the one already held is kept and the end item is not read.
    std::string j;
    if (read_name(run.input, kEnd, rec, &j)) split(normalised(1, j), &junction->number,
                                                   &junction->name);
  }

  // Rounded before the pass below, which starts its direction sum from this value.
  whole_seconds(&route->start_direction);
  route->arriving = route->length = route->angle_sum = 0;
  end_hokou_cal(run, route, !route->ends_at_junction);
  *junction_pending = false;
  // The test is negated so that a length that is not a number is refused as well.
  if (!(route->length > 0.00001)) {
    APERROR(501, qor::PStr("路線長が0です。").raw());
    return 1;
  }
  return 0;
}

}  // namespace trv
