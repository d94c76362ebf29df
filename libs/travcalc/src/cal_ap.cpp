// The traverse calculation of one connecting route (module CAL_AP): the
// two ends from the header, one observation per station row from the field
// book, directions, the angular misclosure spread over the stations, the
// latitudes and departures, the coordinate closure spread by the compass
// rule, and the results written back into the input sheet.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "internal.h"
#include "qcore/record.h"
#include "survcalc/constants.h"
#include "survcalc/names.h"
#include "survcalc/sheet_records.h"
#include "survcalc/sttrvlib.h"
#include "survcalc/zones.h"
#include "travcalc/travcalc.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_names.h"
#include "y4appkit/survey.h"

namespace travcalc {

using survcalc::kPi;

namespace {

// TRAVER_STATION: one station in memory (index from 1).
struct Station {
  double angle = 0, distance = 0, raw_dir = 0, adjusted = 0, sin = 0, cos = 0;
  double dx = 0, dy = 0, x = 0, y = 0, cx = 0, cy = 0, ax = 0, ay = 0;
  int32_t corr_seconds = 0;
};

// One end of the route as TRAVER_BASE_GET finds it.
struct End {
  double direction = 0, x = 0, y = 0;
  uint8_t point[41] = {}, orientation[41] = {};
};

// SINNYU_ANG: the reverse of a direction, |a| + π in [0, 2π).
double reverse(double a) {
  a = std::fabs(a) + kPi;
  RAD_NORM(&a);
  return a;
}

struct Calc {
  const SHEET_REC* sheet;
  Conditions c;
  survcalc::SheetLabel head_label, row_label;
  Bytes head = Bytes(kHeadSize), row = Bytes(kRowSize);
  RDB_TABLE_BLOCK dist{}, angle{};
  double scale = 1;  // 10 to the coordinate digits

  explicit Calc(const SHEET_REC* s)
      : sheet(s), c(read_conditions()), head_label(survcalc::label_of(s, kHeadLabel)),
        row_label(survcalc::label_of(s, kRowLabel)) {
    if (c.coord_digits > 0) scale = std::pow(10.0, c.coord_digits);
  }

  void round_angle(double* a) const { ANG_MAR(c.angle_digits, c.angle_method, a); }
  void round_angle1(double* a) const { ANG_MAR(c.angle_digits, 1, a); }
  void round_coord(double* v) const { MAR_RTNA(c.coord_digits, c.coord_method, v, c.coord_flag); }

  // ENM_CHG of a name field and its display text through SHT_DISP.
  void normalise(Bytes& r, int name_off, int disp_off, int32_t kind) {
    uint8_t name[41];
    normalise_field(r.data(), name_off, disp_off, kind, name);
  }

  // TRAVER_BASE_GET: names, the stored or computed direction and the base
  // point's coordinates of one end. False when the base point is not a
  // point entity with coordinates.
  bool base(int mode, End* end) {
    const bool start = mode == 1;
    if (start) normalise(head, head::kRouteName, head::kRouteDisp, 41);
    const int p_name = start ? head::kStartName : head::kEndName;
    const int o_name = start ? head::kStartOriName : head::kEndOriName;
    normalise(head, p_name, start ? head::kStartDisp : head::kEndDisp, 1);
    normalise(head, o_name, start ? head::kStartOriDisp : head::kEndOriDisp, 1);
    radtrav::name_at(head.data(), p_name, end->point);
    radtrav::name_at(head.data(), o_name, end->orientation);

    double d = qor::ld_f64(head.data() + (start ? head::kStartDir : head::kEndDir)) * 10000.0;
    MAR_RTN(0, 1, &d);
    DMS_DEG(&d);
    DEG_RAD(&d);
    if (d < 0) d = reverse(d);
    end->direction = d;

    if (!point_xy(end->point, &end->x, &end->y)) return false;
    qor::st_f64(head.data() + (start ? head::kStartX : head::kEndX), end->x);
    qor::st_f64(head.data() + (start ? head::kStartY : head::kEndY), end->y);
    double ox = 0, oy = 0;
    const bool orientation = point_xy(end->orientation, &ox, &oy);
    if (orientation) {
      qor::st_f64(head.data() + (start ? head::kStartOriX : head::kEndOriX), ox);
      qor::st_f64(head.data() + (start ? head::kStartOriY : head::kEndOriY), oy);
    }
    uint8_t dir_mode = head[size_t(start ? head::kStartMode : head::kEndMode)];
    if (dir_mode != 1 && dir_mode != 2) dir_mode = 1;
    if (dir_mode == 1 && orientation) {
      double s = 0, t = 0;
      if (CALC_ALL_ANGLE(c.zone, c.item10, end->point, end->orientation, c.coord_flag,
                         c.coord_digits, c.coord_method, c.angle_digits, c.angle_method,
                         c.dist_digits, c.dist_method, &s, &t)) {
        RAD_NORM(&t);
        end->direction = t;
      }
    }
    return true;
  }

