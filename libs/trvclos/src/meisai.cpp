// The station pass of a route with its table on the computation list:
// route heading, rows, closing lines.
#include <cmath>
#include <string>

#include "qcore/text.h"
#include "survcalc/angle_print.h"
#include "survcalc/constants.h"
#include "trvclos/trvclos.h"
#include "y4appkit/enames.h"
#include "y4appkit/free_list.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"

namespace trv {

namespace {

void text(const char* t) { FREE_ST_TEXT(qor::PStr(t).raw()); }
void sp(int32_t n) { FREE_ST_SPACE(n); }

// The text padded with blanks to `width` bytes; a longer text is cut to
// the width before a double-byte character that would not fit whole.
void prn0txt2(int32_t width, const std::string& t) {
  std::string s = t.substr(0, qor::safe_cut(t, size_t(width)));
  s.resize(size_t(width), ' ');
  FREE_ST_TEXT(qor::PStr(s).raw());
}

std::string printed_point(const Point& p) {
  uint8_t out[41] = {};
  GET_NAM_MAKE(p.number, qor::PStr(p.name).raw(), out);
  return std::string(qor::pstr_view(out));
}

std::string printed_route(const Route& r) {
  uint8_t out[41] = {};
  GET_ENM_MAKE(qor::PStr(r.entity_name).raw(), out);
  return std::string(qor::pstr_view(out));
}

// Number, blank and name fill 22 columns, which the headings rely on.
void point(const Point& p) {
  FMPRA(p.number, 5, 0, 1, 5);
  sp(1);
  prn0txt2(16, printed_point(p));
}

// Starts a fresh page and is called again whenever the rows run out of room, so it may only read
// the route and never change it.
void head(const Run& run, const Route& r) {
  FREE_ST_TOP();
  sp(70);
  text("＊＊　　多角測量座標計算簿　　＊＊");
  FREE_ST_LF(2);
  sp(20);
  text("路線名    ");
  prn0txt2(16, printed_route(r));
  sp(3);
  text("出発点  ");
  FMPRA(r.start.number, 5, 0, 1, 5);
  sp(2);
  prn0txt2(16, printed_point(r.start));
  text("  →  ");
  text("到達点  ");
  FMPRA(r.junction.number, 5, 0, 1, 5);
  sp(2);
  prn0txt2(16, printed_point(r.junction));
  sp(3);
  text("次　数　:  ");
  FMPRA(run.cls.order, 1, 0, 1, 1);
  sp(5);
  text("精度区分:  ");
  text(run.cls.accuracy_name.c_str());
  FREE_ST_LF(2);
  // Each pair is the number of blanks before a title and the title itself. The gaps are matched by
  // hand to the widths printed in the station rows, so a change to a row's fields needs the same
  // change here and in the units below.
  const std::pair<int, const char*> columns[] = {
      {22, "測    線"}, {19, "観 測 角"}, {2, "補正量"}, {2, "方 向 角"}, {6, "距  離"},
      {8, "ＣＯＳ"},    {7, "ＳＩＮ"},    {8, "ΔＸ"},  {5, "ＥＸ"},    {5, "ΔＹ"},
      {5, "ＥＹ"},      {3, "Ｘ  座  標"}, {3, "Ｙ  座  標"}};
  for (const auto& [n, t] : columns) {
    sp(n);
    text(t);
  }
  FREE_ST_LF(1);
  const std::pair<int, const char*> units[] = {{50, "° ′ ″"}, {9, " ° ′ ″"}, {5, "    m "},
                                               {30, "      m   "}, {14, "m"}, {20, "m"},
                                               {12, "m"}};
  for (const auto& [n, t] : units) {
    sp(n);
    text(t);
  }
  FREE_ST_LF(1);
}

void coordinate(const Run& run, double v) {
  FMPRA(v, 7, run.rules.coord_digits, run.rules.coord_method, 12);
}

// φ = φ + β − π − correction to whole seconds, and the leg's differences.
void ang0zhy(const Run& run, double* phi, double beta, double correction, double s, double* cs,
             double* sn, double* dx, double* dy) {
  *phi = *phi + beta - survcalc::kPi - correction;
  RAD_NORM(phi);
  // The direction is rounded before its cosine and sine are taken, so the printed figures can be
  // recomputed from one another.
  whole_seconds(phi);
  RAD_NORM(phi);
  *cs = std::cos(*phi);
  *sn = std::sin(*phi);
  MAR_RTNA(run.rules.trig_digits, run.rules.trig_method, cs, run.rules.sw);
  MAR_RTNA(run.rules.trig_digits, run.rules.trig_method, sn, run.rules.sw);
  *dx = s * *cs;
  *dy = s * *sn;
  // The differences are rounded here, before they are summed, so the printed column adds up to the
  // printed total.
  round_coord(run, dx);
  round_coord(run, dy);
}

}  // namespace

// Expects per_angle, dx, dy and length of the route to be final, since they are spread over the
// legs here. It also fills sum_dx and sum_dy, which the closing lines print, and so has to run
// before end_print.
void sokuten_zahyo_cal(Run& run, Route* r) {
  double phi = reversed(r->start_direction);
  Point current = r->start, back = r->back;
  double x = r->start.x, y = r->start.y;
  double c = 0, run_length = 0, cx_sum = 0, cy_sum = 0;
  r->sum_dx = r->sum_dy = 0;
  int32_t k = 0;
  // Turns a coordinate correction into units of the last coordinate digit: with 3 digits, −0.003
  // prints as −3.
  const double scale = std::pow(10.0, run.rules.coord_digits);

  head(run, *r);
  sp(2);
  point(r->back);
  sp(1);
  point(r->start);
  sp(19);
  // ANG360 works in place, so a copy is adjusted for printing and the route keeps its own value.
  double shown = r->start_direction;
  ANG360(&shown);
  ANGPRB(shown, 9, 11);
  sp(78);
  coordinate(run, x);
  sp(1);
  coordinate(run, y);
  FREE_ST_LF(2);

  for (int32_t j = r->first_station; j <= r->last_station; ++j) {
    const std::string enm = station_name(run, j);
    Point station;
    {
      qor::PStr n(enm);
      GET_NO_FM_ENAME(n.raw(), &station.number);
      uint8_t part[41] = {};
      GET_NM_FM_ENAME(n.raw(), part);
      station.name = std::string(qor::pstr_view(part));
    }
    double beta = 0, s = 0;
    get_ang_kyori(point_enm(current), point_enm(back), enm, &beta, &s);
    ++k;
    // The total up to this station is rounded to whole seconds whatever the angle digits are; the
    // station gets the part not yet applied, so the shares add up to the rounded total.
    double ck = k * r->per_angle;
    RAD_DEG(&ck);
    DEG_DMS(&ck);
    MAR_RTNA(0, 1, &ck, run.rules.sw);
    DMS_DEG(&ck);
    DEG_RAD(&ck);
    const double correction = ck - c;
    double cs = 0, sn = 0, dx = 0, dy = 0;
    ang0zhy(run, &phi, beta, correction, s, &cs, &sn, &dx, &dy);
    // On a route that does not end at the junction, the last record only closes the direction. Its
    // row shows angles but no distance or coordinates, and its differences stay out of the sums.
    const bool direction_row = !r->ends_at_junction && j == r->last_station;
    if (!direction_row) {
      r->sum_dx += dx;
      r->sum_dy += dy;
    }
    c = ck;
    x += dx;
    y += dy;
    double cx = 0, cy = 0;
    if (r->length > 0.00001) {
      run_length += s;
      // The closure is spread in proportion to the length run so far, less what earlier legs have
      // already taken. With dx = 0.010 over three legs of 100 m and 3 digits rounded to nearest,
      // the legs get −0.003, −0.004 and −0.003, which is exactly −0.010; rounding each third alone
      // would leave 0.001 over.
      cx = run_length / r->length * -r->dx - cx_sum;
      round_coord(run, &cx);
      cx_sum += cx;
      cy = run_length / r->length * -r->dy - cy_sum;
      round_coord(run, &cy);
      cy_sum += cy;
      x += cx;
      y += cy;
      // Summing decimal steps in binary leaves tiny remainders, which this removes before the next
      // leg builds on them.
      round_coord(run, &x);
      round_coord(run, &y);
    }

    // A row and its blank line stay together; if two lines no longer fit, a new page is begun
    // first.
    if (!FREE_ST_CHECK(2)) head(run, *r);
    sp(2);
    point(current);
    sp(1);
    point(station);
    sp(1);
    ANGPRB(beta, 9, 11);
    sp(2);
    // The correction was subtracted from φ, so it is printed with the opposite sign: 3 seconds
    // taken off shows as −3.
    FMPRA(-correction * survcalc::kRhoSeconds, 3, 0, 1, 3);
    sp(2);
    double shown_phi = phi;
    ANG360(&shown_phi);
    ANGPRB(shown_phi, 9, 11);
    if (!direction_row) {
      sp(1);
      FMPRA(s, 7, run.rules.dist_digits, run.rules.dist_method, 12);
      sp(3);
      FMPRA(cs, 2, 6, 1, 10);
      sp(3);
      FMPRA(sn, 2, 6, 1, 10);
      sp(3);
      FMPRA(dx, 4, run.rules.coord_digits, run.rules.coord_method, 10);
      sp(3);
      FMPRA(cx * scale, 3, 0, run.rules.coord_method, 3);
      sp(2);
      FMPRA(dy, 4, run.rules.coord_digits, run.rules.coord_method, 10);
      sp(3);
      FMPRA(cy * scale, 3, 0, run.rules.coord_method, 3);
      sp(2);
      coordinate(run, x);
      sp(1);
      coordinate(run, y);
    }
    FREE_ST_LF(2);

    // The junction is not written by this pass. Testing the current point as well covers the
    // direction record, where the set-up is the junction and the station lies beyond it.
    const bool at_junction =
        current.number == r->junction.number || station.number == r->junction.number;
    if (!at_junction) {
      // A copy is rounded for storing; the running x and y are rounded above only when the route
      // has a length.
      Point written = station;
      written.x = x;
      written.y = y;
      round_coord(run, &written.x);
      round_coord(run, &written.y);
      write_point(run, written, true);
    }
    // The set-up moves one station on: the old one becomes the backsight of the next angle.
    back = current;
    current = station;
    current.x = x;
    current.y = y;
  }
}

// Prints results only, so the station pass and sgn0ksn1 must both have filled the route before it.
void end_print(Run& run, const Route& r) {
  if (!FREE_ST_CHECK(2)) head(run, r);
  // At the junction the arriving direction points forward along the last leg; reversing it gives
  // the direction seen from the junction back to the last station.
  double observed = r.ends_at_junction ? reversed(r.arriving) : r.arriving;
  RAD_NORM(&observed);
  // The closure is observed minus known, so the known direction is recovered by subtraction.
  const double known = observed - r.closure;
  const int32_t cd = run.rules.coord_digits;
  const uint8_t cm = run.rules.coord_method;
  sp(2);
  text("観測方向角");
  sp(2);
  ANGPRB(observed, 9, 11);
  sp(1);
  text("方向角の閉合差");
  sp(8);
  ANGPRB(r.closure, 9, 11);
  sp(12);
  text("距離合計 ");
  FMPRA(r.length, 5, run.rules.dist_digits, run.rules.dist_method, 9);
  sp(20);
  text("ＤＸ");
  sp(4);
  // These totals are the differences before the closure was spread over the legs.
  FMPRA(r.sum_dx, 6, cd, cm, 10);
  sp(4);
  text("ＤＹ");
  FMPRA(r.sum_dy, 6, cd, cm, 10);
  sp(3);
  text("実測精度");
  text("      1/");
  // Method 2 cuts the fraction off, so the ratio is never printed better than it is.
  FMPRA(r.ratio, 7, 0, 2, 7);
  FREE_ST_LF(2);

  sp(2);
  text("既知方向角");
  sp(2);
  ANGPRB(known, 9, 11);
  sp(1);
  text("方向角の閉合差の許容値");
  ANGPRB_OMIT(r.tol_angle, 9, 11);
  sp(12);
  text("測  点");
  sp(9);
  // The same count that entered the tolerance, including the extra angle of variant 2.
  FMPRA(counted_angles(run, r), 3, 0, 1, 3);
  sp(18);
  text("ΣＥＸ");
  sp(6);
  FMPRA(r.dx, 3, cd, cm, 8);
  sp(2);
  text("ΣＥＹ");
  sp(2);
  FMPRA(r.dy, 3, cd, cm, 8);
  sp(3);
  text("水平位置の閉合差");
  FMPRA(r.e, 3, cd, cm, 8);
  FREE_ST_LF(2);

  sp(140);
  text("水平位置の閉合差の許容値");
  FMPRA(r.tol_position, 3, cd, 2, 8);
  FREE_ST_LF(1);
}

}  // namespace trv
