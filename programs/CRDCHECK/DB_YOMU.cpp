// Observation reading of the coordinate check (module DB_YOMU): the route
// from the input work sheet, the coordinates and directions at its ends,
// and each station's angle and the distance to the next point through the
// eccentric reduction.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "crdcheck.h"
#include "qcore/text.h"
#include "survcalc/sheet_records.h"
#include "survcalc/zones.h"
#include "survchk/angles.h"
#include "survchk/ten2.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4appkit/ref_points.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace crdcheck {

namespace {

// Holds one read of a route: the conditions first, then the header and names, then the end points
// and observations. It writes straight into the caller's Route, so a non-zero status can leave
// that route partly filled.
class Reader {
 public:
  Reader(const SHEET_REC& input, const survchk::HensinTable& hensin, Route* route)
      : input_(input), hensin_(hensin), r_(*route) {}

  // The conditions come first because the later lookups round and select by them. A failure in the
  // header returns before the tables are opened.
  int32_t read() {
    cond_ = JYOKEN_SETW();
    if (const int32_t st = BASE_DATA_INP(); st != 0) return st;
    return RDB_YOMIKOMI();
  }

 private:
  bool get(int16_t item, int16_t record, void* buf, int16_t length) {
    return survcalc::get_item(&input_, item, record, buf, length) == 0;
  }
  std::string name(int16_t item, int16_t record, int32_t kind) {
    uint8_t b[41];
    survcalc::read_name(&input_, item, record, kind, b);
    return std::string(qor::pstr_view(b));
  }
  // The 8-byte sheet value is passed through HENKAN before use, so callers receive converted
  // angles rather than the form held in the sheet.
  double angle(int16_t item) {
    double v = 0;
    get(item, 1, &v, 8);
    return survchk::HENKAN(v);
  }

  // Fills the route header and sizes the arrays. It must run before RDB_YOMIKOMI, which indexes
  // them by h.n without further checks.
  int32_t BASE_DATA_INP() {
    RouteHeader& h = r_.head;
    h.route = name(1, 1, 41);
    get(2, 1, &h.class_code, 1);
    h.start = name(3, 1, 1);
    h.back = name(4, 1, 1);
    h.start_direction = angle(5);
    get(6, 1, &h.start_source, 1);
    h.closing = name(7, 1, 1);
    uint8_t unused8 = 0;
    get(8, 1, &unused8, 1);
    h.attach = name(9, 1, 1);
    h.closing_direction = angle(10);
    get(11, 1, &h.closing_source, 1);
    int16_t unused12 = 0;
    get(12, 1, &unused12, 2);
    get(13, 1, &h.n, 2);
    // The number of new points is derived from the records of item 14 and replaces the item 13
    // value just read. With 5 names, n is 4 when closing and attach are equal and 3 when they
    // differ. Two blank names also count as equal.
    const int16_t m = GET_SDBM_MAXRNO(&input_, 14);
    h.n = int16_t(no_closing_direction(h) ? m - 1 : m - 2);
    if (m > kNames || h.n > kNewPoints) {
      char text[81];
      std::snprintf(text, sizeof text, "路線の新点が%d点を超えています", int(kNewPoints));
      APERROR(1, qor::PStr(text).raw());
      return 1;
    }
    // Names are numbered from 1 like the sheet records, and slot 0 stays empty.
    r_.names.assign(size_t(std::max<int16_t>(m, 0)) + 1, std::string());
    for (int16_t i = 1; i <= m; ++i) r_.names[size_t(i)] = name(14, i, 1);
    // A source that cannot be read falls back to 1, the figure database.
    for (int k = 0; k < 4; ++k)
      if (!get(int16_t(24 + k), 1, &h.sources[k], 2)) h.sources[k] = 1;
    // For n = 3 there are 6 coordinate entries: 0 is the start, 1 to 3 the new points, 4 the
    // closing point as computed and 5 its known position. Observations need one entry less, 0 to
    // 4. A negative n is sized as 0, so the arrays still exist when walk rejects it.
    const size_t entries = size_t(std::max<int16_t>(h.n, 0)) + 3;
    r_.coords.assign(entries, CoordEntry{});
    r_.obs.assign(entries - 1, ObsEntry{});
    if (r_.names.size() < entries) r_.names.resize(entries);
    return 0;
  }

