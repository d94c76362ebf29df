// The curved kinds: arcs through three points, circles, contours,
// clothoids, ellipses and Bezier curves (painter.h).
#include <algorithm>
#include <cmath>

#include "painter.h"
#include "qcore/clothoid.h"
#include "qcore/record.h"

namespace drw2meta {

namespace {

// Turns curved elements into drawing calls: arcs and circles go out as native arcs where their
// size allows and as short lines otherwise, while the other curves are sampled into polylines. The
// handlers draw with layer_ and pen_, which must be set beforehand, and report damaged values
// through bad_. Where a handler opens a polyline itself, its checks and early returns come before
// poly_start, so that poly_end is reached.
constexpr double kFiveDeg = 5.0 * kPi / 180.0;
// A curve needing more steps than this (in all) is taken as damage.
constexpr double kMaxSteps = 100000;

Pt on_circle(Pt c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

// Points collected for a polyline, a point within kEps of the last one
// left out.
struct PointBuffer {
  std::vector<Pt> pts;
  void add(Pt p) {
    if (!pts.empty() && std::fabs(p.x - pts.back().x) <= kEps && std::fabs(p.y - pts.back().y) <= kEps) return;
    pts.push_back(p);
  }
};

}  // namespace

// Three points on a line have no centre and draw nothing, without counting as damage. With `chord`
// set the arc is walked from s to e through m in short lines, which keeps the order of an outline;
// without it the ends may be swapped.
void Painter::arc3(const LINEATTR& a, Pt s, Pt m, Pt e, bool chord) {
  Pt c;
  if (!centre3(s, m, e, &c)) return;
  double r = dist(c, s);
  if (!sane(r)) {
    bad_ = true;
    return;
  }
  if (chord) {
    double a1 = direction(s.x - c.x, s.y - c.y), a2 = direction(e.x - c.x, e.y - c.y);
    double step = turn(s, m, e) == 1 ? kFiveDeg : -kFiveDeg;
    if (step > 0) {
      while (a2 < a1) a2 += kTwoPi;
    } else {
      while (a2 > a1) a2 -= kTwoPi;
    }
    Pt last = s;
    // 73 steps of five degrees exceed a full turn, so the break ends the walk. A sweep of 12
    // degrees gives points at 5 and 10, then the closing line to e.
    for (int k = 1; k <= 73; ++k) {
      double t = a1 + k * step;
      if (step > 0 ? t >= a2 : t <= a2) break;
      Pt p = on_circle(c, r, t);
      segment(a, last, p);
      last = p;
    }
    segment(a, last, e);
    return;
  }
  // Swapping the ends of a clockwise arc makes every sweep counter-clockwise, which the positive
  // steps and a2 >= a1 below rely on.
  if (turn(s, m, e) != 1) std::swap(s, e);
  double a1 = normalize(direction(s.x - c.x, s.y - c.y));
  double a2 = direction(e.x - c.x, e.y - c.y);
  while (a2 < a1) a2 += kTwoPi;
  double sweep = a2 - a1;
  // Arcs with a radius or a length under half a millimetre are dropped: r = 5 with a sweep of 0.05
  // is 0.25 mm long.
  if (r < 0.5 || sweep * r < 0.5) return;
  // Small radii, sweeps under five degrees and, with small_, radii above 320 mm (32000 units) fall
  // through to the short lines below.
  if (r >= 5 && (!small_ || dev(r) <= 32000) && sweep >= kFiveDeg) {
    gdi_.rect_arc(layer_, pen_, a, dev(c.x - r), dev(c.y - r), dev(2 * r), dev(2 * r), dev(s.x), dev(s.y), dev(e.x),
                  dev(e.y));
    return;
  }
  Pt last = s;
  for (int k = 1; k <= 73; ++k) {
    double t = a1 + k * kFiveDeg;
    if (t >= a2) break;
    Pt p = on_circle(c, r, t);
    segment(a, last, p);
    last = p;
  }
  segment(a, last, e);
}

void Painter::circle(const LINEATTR& a, Pt c, double r) {
  // Written as a negated comparison so that a NaN radius also leaves here; an infinite one is
  // caught by sane().
  if (!(r > kEps)) return;
  if (!sane(r)) {
    bad_ = true;
    return;
  }
  if (r >= 2) {
    gdi_.full_arc(layer_, pen_, a, dev(c.x), dev(c.y), dev(r));
    return;
  }
  Pt first = on_circle(c, r, 0), last = first;
  for (int k = 1; k <= 36; ++k) {
    // The last of the 36 chords returns to the stored first point, so the circle closes without a
    // rounding gap.
    Pt p = k == 36 ? first : on_circle(c, r, k * 10.0 * kPi / 180.0);
    gdi_.line(layer_, pen_, a, dev(last.x), dev(last.y), dev(p.x), dev(p.y));
    last = p;
  }
}

void Painter::contour(const Element& e) {
  // A node takes 32 bytes, of which the first 24 are read; an incomplete node at the end is
  // ignored.
  size_t n = e.rest.size() / 32;
  struct Node {
    double x, y, a;
  };
  std::vector<Node> nodes;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &e.rest[i * 32];
    Node d{qor::ld_f64(p), qor::ld_f64(p + 8), qor::ld_f64(p + 16)};
    if (!sane(d.x) || !sane(d.y) || !std::isfinite(d.a)) {
      bad_ = true;
      return;
    }
    nodes.push_back(d);
  }
  LINEATTR a = attr_of(e);
  gdi_.poly_start(layer_, pen_, a);
  Pt last{};
  bool any = false;
  auto hand = [&](Pt p) {
    if (any && std::fabs(p.x - last.x) <= kEps && std::fabs(p.y - last.y) <= kEps) return;
    gdi_.poly_point(dev(p.x), dev(p.y));
    last = p;
    any = true;
  };
  for (size_t i = 1; i < nodes.size(); ++i) {
    const Node& p0 = nodes[i - 1];
    const Node& p1 = nodes[i];
    double L = std::hypot(p1.x - p0.x, p1.y - p0.y);
    // Each span is a cubic whose end tangents have the chord's length and the nodes' angles. At t
    // = 1 the x terms sum to gx + (3dx - 2gx - hx) + (gx + hx - 2dx) = dx, so the curve meets p1.
    double gx = L * std::cos(p0.a), hx = L * std::cos(p1.a);
    double gy = L * std::sin(p0.a), hy = L * std::sin(p1.a);
    double dx = p1.x - p0.x, dy = p1.y - p0.y;
    // Later spans start where the previous one ended, so only the first hands over its start.
    if (i == 1) hand({p0.x, p0.y});
    for (int k = 1; k <= 10; ++k) {
      double t = k / 10.0;
      if (k == 10) {
        hand({p1.x, p1.y});
        break;
      }
      double x = p0.x + gx * t + (3 * dx - 2 * gx - hx) * t * t + (gx + hx - 2 * dx) * t * t * t;
      double y = p0.y + gy * t + (3 * dy - 2 * gy - hy) * t * t + (gy + hy - 2 * dy) * t * t * t;
      hand({x, y});
    }
  }
  gdi_.poly_end();
}

// Computes the curve in its own coordinates, scales it until its chord matches the distance
// between the element's ends, then rotates and shifts it onto them.
void Painter::clothoid(const Element& e) {
  double A = e.f64(307);
  Pt s{e.f64(315), e.f64(323)}, en{e.f64(347), e.f64(355)};
  double sr = e.f64(331), sw = e.f64(339), er = e.f64(363), ew = e.f64(371);
  qor::ClothoidSpan span = qor::clothoid_span(A, sr, er);
  double l1 = span.l1, l2 = span.l2, d = span.d;
  A = span.A;
  // Both ends at one length: no stretch to draw (and none to divide by).
  if (!(std::fabs(l2 - l1) > kEps)) return;
  auto local = [&](double L, double par, double* tau) {
    Pt p;
    qor::clothoid_point(L, par, d, p.x, p.y, *tau);
    return p;
  };
  double tau = 0;
  Pt q1 = local(l1, A, &tau), q2 = local(l2, A, &tau);
  double chord = dist(q1, q2);
  // A zero chord makes F infinite or NaN, and the test below rejects both.
  double F = dist(s, en) / chord;
  if (!(chord > kEps) || !std::isfinite(F) || !sane(F * l2) || !sane(F * l1)) {
    bad_ = true;
    return;
  }
  A *= F;
  l1 *= F;
  l2 *= F;
  // The trial points belong to the unscaled curve; place() needs q1 at the new scale.
  q1 = local(l1, A, &tau);
  q2 = local(l2, A, &tau);
  double theta = direction(en.x - s.x, en.y - s.y) - direction(q2.x - q1.x, q2.y - q1.y);
  double ct = std::cos(theta), st = std::sin(theta);
  auto place = [&](double L, double w) {
    double t = 0;
    Pt p = local(L, A, &t);
    // The offset w runs at right angles to the tangent and is applied before the rotation. Since
    // q1 lies on the curve without offset, s is the start of that curve, not of the shifted one.
    p.x += w * -std::sin(d * t);
    p.y += w * std::cos(d * t);
    double rx = p.x - q1.x, ry = p.y - q1.y;
    return Pt{s.x + rx * ct - ry * st, s.y + rx * st + ry * ct};
  };
  gdi_.poly_start(layer_, pen_, attr_of(e));
  Pt last{};
  bool any = false;
  auto hand = [&](Pt p) {
    if (any && std::fabs(p.x - last.x) <= kEps && std::fabs(p.y - last.y) <= kEps) return;
    gdi_.poly_point(dev(p.x), dev(p.y));
    last = p;
    any = true;
  };
  double step = (l2 - l1) * 0.05;
  for (int k = 0; k <= 20; ++k) {
    double L = l1 + k * step;
    if (L > l2) break;
    // The offset changes evenly with length: from 2 to 4 it is 3 halfway.
    hand(place(L, (L - l1) * (ew - sw) / (l2 - l1) + sw));
  }
  hand(place(l2, ew));
  gdi_.poly_end();
}

void Painter::ellipse(const Element& e, const LINEATTR& a) {
  double cx = e.f64(307), cy = e.f64(315), rx = e.f64(323), ry = e.f64(331), ang = e.f64(339);
  double angs = e.f64(347), ange = e.f64(355);
  bool up = e.rec[363] != 0;
  // Steps in a full turn: a longer radius of 300 gives 60, while one of 100 would give 20 and is
  // raised to 40.
  double n = round_half(0.2 * std::max(rx, ry));
  n = std::clamp(n, 40.0, 800.0);
  double from = 0, to = 0;
  // A full turn has to be recognised before normalize(): 90 and 450 degrees would both become 90
  // and leave an empty sweep.
  if (std::fabs(std::fabs(angs - ange) - kTwoPi) >= kEps) {
    from = normalize(angs);
    to = normalize(ange);
    if (up) {
      while (from > to) from -= kTwoPi;
    } else {
      while (to > from) to -= kTwoPi;
    }
  } else {
    from = up ? 0 : kTwoPi;
    to = up ? kTwoPi : 0;
  }
  double step = (up ? 1 : -1) * kTwoPi / n;
  double ca = std::cos(ang), sa = std::sin(ang);
  auto at = [&](double phi) {
    return Pt{cx + rx * std::cos(phi) * ca - ry * std::sin(phi) * sa,
              cy + rx * std::cos(phi) * sa + ry * std::sin(phi) * ca};
  };
  PointBuffer buf;
  for (int k = 0; k <= int(n) + 1; ++k) {
    double phi = from + k * step;
    if (up ? phi >= to : phi <= to) break;
    buf.add(at(phi));
  }
  // The exact end is added after the loop, whose steps seldom land on it; the buffer drops it if
  // it repeats the last point.
  buf.add(at(to));
  if (buf.pts.size() >= 2) polyline(a, buf.pts);
}

void Painter::bezier(const Element& e, const LINEATTR& a) {
  size_t bad = 0;
  std::vector<Pt> p = points(e, 16, &bad);
  if (bad) {
    bad_ = true;
    return;
  }
  double total = 0;
  // Neighbouring groups share an end point, so seven points make two groups; points left over at
  // the end are not drawn.
  for (size_t i = 0; i + 3 < p.size(); i += 3) {
    total += dist(p[i], p[i + 1]) + dist(p[i + 1], p[i + 2]) + dist(p[i + 2], p[i + 3]);
  }
  if (total > kMaxSteps) {
    bad_ = true;
    return;
  }
  gdi_.poly_start(layer_, pen_, a);
  bool first_group = true;
  for (size_t i = 0; i + 3 < p.size(); i += 3) {
    Pt p0 = p[i], p1 = p[i + 1], p2 = p[i + 2], p3 = p[i + 3];
    double l = round_half(dist(p0, p1) + dist(p1, p2) + dist(p2, p3));
    // A group under half a millimetre has no step to take.
    if (l < 1) continue;
    PointBuffer buf;
    auto B = [&](double t) {
      double u = 1 - t;
      double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
      return Pt{b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
    };
    // About one step per millimetre of control polygon: l = 4 samples t = 0, 0.25, 0.5 and 0.75,
    // and t = 1 follows the loop.
    for (double k = 0; k < l; ++k) {
      double t = k / l;
      if (t >= 1 - kEps) break;
      buf.add(B(t));
    }
    buf.add(B(1));
    if (buf.pts.size() >= 2) {
      // The first point of a later group is already in the polyline as the previous group's end.
      for (size_t j = first_group ? 0 : 1; j < buf.pts.size(); ++j) {
        gdi_.poly_point(dev(buf.pts[j].x), dev(buf.pts[j].y));
      }
      first_group = false;
    }
  }
  gdi_.poly_end();
}

}  // namespace drw2meta
