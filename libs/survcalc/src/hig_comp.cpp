// Trigonometric height of one leg from its forward and reverse
// observations.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "survcalc/angle_print.h"
#include "survcalc/height.h"
#include "y4appkit/survey.h"

namespace {

// Computes the elevation, height difference and mean distance of a leg from slope distances and
// vertical angles observed in one or both directions. The exported entries load a record into a
// Leg, run compute on it and store it back, so the rounded inputs replace the ones passed in.
// compute has three routes: reverse only, forward only, and both, where a direction without its
// distance may borrow the other one's. Values are rounded as they arise, so reordering the steps
// can change the last digits.
constexpr double kRefraction = 0.133;
constexpr double kTwoR = 12740000.0;
constexpr double kSmall = 0.00001;

// One direction of a leg, unpacked for the computation.
struct Direction {
  // The used heights and the corrected angle stay 0 unless the direction borrowed a distance and
  // had its angle corrected for it.
  double instrument = 0, instrument_used = 0, target = 0, target_used = 0;
  double angle = 0, angle_corrected = 0, slope = 0;
  double height_diff = 0, correction = 0, elevation = 0;
};

struct Leg {
  double h0 = 0;
  Direction f, r;
  double mean_elevation = 0, height_diff = 0, mean_distance = 0;
  HIG_ROUNDING ang{}, dist{}, elev{}, hts{};
};

void round(const HIG_ROUNDING& r, double* v) { MAR_RTN(r.digits, r.method, v); }

// Compares exactly with zero, after the inputs were rounded. An instrument height alone does not
// make a direction count as observed.
bool absent(const Direction& d) { return d.angle == 0 && d.slope == 0 && d.target == 0; }

// Earth curvature less refraction, from the horizontal distance h. A slope of 1000 at angle 0
// gives 0.867 * 1000000 / 12740000, about 0.068 before rounding.
double two_way(const HIG_ROUNDING& elev, double slope, double angle) {
  const double h = slope * std::cos(angle);
  double c = (1.0 - kRefraction) * h * h / kTwoR;
  round(elev, &c);
  return c;
}

// The vertical-angle correction of a direction that borrows the other
// direction's distance; false when the heights leave no angle.
bool borrowed_angle(const HIG_ROUNDING& angles, double height_sum, double angle, double slope,
                    double* delta) {
  const double x = height_sum * std::cos(angle) / slope;
  // x is the sine of the correction, and the arc tangent of x / root gives its angle. A height sum
  // of 0.1 at angle 0 over 100 makes x 0.001 and the correction about 0.001 radians.
  const double root = std::sqrt(1.0 - x * x);
  // The negated test also catches the NaN that the root becomes when x exceeds 1 in size or the
  // slope is 0.
  if (!(root > kSmall)) return false;
  *delta = std::atan(x / root);
  KAKU0MAR(delta, angles.method, angles.digits);
  return true;
}

void compute(Leg& g) {
  double& h0 = g.h0;
  Direction& f = g.f;
  Direction& r = g.r;
  const HIG_ROUNDING ang = g.ang, dist = g.dist, elev = g.elev, hts = g.hts;
  for (Direction* d : {&f, &r}) d->instrument_used = d->target_used = d->angle_corrected = 0;
  round(elev, &h0);
  round(dist, &f.slope);
  round(dist, &r.slope);
  for (double* p : {&f.instrument, &f.target, &r.instrument, &r.target}) round(hts, p);
  KAKU0MAR(&f.angle, ang.method, ang.digits);
  KAKU0MAR(&r.angle, ang.method, ang.digits);

  const double i = f.instrument, t = f.target, i2 = r.instrument, t2 = r.target;
  // The same difference is handed to borrow as height_sum, so equal sums mean that the angle would
  // need no correction.
  const bool equal = std::fabs((i + i2) - (t + t2)) < kSmall;
  double v = 0, v2 = 0, c = 0, c2 = 0, hf = 0, hr = 0, mean = 0, mdist = 0;

  // This route is also taken when both directions are absent, because it is tested first.
  if (absent(f)) {
    c2 = two_way(elev, r.slope, r.angle);
    // The reverse sight looks back towards the start, so its height term, its heights and its
    // correction enter with signs opposite to the forward ones. A downward sight back, with a
    // negative angle, thus gives a positive v2.
    v2 = -r.slope * std::sin(r.angle);
    round(elev, &v2);
    hr = h0 + v2 - i2 + t2 - c2;
    round(elev, &hr);
    mean = hr;
    mdist = r.slope;
  } else if (absent(r)) {
    c = two_way(elev, f.slope, f.angle);
    v = f.slope * std::sin(f.angle);
    round(elev, &v);
    hf = h0 + v + i - t + c;
    round(elev, &hf);
    mean = hf;
    mdist = f.slope;
  } else {
    double s = f.slope, s2 = r.slope, a = f.angle, a2 = r.angle;
    double d = s, d2 = s2;
    bool f_borrowed = false, r_borrowed = false;
    // A direction without its distance takes the other one's; the
    // vertical angle is corrected when the height sums differ.
    auto borrow = [&](Direction& self, double& own_s, double& own_a, double other_s,
                      double height_sum, bool* borrowed) {
      double delta = 0;
      // The borrowed flag stays false here, so the direction goes on using its own heights in the
      // elevation below.
      if (equal) {
        own_s = other_s;
      } else if (borrowed_angle(ang, height_sum, own_a, other_s, &delta)) {
        own_s = other_s;
        own_a = own_a + delta;
        self.angle_corrected = own_a;
        *borrowed = true;
      }
    };
    if (s < kSmall) {
      // Set before borrow and kept even if borrow refuses, so the mean distance rests on the other
      // direction's value.
      d = s2;
      borrow(f, s, a, s2, (i2 - t2) + (i - t), &f_borrowed);
    }
    // Runs after the forward borrow, so s may already hold a borrowed distance.
    if (s2 < kSmall) {
      d2 = s;
      borrow(r, s2, a2, s, (i - t) + (i2 - t2), &r_borrowed);
    }
    c = two_way(elev, s, a);
    c2 = two_way(elev, s2, a2);
    v = s * std::sin(a);
    round(elev, &v);
    v2 = -s2 * std::sin(a2);
    round(elev, &v2);
    // A borrowed distance was measured between the reverse target and instrument. The corrected
    // line therefore starts at height t2 and ends at i2, and these replace i and t.
    if (f_borrowed) {
      hf = h0 + v - i2 + t2 + c;
      f.instrument_used = t2;
      f.target_used = i2;
    } else {
      hf = h0 + v + i - t + c;
    }
    // The mirrored case: the line now runs between the forward instrument and target, so i and t
    // take the places of t2 and i2.
    if (r_borrowed) {
      hr = h0 + v2 + i - t - c2;
      r.instrument_used = t;
      r.target_used = i;
    } else {
      hr = h0 + v2 - i2 + t2 - c2;
    }
    round(elev, &hf);
    round(elev, &hr);
    if (a == 0 && f.slope == 0 && i == 0 && t == 0) {
      c = 0;
      hf = 0;
      mean = hr;
    } else {
      mean = (hf + hr) / 2.0;
      round(elev, &mean);
    }
    // After a single borrow d and d2 are equal, and the mean is simply the one measured distance.
    mdist = (d + d2) / 2.0;
    round(dist, &mdist);
  }
  double diff = mean - h0;
  round(elev, &diff);
  f.height_diff = v;
  f.correction = c;
  f.elevation = hf;
  r.height_diff = v2;
  // Stored with the sign it has in the reverse elevation, where the correction is subtracted.
  r.correction = -c2;
  r.elevation = hr;
  g.mean_elevation = mean;
  g.height_diff = diff;
  g.mean_distance = mdist;
}

// The record forms in and out of the working leg; a form without the
// "used" and "corrected" fields leaves them out.
template <class R>
void load(const R& in, Direction& f, Direction& r) {
  f.instrument = in.f_instrument;
  f.target = in.f_target;
  f.angle = in.f_angle;
  f.slope = in.f_slope;
  r.instrument = in.r_instrument;
  r.target = in.r_target;
  r.angle = in.r_angle;
  r.slope = in.r_slope;
}

template <class R>
Leg load_leg(const R& in) {
  Leg g;
  g.h0 = in.h0;
  load(in, g.f, g.r);
  g.ang = in.angles;
  g.dist = in.distances;
  g.elev = in.elevations;
  g.hts = in.heights;
  return g;
}

template <class R>
void store_leg(const Leg& g, R* out) {
  out->h0 = g.h0;
  out->f_instrument = g.f.instrument;
  out->f_target = g.f.target;
  out->f_angle = g.f.angle;
  out->f_slope = g.f.slope;
  out->f_height_diff = g.f.height_diff;
  out->f_correction = g.f.correction;
  out->f_elevation = g.f.elevation;
  out->mean_elevation = g.mean_elevation;
  out->r_instrument = g.r.instrument;
  out->r_target = g.r.target;
  out->r_angle = g.r.angle;
  out->r_slope = g.r.slope;
  out->r_height_diff = g.r.height_diff;
  out->r_correction = g.r.correction;
  out->r_elevation = g.r.elevation;
  out->height_diff = g.height_diff;
  out->mean_distance = g.mean_distance;
}

}  // namespace

extern "C" {

void HIG_COMP(HIG_REC* rec) {
  Leg g = load_leg(*rec);
  compute(g);
  store_leg(g, rec);
  // store_leg fills only the fields that both record forms share, so these six must be copied
  // separately.
  rec->f_instrument_used = g.f.instrument_used;
  rec->f_target_used = g.f.target_used;
  rec->f_angle_corrected = g.f.angle_corrected;
  rec->r_instrument_used = g.r.instrument_used;
  rec->r_target_used = g.r.target_used;
  rec->r_angle_corrected = g.r.angle_corrected;
}

void HIG_COMP_NET(HIG_NET_REC* rec) {
  Leg g = load_leg(*rec);
  compute(g);
  store_leg(g, rec);
}

}  // extern "C"