  // X, Y of A from the figure database (source 1) or the reference-point
  // table; with `compute` the direction from A to B on the sphere.
  void RCL_XYT(const std::string& a, int16_t source_a, const std::string& b, int16_t source_b,
               bool compute, double* x, double* y, double* direction) {
    xy(a, source_a, x, y);
    // Without compute, *direction is left untouched, so a direction entered in the sheet survives.
    if (!compute) return;
    double bx = 0, by = 0, length = 0, t = 0;
    xy(b, source_b, &bx, &by);
    KYUMEN_ST(cond_.zone, *x, *y, bx, by, &length, &t);
    ANG_MAR(cond_.angle_digits, cond_.angle_method, &t);
    *direction = t;
  }
  static void xy(const std::string& name, int16_t source, double* x, double* y) {
    if (source == 1) {
      double z = 0;
      survchk::point_xyz(name, x, y, &z);
      return;
    }
    survchk::Ten2Values v;
    int32_t route = 0, st = 0;
    survchk::RKIJUN_TEN_SERCH_SUIHEI(qor::PStr(name).raw(), &v, &route, &st);
    *x = v.x;
    *y = v.y;
  }

  // The angle at `station` from `back` to `next`: status 0 or the lookup's.
  int32_t station_angle(const std::string& station, const std::string& back,
                        const std::string& next, double* angle) {
    *angle = 0;
    // A start without back-sight has no angle to look up; the result is 0 with status 0.
    if (station == back) return 0;
    // The observation may have been made at or to an eccentric point, so the lookup uses the names
    // this check returns, not the route's own.
    const survchk::StationNames n = survchk::HENSIN_TEN_CHKW(hensin_, station, back, next);
    double h = 0, corrected = 0;
    bool stored = false;
    int32_t st = 0;
    RKIJUN_ANG_SERCH(qor::PStr(n.angle_instrument).raw(), qor::PStr(n.angle_backsight).raw(),
                     qor::PStr(n.angle_sighted).raw(), &h, &corrected, &stored, &st);
    if (st != 0) return st;
    *angle = corrected != 0 ? corrected : h;
    return 0;
  }

  // The distance from `station` to `next`: status 0 or 2.
  int32_t distance(const std::string& station, const std::string& next, double* d) {
    // A distance involves no back-sight, so the station itself fills that argument.
    const survchk::StationNames n = survchk::HENSIN_TEN_CHKW(hensin_, station, station, next);
    double rec[8] = {};
    int32_t st = 0;
    RKIJUN_LNG_SERCH(qor::PStr(n.distance_from).raw(), qor::PStr(n.distance_to).raw(),
                     cond_.vertical_kind, rec, &st);
    if (st != 0) return 2;
    // rec[7] wins when it is filled, otherwise rec[5]; a non-zero rec[6] then scales the choice.
    // With rec[7] = 0, rec[5] = 100 and rec[6] = 0.9999 the value is 99.99 before rounding.
    double v = rec[7] != 0 ? rec[7] : rec[5];
    if (rec[6] != 0) v *= rec[6];
    MAR_RTN(cond_.distance_digits, cond_.distance_method, &v);
    *d = v;
    return 0;
  }

  // The status is held until both tables are closed again, so the early returns belong in walk and
  // not here.
  int32_t RDB_YOMIKOMI() {
    RouteHeader& h = r_.head;
    const int32_t n = h.n;
    const bool closing_fields = !without_closing_fields(h);
    STT_KIJUN_RDB();
    survchk::STT_RKIJUN_TEN();  // the known coordinates of the ends
    int32_t status = walk(n, closing_fields);
    survchk::END_RKIJUN_TEN();
    END_KIJUN_RDB();
    return status;
  }

