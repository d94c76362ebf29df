// Marks, user symbols and lines drawn with a line symbol (painter.h).
#include <algorithm>
#include <cmath>

#include "painter.h"
#include "qcore/record.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"

namespace drw2meta {

namespace {

// More repeats of a line symbol, or more figures drawn for one line, than
// this are taken as damage.
constexpr double kMaxRepeats = 100000;
constexpr double kMaxFigures = 1000000;

}  // namespace

void Painter::mark(const Element& e) {
  // Sets up the mark whose figures mark_devp_rtn then hands out one at a time, so no other mark
  // may be defined before the loop ends.
  mark_devp_def(e.i16(8), e.f64(10), e.f64(18), e.f64(26));
  LINEATTR a = thin();
  // The bound ends the loop even if the last figure is never reported.
  for (int guard = 0; guard < 1000; ++guard) {
    uint8_t f[34] = {};
    uint8_t more = 0;
    mark_devp_rtn(f, &more);
    if (!more) break;
    // A figure is a 16-bit kind followed at byte 2 by four doubles, 34 bytes in all.
    int16_t k = qor::ld_i16(f);
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = qor::ld_f64(f + 2 + 8 * i);
    if (k == 1) gdi_.marker(layer_, pen_, dev(v[0]), dev(v[1]));
    if (k == 2) segment(a, {v[0], v[1]}, {v[2], v[3]});
    if (k == 4) circle(a, {v[0], v[1]}, v[2]);
  }
}

void Painter::symbol(const Element& e) {
  if (!sym_) return;
  uint8_t name[17] = {};
  double bx = 0, by = 0;
  // err starts as a failure, so a look-up that leaves it alone draws nothing.
  int16_t count = 0, err = 1;
  SYMBSEATFOUND(sym_, e.i16(16), name, &bx, &by, &count, &err);
  if (err != 0) return;
  double size = e.f64(8), X = e.f64(18), Y = e.f64(26), ang = e.f64(34);
  double ca = std::cos(ang), sa = std::sin(ang);
  // Moves the base point to the origin, scales, turns and shifts to the insertion point. With base
  // (1, 0), size 2, a quarter turn and insertion at (10, 10), the point (2, 0) lands on (10, 12).
  auto T = [&](double x, double y) {
    double u = (x - bx) * size, v = (y - by) * size;
    return Pt{X + u * ca - v * sa, Y + u * sa + v * ca};
  };
  LINEATTR a = thin();
  for (int i = 0; i < count; ++i) {
    PRM_REC p{};
    // The figures come in sequence after the look-up, so one must be fetched for each count, even
    // of a kind that is not drawn.
    SYMBSEATGETPRM(sym_, &p);
    double v[6];
    for (int j = 0; j < 6; ++j) v[j] = p.v[j];
    switch (p.prm_kind) {
      case 1: {
        Pt q = T(v[0], v[1]);
        gdi_.marker(layer_, pen_, dev(q.x), dev(q.y));
        break;
      }
      case 2: segment(a, T(v[0], v[1]), T(v[2], v[3])); break;
      case 3: arc3(a, T(v[0], v[1]), T(v[2], v[3]), T(v[4], v[5]), false); break;
      case 4: circle(a, T(v[0], v[1]), size * v[2]); break;
      default: break;
    }
  }
}

void Painter::line_symbol(const Element& e) {
  if (!lsym_) return;
  uint8_t name[17] = {};
  double p = 0, h = 0;
  int16_t count = 0, err = 1;
  // A line symbol is stored as a negative line type: -3 looks up number 3.
  LSYMSEATFOUND(lsym_, int16_t(-e.i16(8)), name, &p, &h, &count, &err);
  if (err != 0) return;
  std::vector<PRM_REC> figs(size_t(count > 0 ? count : 0));
  // All figures are read up front, because each is repeated along the whole line before the next
  // is taken.
  for (auto& f : figs) LSYMSEATGETPRM(lsym_, &f);
  Pt s{e.f64(307), e.f64(315)}, en{e.f64(323), e.f64(331)};
  double L = dist(s, en);
  // A pattern without length would repeat without end: nothing to draw.
  if (!(p > 0) || !(L > 0)) return;
  // Checked before anything is drawn: a pattern of 0.001 on a line of 200 would make 200000
  // repeats and marks the element as bad instead.
  if (L / p > kMaxRepeats || (L / p) * double(figs.size()) > kMaxFigures) {
    bad_ = true;
    return;
  }
  double th = direction(en.x - s.x, en.y - s.y);
  double ct = std::cos(th), st = std::sin(th);
  // u runs along the line and v across it. The cutting below is done in u and v, where the line's
  // end is simply u = L.
  auto T = [&](double u, double v) { return Pt{s.x + u * ct - v * st, s.y + u * st + v * ct}; };
  LINEATTR a = attr_of(e);
  for (const PRM_REC& f : figs) {
    double v[6];
    for (int j = 0; j < 6; ++j) v[j] = f.v[j];
    // The last repeat may start just short of the end: with L = 10 and p = 3 the repeats start at
    // 0, 3, 6 and 9.
    for (int k = 0; k * p < L; ++k) {
      double off = k * p;
      switch (f.prm_kind) {
        case 1:
          if (v[0] + off < L) {
            Pt q = T(v[0] + off, v[1]);
            gdi_.marker(layer_, pen_, dev(q.x), dev(q.y));
          }
          break;
        case 2: {
          Pt a1{v[0] + off, v[1]}, a2{v[2] + off, v[3]};
          if (a1.x >= L && a2.x >= L) break;
          if (a1.x > L || a2.x > L) {
            Pt& far = a1.x > L ? a1 : a2;
            const Pt& nearp = a1.x > L ? a2 : a1;
            // The end beyond L is drawn back along the segment. From 9.5 to 11 with L = 10, t is
            // 0.5 / 1.5, and the segment stops at 10.
            double t = (L - nearp.x) / (far.x - nearp.x);
            far = {L, nearp.y + t * (far.y - nearp.y)};
          }
          segment(a, T(a1.x, a1.y), T(a2.x, a2.y));
          break;
        }
        case 3: {
          Pt q1{v[0] + off, v[1]}, q2{v[2] + off, v[3]}, q3{v[4] + off, v[5]};
          Pt c;
          // Three points on one line have no centre, and the figure is left out.
          if (!centre3(q1, q2, q3, &c)) break;
          double r = dist(c, q1);
          if (r <= kEps || c.x - r >= L) break;
          // The whole circle lies before the end, so the arc needs no cutting.
          if (c.x + r <= L) {
            arc3(a, T(q1.x, q1.y), T(q2.x, q2.y), T(q3.x, q3.y), false);
            break;
          }
          // Counter-clockwise from a1 to a2, cut where the circle meets u = L.
          Pt from = q1, to = q3;
          if (turn(q1, q2, q3) != 1) std::swap(from, to);
          double a1 = direction(from.x - c.x, from.y - c.y);
          double a2 = direction(to.x - c.x, to.y - c.y);
          while (a2 <= a1) a2 += kTwoPi;
          // The circle meets u = L at phi and at a full turn less phi. As a2 may exceed a full
          // turn, both angles are also tried one turn further on.
          double phi = std::acos(std::clamp((L - c.x) / r, -1.0, 1.0));
          std::vector<double> cuts{a1};
          for (double x : {phi, kTwoPi - phi, phi + kTwoPi, 2 * kTwoPi - phi}) {
            // Crossings at the very ends of the arc are left out, as they would make pieces
            // without length.
            if (x > a1 + kEps && x < a2 - kEps) cuts.push_back(x);
          }
          std::sort(cuts.begin() + 1, cuts.end());
          cuts.push_back(a2);
          for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            // Between two cuts the arc stays on one side of u = L, so its middle decides for the
            // whole piece and also serves as the middle point for arc3.
            double mid = (cuts[i] + cuts[i + 1]) / 2;
            Pt pm{c.x + r * std::cos(mid), c.y + r * std::sin(mid)};
            if (pm.x >= L) continue;
            Pt ps{c.x + r * std::cos(cuts[i]), c.y + r * std::sin(cuts[i])};
            Pt pe{c.x + r * std::cos(cuts[i + 1]), c.y + r * std::sin(cuts[i + 1])};
            arc3(a, T(ps.x, ps.y), T(pm.x, pm.y), T(pe.x, pe.y), false);
          }
          break;
        }
        case 4: {
          Pt c{v[0] + off, v[1]};
          double r = v[2];
          if (r <= kEps || c.x - r >= L) break;
          if (c.x + r > L) {
            // Half the chord at u = L: radius 5 around u = 7 with L = 10 gives sqrt(25 - 9) = 4.
            // The part kept runs from the upper crossing through the leftmost point to the lower
            // one.
            double dy = std::sqrt(std::max(0.0, r * r - (L - c.x) * (L - c.x)));
            arc3(a, T(L, c.y + dy), T(c.x - r, c.y), T(L, c.y - dy), false);
          } else {
            circle(a, T(c.x, c.y), r);
          }
          break;
        }
        default: break;
      }
    }
  }
}

}  // namespace drw2meta
