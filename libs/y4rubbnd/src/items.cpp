// The figures of the rubber-band items, kind by kind (RD_WORK).
#include <cmath>
#include <cstring>
#include <numbers>

#include "qcore/record.h"
#include "rubber.h"

namespace rubber {

namespace {

// Turns one rubber-band item into lines, circles and arcs. draw_item drops items whose group is
// not enabled, then picks the figure by kind; Item reads the points, angles, offsets and flags
// from the item's bytes with the current state applied. The helpers build dimension previews from
// crossings of endless lines. Nothing is stored between calls, so an unchanged state yields the
// same figure again and show() can erase with it. Degenerate input draws nothing or falls back to
// plain lines.
constexpr double kPi = std::numbers::pi;

Pt add(Pt p, Pt q) { return {p.x + q.x, p.y + q.y}; }
Pt sub(Pt p, Pt q) { return {p.x - q.x, p.y - q.y}; }
Pt mul(Pt p, double k) { return {p.x * k, p.y * k}; }
double dot(Pt p, Pt q) { return p.x * q.x + p.y * q.y; }
double norm(Pt p) { return std::hypot(p.x, p.y); }
Pt unit_at(double a) { return {std::cos(a), std::sin(a)}; }
bool same(Pt p, Pt q) { return p.x == q.x && p.y == q.y; }

// Into [0, 2pi).
double wrap(double a) {
  // fmod keeps the sign of its argument, so -pi/2 stays negative and becomes 3pi/2 below.
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// Folded into [0, pi]: values above pi become their distance from pi.
double fold(double a) {
  a = wrap(a);
  return a > kPi ? a - kPi : a;
}

struct Item {
  // References only: an Item must not outlive the draw_item call that made it.
  const State& s;
  const Set& set;
  const RB_ITEM& it;

  Pt p(int at, bool real) const { return eval_point(s, set, it, at, real); }
  // Positions count from the start of the item, while fields begins after the 4 bytes of group and
  // kind; position 24 is fields + 20.
  float spec(int at) const { return qor::ld_f32(it.fields + (at - 4)); }
  bool flag(int at) const { return it.fields[at - 4] != 0; }
  double angle(int at, Pt origin) const { return spec_angle(s, spec(at), origin); }
  double offset(int at, Pt origin) const { return spec_offset(s, spec(at), origin, 0); }
};

// Segment parameter of the point x on a -> b.
double param(Pt a, Pt b, Pt x) {
  // 0 at a, 1 at b, outside 0..1 beyond the ends. A segment without length gives 0 instead of a
  // division by zero.
  Pt d = sub(b, a);
  double l2 = dot(d, d);
  return l2 == 0 ? 0 : dot(sub(x, a), d) / l2;
}

// Aligned form of the dimension previews.
void aligned(const State& s, Pt a, Pt b, Pt e, double theta, double delta, bool fa, bool fb) {
  // Extension lines leave a and b at theta + delta and end on the dimension line through e. With a
  // (0,0), b (10,0), e (5,4), theta pi/2 and delta 0 the feet are (0,4) and (10,4). If either foot
  // is missing, a-b is drawn instead.
  Pt along = unit_at(theta + kPi / 2);
  Pt f1, f2;
  bool h1 = meet(a, unit_at(theta + delta), e, along, f1);
  bool h2 = meet(b, unit_at(theta + delta), e, along, f2);
  if (fa && h1) line(s, a, f1);
  if (fb && h2) line(s, b, f2);
  if (h1 && h2)
    line(s, f1, f2);
  else
    line(s, a, b);
}

// Axis form: horizontal dimension line through e when `horizontal`, else
// vertical.
void axis(const State& s, Pt a, Pt b, Pt e, double theta, bool horizontal, bool fa, bool fb) {
  // With a (0,0), b (10,6), e (3,9), theta 0 and horizontal set, the feet are (0,9) and (10,9).
  // Unlike the aligned form there is no substitute line when a foot is missing.
  Pt along = horizontal ? Pt{1, 0} : Pt{0, 1};
  Pt ext = unit_at(horizontal ? theta + kPi / 2 : theta);
  Pt f1, f2;
  bool h1 = meet(a, ext, e, along, f1), h2 = meet(b, ext, e, along, f2);
  if (fa && h1) line(s, a, f1);
  if (fb && h2) line(s, b, f2);
  if (h1 && h2) line(s, f1, f2);
}

// Kind 50's preview.
void kind50(const Item& i) {
  Pt p1 = i.p(4, true), p2 = i.p(14, true), p3 = i.p(24, true);
  double theta = direction(p3.x - p1.x, p3.y - p1.y) + kPi / 2;
  // With flag 48, theta + delta is the direction from p1 to p2, so the first foot falls on p2
  // itself.
  double delta = i.flag(48) ? wrap(direction(p2.x - p1.x, p2.y - p1.y) - theta) : i.angle(44, p1);
  aligned(i.s, p1, p3, p2, theta, delta, i.flag(49), i.flag(50));
}

// Kind 51's preview.
void kind51(const Item& i) {
  Pt p1 = i.p(4, true), p2 = i.p(14, true), p3 = i.p(24, true), p4 = i.p(34, true);
  // The direction in quarter turns: near a whole number p1-p3 lies along an axis, even for
  // horizontal and odd for vertical. Otherwise the way p2 lies from p4 decides: p4 (5,3) and p2
  // (6,9) differ more in y, so the line is horizontal.
  double q = direction(p3.x - p1.x, p3.y - p1.y) / (kPi / 2);
  double whole = std::round(q);
  bool horizontal;
  if (std::fabs(q - whole) <= kEps)
    horizontal = std::fmod(whole, 2) == 0;
  else
    horizontal = std::fabs(p2.y - p4.y) >= std::fabs(p2.x - p4.x);
  axis(i.s, p1, p3, p2, i.angle(44, p1), horizontal, i.flag(49), i.flag(50));
}

bool choice52(const Item& i) {
  Pt p1 = i.p(4, true), p2 = i.p(14, true), p3 = i.p(24, true), p4 = i.p(34, true);
  // True selects the aligned form. Points level or upright to each other always take the axis
  // form.
  if (std::fabs(p1.x - p3.x) <= kEps || std::fabs(p1.y - p3.y) <= kEps) return false;
  // phi is the normal of p1-p3 and psi the line from p4 to p2. Aligned wins while psi is nearer to
  // the normal than to either axis: for p1-p3 at 45 degrees phi is 135, and psi must lie between
  // 112.5 and 157.5.
  double phi = fold(direction(p3.x - p1.x, p3.y - p1.y) + kPi / 2);
  double psi = fold(direction(p2.x - p4.x, p2.y - p4.y));
  if (phi > kPi / 2) return (phi + kPi / 2) / 2 < psi && psi < (phi + kPi) / 2;
  return phi / 2 < psi && psi < (phi + kPi / 2) / 2;
}

}  // namespace

void draw_item(const State& s, const Set& set, const RB_ITEM& it) {
  if (it.group == 3 && !s.display) return;
  // The range test comes first, so the shift count stays within 0..7.
  if (it.group < 0 || it.group > 7 || !(set.groups & (1u << it.group))) return;
  Item i{s, set, it};
  switch (it.kind) {
    case 1:
      line(s, i.p(4, false), i.p(14, false));
      break;
    case 20: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false);
      Pt u = unit_at(i.angle(24, p1));
      // Draws from p1 to the projection of p2 on the angled line: p1 (0,0), p2 (3,4) and angle 0
      // end at (3,0). The projection may also fall behind p1.
      line(s, p1, add(p1, mul(u, dot(sub(p2, p1), u))));
      break;
    }
    case 21: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false), f;
      // Only the part from the crossing to p2 is drawn; parallel directions draw nothing.
      if (meet(p1, unit_at(i.angle(24, p1)), p2, unit_at(i.angle(28, p1)), f)) line(s, f, p2);
      break;
    }
    case 4:
      arc3(s, i.p(4, false), i.p(14, false), i.p(24, false));
      break;
    case 6: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false);
      circle(s, p1, pin(norm(sub(p2, p1))));
      break;
    }
    case 7: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false), p3 = i.p(24, false), k;
      double r;
      if (!circle3(p1, p2, p3, k, r) || r <= kEps) {
        line(s, p1, p2);
        line(s, p2, p3);
      } else {
        circle(s, k, pin(std::round(r)));
      }
      break;
    }
    case 9: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false);
      double l = norm(sub(p2, p1));
      // l divides below, so a base this short is left out. The sign of w picks the side: base
      // (0,0)-(10,0) with w = 4 puts the other two corners at y = 4.
      if (l <= kEps) break;
      double w = i.offset(24, p1);
      Pt n{-(p2.y - p1.y) / l * w, (p2.x - p1.x) / l * w};
      // The corners are kept as 16-bit values.
      auto corner = [](Pt q) { return Pt{double(int16_t(pin(q.x))), double(int16_t(pin(q.y)))}; };
      Pt c[4] = {corner(p1), corner(p2), corner(add(p2, n)), corner(add(p1, n))};
      for (int k = 0; k < 4; ++k) line(s, c[k], c[(k + 1) % 4]);
      break;
    }
    case 10: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false);
      double theta = i.angle(24, p1);
      Pt u = unit_at(theta), v = unit_at(theta + kPi / 2), d = sub(p2, p1);
      // p1 and p2 are opposite corners and the sides follow theta. For (0,0), (3,4) and theta 0
      // the others are (3,0) and (0,4).
      Pt c[4] = {p1, add(p1, mul(u, dot(d, u))), p2, add(p1, mul(v, dot(d, v)))};
      for (int k = 0; k < 4; ++k) line(s, c[k], c[(k + 1) % 4]);
      break;
    }
    case 30: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false), p3 = i.p(24, false);
      if (same(p1, p2) || same(p2, p3) || same(p1, p3)) break;
      double r = norm(sub(p2, p1));
      double a2 = direction(p2.x - p1.x, p2.y - p1.y), a3 = direction(p3.x - p1.x, p3.y - p1.y);
      double sweep = wrap(a3 - a2);  // counter-clockwise
      bool shorter = sweep <= kPi;
      // Flag 34 off takes the shorter way, on the longer. From 0 to 90 degrees with the flag on,
      // the sweep becomes -270 and the middle point lies at -135, which steers arc3 round the far
      // side.
      if (shorter == i.flag(34) && sweep != 0) sweep -= 2 * kPi;  // the other way round
      Pt end = add(p1, mul(unit_at(a3), r));
      line(s, p1, p2);
      arc3(s, p2, add(p1, mul(unit_at(a2 + sweep / 2), r)), end);
      line(s, end, p1);
      break;
    }
    case 31: {
      Pt p1 = i.p(4, true), p2 = i.p(14, true);
      double phi = i.angle(24, p1);
      double m = std::fmod(std::fabs(phi), 2 * kPi);
      if (m == 0 && std::fabs(phi) != 0) m = 2 * kPi;
      // Near 0 or a full turn the sine and tangent below approach 0, and equal points would make c
      // 0.
      if (m <= kEps || m >= 2 * kPi - kEps || same(p1, p2)) break;
      double c = norm(sub(p2, p1));
      Pt n{-(p2.y - p1.y) / c, (p2.x - p1.x) / c};
      Pt mid = mul(add(p1, p2), 0.5);
      double sign = phi < 0 ? -1 : 1;
      // h is the centre's distance from the chord, r the radius: chord 10 and 90 degrees give 5
      // and about 7.07. Beyond 180 degrees h turns negative and the centre changes sides.
      double h = (c / 2) / std::tan(m / 2), r = (c / 2) / std::sin(m / 2);
      Pt k = add(mid, mul(n, sign * h));
      arc3(s, p1, sub(k, mul(n, sign * r)), p2);
      break;
    }
    case 32: {
      Pt p1 = i.p(4, true), p2 = i.p(14, true);
      double r = i.offset(24, p1), c = norm(sub(p2, p1));
      // A radius under half the chord cannot reach both ends; a shortfall within kEps is taken as
      // a half circle, with h = 0 below.
      if (same(p1, p2) || std::fabs(r) - c / 2 < -kEps) break;
      double q = r * r - (c / 2) * (c / 2);
      double h = q <= kEps ? 0 : std::sqrt(q);
      // For (0,0)-(6,0) and r = 5, h is 4. Flag off puts the centre at (3,4) and the arc through
      // (3,-1); flag on puts it at (3,-4) and takes the long arc through (3,-9).
      if ((!i.flag(28) && r < 0) || (i.flag(28) && r > 0)) h = -h;
      Pt n{-(p2.y - p1.y) / c, (p2.x - p1.x) / c};
      Pt k = add(mul(add(p1, p2), 0.5), mul(n, h));
      double a1 = direction(p1.x - k.x, p1.y - k.y), a2 = direction(p2.x - k.x, p2.y - k.y);
      while (a2 < a1) a2 += 2 * kPi;
      double am = (a1 + a2) / 2 + (r < 0 ? kPi : 0);
      arc3(s, p1, add(k, mul(unit_at(am), std::fabs(r))), p2);
      break;
    }
    case 50:
      kind50(i);
      break;
    case 51:
      kind51(i);
      break;
    case 52:
      if (choice52(i))
        kind50(i);
      else
        kind51(i);
      break;
    case 53: {
      Pt p1 = i.p(4, true), p2 = i.p(14, true), p3 = i.p(24, true);
      double h = std::fabs(i.offset(34, p1));
      double theta = i.angle(38, p1);
      bool horizontal = std::fabs(p2.y - p3.y) >= std::fabs(p2.x - p3.x);
      // The measured ends lie h to either side of p1: p1 (10,10) and h = 4 give (6,10) and (14,10)
      // when horizontal.
      Pt d = horizontal ? Pt{h, 0} : Pt{0, h};
      axis(s, sub(p1, d), add(p1, d), p2, theta, horizontal, i.flag(42), i.flag(43));
      break;
    }
    case 54: {
      Pt p1 = i.p(4, false), p2 = i.p(14, false), f;
      if (!meet(p1, unit_at(i.angle(24, p1)), p2, unit_at(i.angle(28, p1)), f)) break;
      line(s, p1, f);
      if (i.flag(32)) line(s, p2, f);
      break;
    }
    case 55: {
      Pt p[3] = {i.p(4, true), i.p(14, true), i.p(24, true)}, p4 = i.p(34, true), k;
      double r;
      if (!circle3(p[0], p[1], p[2], k, r)) break;
      // Moves the arc along its radii until it is level with p4. With r = 10 and p4 13 from the
      // centre each point goes out by 3; a p4 inside the circle gives a negative shift.
      double shift = norm(sub(p4, k)) - r;
      Pt moved[3];
      for (int j = 0; j < 3; ++j) {
        double l = norm(sub(p[j], k));
        moved[j] = l == 0 ? p[j] : add(p[j], mul(sub(p[j], k), shift / l));
      }
      arc3(s, moved[0], moved[1], moved[2]);
      if (i.flag(44)) line(s, moved[0], p[0]);
      if (i.flag(45)) line(s, moved[2], p[2]);
      break;
    }
    case 56: {
      Pt p1 = i.p(4, true), p2 = i.p(14, true), p3 = i.p(24, true), p4 = i.p(34, true), p5 = i.p(44, true);
      Pt u = unit_at(i.angle(54, p1)), x1, x2;
      double d = i.offset(58, p1);
      if (!meet(p5, u, p1, sub(p2, p1), x1) || !meet(p5, u, p3, sub(p4, p3), x2)) break;
      double t1 = param(p1, p2, x1), t2 = param(p3, p4, x2);
      // Both crossings must lie inside their segments, clear of the ends.
      if (t1 < kEps || t1 > 1 - kEps || t2 < kEps || t2 > 1 - kEps) break;
      double l = norm(sub(x1, x2));
      if (l == 0) break;
      // Only the tails outside the crossings are drawn. Crossings at x = 0 and 10 with d = 3 give
      // tails to -3 and 13.
      Pt w = mul(sub(x1, x2), d / l);
      line(s, x1, add(x1, w));
      line(s, x2, sub(x2, w));
      break;
    }
    case 57: {
      Pt p1 = i.p(4, true), p2 = i.p(14, true), p3 = i.p(24, true), p4 = i.p(34, true), p5 = i.p(44, true), v;
      if (!meet(p1, sub(p2, p1), p3, sub(p4, p3), v)) break;
      auto end = [&](Pt a, Pt b) {
        double t = param(a, b, v);
        // When v lies within the segment, the end on p5's side is taken. Otherwise it is a, or b
        // when v sits on a, since a would give no direction.
        if (t > kEps && t < 1 - kEps) return dot(sub(b, v), sub(p5, v)) > 0 ? b : a;
        return std::fabs(t) <= kEps ? b : a;
      };
      Pt e1 = end(p1, p2), e2 = end(p3, p4);
      double r = norm(sub(p5, v)), l1 = norm(sub(e1, v)), l2 = norm(sub(e2, v));
      if (l1 == 0 || l2 == 0) break;
      // Both arms are brought to the distance of p5 from v, so the arc through p5 has its centre
      // at v.
      Pt a = add(v, mul(sub(e1, v), r / l1)), b = add(v, mul(sub(e2, v), r / l2));
      arc3(s, a, p5, b);
      if (i.flag(54)) line(s, v, a);
      if (i.flag(55)) line(s, v, b);
      break;
    }
    default:
      break;
  }
}

}  // namespace rubber