  // Fills the two ends, then goes from station to station. The first lookup that fails ends the
  // walk with its status.
  int32_t walk(int32_t n, bool closing_fields) {
    RouteHeader& h = r_.head;
    if (n < 0) return 1;  // no point at all after the start
    RCL_XYT(h.start, h.sources[0], h.back, h.sources[1], h.start_source == 1, &r_.coords[0].x,
            &r_.coords[0].y, &h.start_direction);
    CoordEntry& known = r_.coords[size_t(n + 2)];
    // Without closing fields the route is checked against its own start, whose direction and
    // coordinates become the known values.
    if (!closing_fields) {
      h.closing_direction = h.start_direction;
      known.x = r_.coords[0].x;
      known.y = r_.coords[0].y;
    } else {
      // A route returning to its start looks up the same two points again, so it takes the start's
      // sources; different ones could give one point two positions.
      if (return_loop(h)) {
        h.sources[2] = h.sources[0];
        h.sources[3] = h.sources[1];
      }
      RCL_XYT(h.closing, h.sources[2], h.attach, h.sources[3], h.closing_source == 1, &known.x,
              &known.y, &h.closing_direction);
    }
    r_.coords[0].direction = h.start_direction;
    r_.coords[size_t(n + 1)].direction = h.closing_direction;

    const std::string first = r_.names[1];
    if (int32_t st = station_angle(h.start, h.back, first, &r_.obs[0].angle); st != 0) return st;
    if (int32_t st = distance(h.start, first, &r_.obs[1].distance); st != 0) return st;
    // obs[i] holds the angle at point i and the distance of the leg arriving there, so the leg
    // leaving i goes into obs[i + 1]. With n = 3 the distances fill obs[1] to obs[4].
    for (int32_t i = 1; i <= n; ++i) {
      const std::string& station = r_.names[size_t(i)];
      const std::string& previous = i == 1 ? h.start : r_.names[size_t(i - 1)];
      // The last leg ends at the closing point of the header. Without closing fields it ends at
      // names[n + 1], the record after the last new point.
      const std::string& next = (i == n && closing_fields) ? h.closing : r_.names[size_t(i + 1)];
      if (int32_t st = station_angle(station, previous, next, &r_.obs[size_t(i)].angle); st != 0)
        return st;
      if (int32_t st = distance(station, next, &r_.obs[size_t(i + 1)].distance); st != 0)
        return st;
    }
    // Only a route with a separate attach point has an angle at its closing point. It is sighted
    // back to the last new point, so at least one must exist.
    if (h.closing != h.attach) {
      if (n <= 0) return 1;
      return station_angle(h.closing, r_.names[size_t(n)], h.attach, &r_.obs[size_t(n + 1)].angle);
    }
    return 0;
  }

  SHEET_REC input_;
  const survchk::HensinTable& hensin_;
  Route& r_;
  Conditions cond_;
};

}  // namespace

// One buffer serves all the recalls, so its bytes must be taken out before the next call. Digit
// counts are signed: a byte of 0xFF becomes -1.
Conditions JYOKEN_SETW() {
  Conditions c;
  uint8_t b[3] = {};
  STT_JKN_WND(5);
  RCL_JKN_DATA(2, b, 2);
  c.zone = b[0];
  RCL_JKN_DATA(3, b, 3);
  c.coord_flag = b[0];
  c.coord_digits = int8_t(b[1]);
  c.coord_method = b[2];
  RCL_JKN_DATA(4, b, 2);
  c.angle_digits = int8_t(b[0]);
  c.angle_method = b[1];
  RCL_JKN_DATA(5, b, 3);
  c.vertical_kind = b[2];
  RCL_JKN_DATA(6, b, 2);
  c.distance_digits = int8_t(b[0]);
  c.distance_method = b[1];
  END_JKN_WND();
  return c;
}

bool no_backsight(const RouteHeader& h) { return h.back == h.start; }
bool no_closing_direction(const RouteHeader& h) { return h.closing == h.attach; }
// Blank closing fields count only when the start has a back-sight. With start and back equal this
// is false even if both names are blank.
bool without_closing_fields(const RouteHeader& h) {
  return h.start != h.back && h.closing.empty() && h.attach.empty();
}
bool return_loop(const RouteHeader& h) {
  return h.start != h.back && h.start == h.closing && h.back == h.attach;
}

int32_t DB_YOMU(const SHEET_REC& input, const survchk::HensinTable& hensin, Route* route) {
  Reader reader(input, hensin, route);
  return reader.read();
}

}  // namespace crdcheck