  // CALC_KYORI: the horizontal distance of one observation.
  double distance(double vertical, double slope, double spherical, double factor) const {
    double d = spherical;
    if (d <= 0) {
      double cv = std::cos(vertical);
      MAR_RTNA(c.cs_digits, c.cs_method, &cv, c.cs_flag);
      d = slope * cv;
      MAR_RTN(c.dist_digits, c.dist_method, &d);
    }
    if (factor > 0) d *= factor;
    MAR_RTN(3, 1, &d);
    return d;
  }

  bool read_row(int32_t r) { return survcalc::read_record(row_label, r, row.data(), kRowSize); }
  void write_row(int32_t r) { survcalc::write_record(row_label, r, row.data(), kRowSize); }

  int32_t run();
  void dummy_to_real(int32_t n);
};

// The angular corrections in whole seconds: the steps of the rounded
// running totals of -w·i/N, which add up to the last total exactly.
void run_corrections(double w, int32_t n, int32_t digits, std::vector<Station>& st) {
  int32_t previous = 0;
  for (int32_t i = 1; i <= n; ++i) {
    double v = -w * double(i) / double(n);
    ANG_MAR(digits, 1, &v);
    double seconds = v * survcalc::kRhoSeconds;
    if (i > 1) MAR_RTN(2, 1, &seconds);
    const int32_t total = int32_t(std::lround(seconds));
    st[size_t(i)].corr_seconds = total - previous;
    previous = total;
  }
}

// Over 200 lines as one computation in order: the stations read, the
// directions, the angular misclosure and its corrections, the latitudes and
// departures, the compass rule, then the rows and the summary. Each step
// rounds what the one before rounded and uses its stations and running
// totals; apart, the steps would hand a dozen values from one to the next.
int32_t Calc::run() {
  const int32_t n = survcalc::record_count(row_label);
  // SHEET_MAX.
  const int32_t pages = (n + kRowsPerPage - 1) / kRowsPerPage;

  if (!survcalc::read_record(head_label, 1, head.data(), kHeadSize)) {
    int32_t st = 1;
    std::fill(head.begin(), head.end(), 0);
    if (head_label.ok) CSD_INIT_RECORD(head_label.handle, head.data(), kHeadSize, &st);
  }
  End s, e;
  if (!base(1, &s)) return kNoEndPoint;
  round_angle(&s.direction);
  round_coord(&s.x);
  round_coord(&s.y);
  if (!base(2, &e)) return kNoEndPoint;
  survcalc::write_record(head_label, 1, head.data(), kHeadSize);
  round_angle(&e.direction);
  round_coord(&e.x);
  round_coord(&e.y);

  // ENM_CHK: the names of row 1.
  if (n >= 1 && read_row(1)) {
    normalise(row, row::kStationName, row::kStationDisp, 1);
    normalise(row, row::kForwardName, row::kForwardDisp, 1);
    normalise(row, row::kThirdName, row::kThirdDisp, 1);
    write_row(1);
  }

  std::vector<Station> st(size_t(kMaxStations) + 1);
  uint8_t current[41], previous[41], forward[41];
  std::memcpy(current, s.point, 41);
  std::memcpy(previous, s.orientation, 41);
  int32_t k = 0;
  double sum_s = 0, sum_beta = 0, shortest = 9999999.999;
  for (int32_t r = 2; r <= n; ++r) {
    const bool last = r == n;
    if (!read_row(r)) std::fill(row.begin(), row.end(), 0);
    normalise(row, row::kStationName, row::kStationDisp, 1);
    normalise(row, row::kForwardName, row::kForwardDisp, 1);
    if (!last) normalise(row, row::kThirdName, row::kThirdDisp, 1);
    radtrav::name_at(row.data(), row::kForwardName, forward);

    double h = 0, v = 0, ih = 0, th = 0, slope = 0, sph = 0, hd = 0, factor = 0;
    int32_t found = 9;
    REP_YCHO_DATA(&dist, &angle, current, previous, forward, &h, &v, &ih, &th, &slope, &sph, &hd,
                  c.vertical_kind, &factor, &found);
    if (!(found == 0 || (last && found == 1))) return kNoObservation;
    // Rows 2 to n are the stations: at most 201 of them.
    if (++k > kMaxStations) return kTooManyRows;
    Station& x = st[size_t(k)];
    x.angle = h;
    round_angle(&x.angle);
    sum_beta += x.angle;
    if (!last || n == 2) {
      x.distance = distance(v, slope, sph, factor);
      sum_s += x.distance;
      MAR_RTN(c.dist_digits, c.dist_method, &sum_s);
      if (x.distance > 0 && x.distance < shortest) shortest = x.distance;
    }
    write_row(r);
    std::memcpy(previous, current, 41);
    std::memcpy(current, forward, 41);
  }
  if (!(sum_s > 0)) return kNoLength;
  const int32_t N = k;

  // Directions before correction and the angular misclosure.
  for (int32_t i = 1; i <= k; ++i) {
    double d = i == 1 ? s.direction + st[1].angle : st[size_t(i - 1)].raw_dir + kPi + st[size_t(i)].angle;
    RAD_NORM(&d);
    round_angle(&d);
    st[size_t(i)].raw_dir = d;
  }
  double w = st[size_t(k)].raw_dir - e.direction;
  if (std::fabs(w) > kPi) w += w > 0 ? -survcalc::kTwoPi : survcalc::kTwoPi;
  round_angle1(&w);
  run_corrections(w, N, c.angle_digits, st);

  // Adjusted directions, latitudes and departures, unadjusted coordinates.
  double sum_dx = 0, sum_dy = 0, px = s.x, py = s.y;
  for (int32_t i = 1; i <= k; ++i) {
    Station& x = st[size_t(i)];
    double corr = double(x.corr_seconds) / 3600.0;
    DEG_RAD(&corr);
    round_angle1(&corr);
    double t = (i == 1 ? x.raw_dir : st[size_t(i - 1)].adjusted + kPi + x.angle) + corr;
    RAD_NORM(&t);
    round_angle(&t);
    x.adjusted = t;
    x.cos = std::cos(t);
    x.sin = std::sin(t);
    MAR_RTNA(c.cs_digits, c.cs_method, &x.cos, c.cs_flag);
    MAR_RTNA(c.cs_digits, c.cs_method, &x.sin, c.cs_flag);
    x.dx = x.distance * x.cos;
    x.dy = x.distance * x.sin;
    round_coord(&x.dx);
    round_coord(&x.dy);
    sum_dx += x.dx;
    sum_dy += x.dy;
    x.x = px + x.dx;
    x.y = py + x.dy;
    round_coord(&x.x);
    round_coord(&x.y);
    px = x.x;
    py = x.y;
  }
  double ex = st[size_t(k)].x - e.x, ey = st[size_t(k)].y - e.y;
  MAR_RTNA(c.coord_digits, 1, &ex, c.coord_flag);
  MAR_RTNA(c.coord_digits, 1, &ey, c.coord_flag);

  // Compass rule (or equal shares per line) as differences of rounded
  // running totals. A route of one line has one share.
  const double lines = N > 1 ? double(N - 1) : 1.0;
  double cum = 0, rx_prev = 0, ry_prev = 0, ax = s.x, ay = s.y;
  for (int32_t i = 1; i <= k; ++i) {
    Station& x = st[size_t(i)];
    cum += x.distance;
    const double share = c.distribution == 1 ? cum / sum_s : double(i) / lines;
    double rx = -ex * share, ry = -ey * share;
    MAR_RTN(c.coord_digits, 1, &rx);
    MAR_RTN(c.coord_digits, 1, &ry);
    x.cx = rx - rx_prev;
    x.cy = ry - ry_prev;
    MAR_RTN(c.coord_digits, 1, &x.cx);
    MAR_RTN(c.coord_digits, 1, &x.cy);
    rx_prev = rx;
    ry_prev = ry;
    x.ax = ax + x.dx + x.cx;
    x.ay = ay + x.dy + x.cy;
    round_coord(&x.ax);
    round_coord(&x.ay);
    ax = x.ax;
    ay = x.ay;
  }
  double linear = std::sqrt(ex * ex + ey * ey);
  MAR_RTN(c.coord_digits, c.coord_method, &linear);
  double denominator = 999999;
  if (linear > 1e-5) {
    double ratio = std::fabs(sum_s / linear);
    MAR_RTN(6, 1, &ratio);
    denominator = std::floor(ratio);
  } else {
    linear = 0;
  }

  // The byte items: corrections in seconds (minutes with angles to whole
  // minutes) and in units of the last coordinate digit. One that does not
  // fit its byte fails the route rather than being stored cut.
  auto fits = [](double v) { return v >= -128 && v <= 127; };
  std::vector<int8_t> corr(size_t(k) + 1), cxs(size_t(k) + 1), cys(size_t(k) + 1);
  for (int32_t i = 1; i <= k; ++i) {
    const Station& x = st[size_t(i)];
    const double a = c.angle_digits == -60 ? std::round(x.corr_seconds / 60.0) : x.corr_seconds;
    const double bx = std::round(x.cx * scale), by = std::round(x.cy * scale);
    if (!fits(a) || (i < k && (!fits(bx) || !fits(by)))) return kCorrectionTooLarge;
    corr[size_t(i)] = int8_t(a);
    cxs[size_t(i)] = int8_t(i < k ? bx : 0);
    cys[size_t(i)] = int8_t(i < k ? by : 0);
  }

  // The rows.
  auto coord = [&](double v) {
    MAR_RTN(c.coord_digits, c.coord_method, &v);
    return v;
  };
  if (read_row(1)) {
    qor::st_f64(row.data() + row::kDirection, RAD_DMS_CHG(s.direction));
    qor::st_f64(row.data() + row::kX, coord(s.x));
    qor::st_f64(row.data() + row::kY, coord(s.y));
    write_row(1);
  }
  for (int32_t r = 2; r <= n; ++r) {
    if (!read_row(r)) continue;
    const int32_t i = r - 1;
    const Station& x = st[size_t(i)];
    qor::st_f64(row.data() + row::kAngle, RAD_DMS_CHG(x.angle));
    row[size_t(row::kCorrection)] = uint8_t(corr[size_t(i)]);
    qor::st_f64(row.data() + row::kDirection, RAD_DMS_CHG(x.adjusted));
    if (r < n) {
      qor::st_f64(row.data() + row::kDistance, x.distance);
      qor::st_f64(row.data() + row::kSin, x.sin);
      qor::st_f64(row.data() + row::kCos, x.cos);
      qor::st_f64(row.data() + row::kDx, coord(x.dx));
      qor::st_f64(row.data() + row::kDy, coord(x.dy));
      row[size_t(row::kCorrX)] = uint8_t(cxs[size_t(i)]);
      row[size_t(row::kCorrY)] = uint8_t(cys[size_t(i)]);
      qor::st_f64(row.data() + row::kX, coord(x.ax));
      qor::st_f64(row.data() + row::kY, coord(x.ay));
    }
    write_row(r);
  }

  Summary sum;
  sum.pages = int16_t(pages);
  sum.carried[0] = head[size_t(head::kByte25)];
  sum.carried[1] = head[size_t(head::kByte26)];
  sum.carried[2] = head[size_t(head::kByte27)];
  sum.start_dir = s.direction;
  sum.last_dir = st[size_t(k)].raw_dir;
  sum.end_dir = e.direction;
  sum.misclosure = w;
  sum.sum_s = sum_s;
  sum.sum_beta = sum_beta;
  sum.linear = linear;
  sum.angles = int16_t(N);
  sum.sum_dx = sum_dx;
  sum.sum_dy = sum_dy;
  sum.ex = ex;
  sum.ey = ey;
  sum.denominator = denominator;
  sum.start_x = s.x;
  sum.start_y = s.y;
  sum.end_x = e.x;
  sum.end_y = e.y;
  std::memcpy(sum.start, s.point, 41);
  std::memcpy(sum.start_ori, s.orientation, 41);
  std::memcpy(sum.end, e.point, 41);
  std::memcpy(sum.end_ori, e.orientation, 41);
  sum.shortest = shortest < 9999999.999 ? shortest : 0;
  TRAVER_SEIDO_PUT(sum, sheet);
  return kDone;
}

// CHG_DATA_DUMMY_TO_REAL: the end point's name into the rows that stand
// for it (row n - 1's forward and third points, row n's station).
void Calc::dummy_to_real(int32_t n) {
  if (n <= 2) return;
  Bytes h(kHeadSize);
  if (!survcalc::read_record(head_label, 1, h.data(), kHeadSize) || h[size_t(head::kEndName)] == 0)
    return;
  uint8_t name[41], cell[17] = {};
  radtrav::name_at(h.data(), head::kEndName, name);
  ENM_CHG(1, name);
  SHT_DISP(0, name, cell);
  if (read_row(n - 1)) {
    radtrav::put_text(row.data(), row::kForwardName, 40, name);
    radtrav::put_text(row.data(), row::kForwardDisp, 16, cell);
    radtrav::put_text(row.data(), row::kThirdName, 40, name);
    radtrav::put_text(row.data(), row::kThirdDisp, 16, cell);
    write_row(n - 1);
  }
  if (read_row(n)) {
    radtrav::put_text(row.data(), row::kStationName, 40, name);
    radtrav::put_text(row.data(), row::kStationDisp, 16, cell);
    write_row(n);
  }
}

}  // namespace

void CAL_AP(const SHEET_REC* sheet, int32_t* result) {
  Calc calc(sheet);
  STT_TRV_DATA(&calc.dist, &calc.angle);
  FASTMTRX();
  *result = calc.run();
  calc.dummy_to_real(survcalc::record_count(calc.row_label));
  END_TRV_DATA(&calc.dist, &calc.angle);
}

void CAL_AP2(SHEET_REC sheet, int32_t* result) { CAL_AP(&sheet, result); }

}  // namespace travcalc
