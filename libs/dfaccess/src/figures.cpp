// Arrow and mark expansion into points, lines, circles and arcs.
#include <cmath>

#include "internal.h"
#include "qcore/record.h"

namespace dfa {
namespace {

// One figure waiting to be handed out. Kind 2 is a line, 3 an arc through three points, 4 a circle
// and 0 the separator that closes a head; a negative kind belongs to a filled head. put_fig strips
// the sign, so callers learn about fill through the flags instead.
struct Fig {
  int16_t kind = 0;
  double v[6] = {};
};

// The state is shared by all arrow calls: expand replaces list and rewinds next, and the rtn calls
// move next forward. A new definition therefore drops figures not yet fetched, while angle stays
// in force until arrow_devp_high or arrows_reset sets it.
struct ArrowState {
  double angle = 0.261799;
  std::vector<Fig> list;
  size_t next = 0;
} arrow;

// Holds the edges computed by mark_devp_def; done counts the figures of the current mark already
// handed out.
struct MarkState {
  int kind = 0;
  double x = 0, y = 0, left = 0, right = 0, top = 0, bottom = 0, size = 0, inner = 0;
  size_t done = 0;
} mark;

struct V {
  double x, y;
};

// Local frame of one head: P is its tip or centre, u runs along the line and v is u turned a
// quarter counterclockwise. s is the length along u and t the half width along v, so pt(s, t) is
// one back corner of the head.
struct Head {
  V P, u, v;
  double s, t;
  V pt(double a, double b) const { return {P.x + a * u.x + b * v.x, P.y + a * u.y + b * v.y}; }
};

void line(std::vector<Fig>& out, V a, V b, bool neg) {
  Fig f;
  f.kind = int16_t(neg ? -2 : 2);
  f.v[0] = a.x; f.v[1] = a.y; f.v[2] = b.x; f.v[3] = b.y;
  out.push_back(f);
}
void circle(std::vector<Fig>& out, V c, double r, bool neg) {
  Fig f;
  f.kind = int16_t(neg ? -4 : 4);
  f.v[0] = c.x; f.v[1] = c.y; f.v[2] = r;
  out.push_back(f);
}
void arc3(std::vector<Fig>& out, V a, V b, V c, bool neg) {
  Fig f;
  f.kind = int16_t(neg ? -3 : 3);
  f.v[0] = a.x; f.v[1] = a.y; f.v[2] = b.x; f.v[3] = b.y; f.v[4] = c.x; f.v[5] = c.y;
  out.push_back(f);
}

// The sign of kind picks the side of P on which the head is built: positive goes along +u,
// negative along -u. Kinds centred on P (2, 9, 11 to 13, 15 to 17) ignore the sign. neg passes the
// fill mark into each figure.
void head(std::vector<Fig>& out, int kind, const Head& h, bool neg) {
  const double s = h.s, t = h.t;
  const V P = h.P;
  int a = std::abs(kind);
  bool pos = kind > 0;
  switch (a) {
    case 1:
      pos ? line(out, h.pt(s, t), P, neg) : line(out, h.pt(-s, -t), P, neg);
      break;
    case 2: case 12: case 15:
      circle(out, P, s / 2, neg);
      break;
    case 3: case 4: case 10: case 14:
      if (pos) {
        line(out, h.pt(s, t), P, neg);
        line(out, P, h.pt(s, -t), neg);
        // Kind 3 stays an open V; the others get a third side and become a closed triangle.
        if (a != 3) line(out, h.pt(s, -t), h.pt(s, t), neg);
      } else {
        line(out, h.pt(-s, -t), P, neg);
        line(out, P, h.pt(-s, t), neg);
        if (a != 3) line(out, h.pt(-s, t), h.pt(-s, -t), neg);
      }
      break;
    case 5:
      // The one-sided kinds keep to +v at either end, so just the u direction is mirrored.
      pos ? line(out, h.pt(s, t), P, neg) : line(out, P, h.pt(-s, t), neg);
      break;
    case 6:
      if (pos) {
        line(out, h.pt(s, t), P, neg);
        line(out, h.pt(s, 0), h.pt(s, t), neg);
      } else {
        line(out, P, h.pt(-s, t), neg);
        line(out, h.pt(-s, t), h.pt(-s, 0), neg);
      }
      break;
    case 7:
      if (pos) {
        line(out, P, h.pt(0, t), neg);
        line(out, h.pt(0, t), h.pt(s, t), neg);
        line(out, h.pt(s, t), h.pt(s, 0), neg);
      } else {
        line(out, h.pt(-s, 0), h.pt(-s, t), neg);
        line(out, h.pt(-s, t), h.pt(0, t), neg);
        line(out, h.pt(0, t), P, neg);
      }
      break;
    case 8:
      if (pos) {
        line(out, h.pt(0, t), h.pt(0, -t), neg);
        line(out, h.pt(0, -t), h.pt(s, -t), neg);
        line(out, h.pt(s, -t), h.pt(s, t), neg);
        line(out, h.pt(s, t), h.pt(0, t), neg);
      } else {
        line(out, h.pt(-s, t), h.pt(-s, -t), neg);
        line(out, h.pt(-s, -t), h.pt(0, -t), neg);
        line(out, h.pt(0, -t), h.pt(0, t), neg);
        line(out, h.pt(0, t), h.pt(-s, t), neg);
      }
      break;
    case 9:
      circle(out, P, s / 2, neg);
      circle(out, P, s / 4, neg);
      break;
    case 11: case 13: {
      V p1 = h.pt(-s / 2, t), p2 = h.pt(-s / 2, -t), p3 = h.pt(s / 2, -t), p4 = h.pt(s / 2, t);
      line(out, p1, p2, neg);
      line(out, p2, p3, neg);
      line(out, p3, p4, neg);
      line(out, p4, p1, neg);
      break;
    }
    case 16: {
      // Each half is a quarter circle of radius s / 2 centred at (-s / 2, 0) or (s / 2, 0) in the
      // local frame, and (c, d) is its midpoint. With s = 10, c is 1.464 and d 3.536, which lies 5
      // from (5, 0). The two quarters meet at P and form an S.
      double c = s * (1 - 1 / std::sqrt(2.0)) / 2, d = s / (2 * std::sqrt(2.0));
      arc3(out, h.pt(-s / 2, -s / 2), h.pt(-c, -d), P, neg);
      arc3(out, P, h.pt(c, d), h.pt(s / 2, s / 2), neg);
      break;
    }
    case 17:
      line(out, h.pt(-s / 2, -s / 2), h.pt(s / 2, s / 2), neg);
      break;
    case 20:
      pos ? line(out, P, h.pt(s, -t), neg) : line(out, P, h.pt(-s, t), neg);
      break;
  }
}

// Finds the centre of the circle through three points. d is four times the signed triangle area,
// so a value near zero means the points are collinear or coincide and no centre exists. For (1,0),
// (0,1), (-1,0) d is 4 and the centre is (0,0).
bool circle_through(V a, V b, V c, V& centre) {
  double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return false;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  centre.x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
  centre.y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
  return std::isfinite(centre.x) && std::isfinite(centre.y);
}

bool valid_kind(int k, bool older) {
  if (k == 20) return true;
  return older ? (k >= 1 && k <= 9) : (k >= 1 && k <= 17);
}

// Builds the body first, then the start head, then the end head, and publishes the list at the
// end. An invalid kind returns before that, leaving the previous list, the read position and
// *filled as they were.
void expand(int16_t code, int16_t kind, double size, V p1, const V* mid, V p2, uint8_t* filled, bool older) {
  if (!valid_kind(kind, older)) return;
  std::vector<Fig> out;
  V centre{};
  // A middle point on the straight line between the ends gives no circle, and the body falls back
  // to a line.
  bool is_arc = mid && circle_through(p1, *mid, p2, centre);
  if (is_arc) arc3(out, p1, *mid, p2, false);
  else line(out, p1, p2, false);
  // The size of code chooses the ends: 1 start, 2 end, 3 both, other values none. Its sign turns
  // the heads over: with a positive code the start head extends towards p2 and the end head
  // towards p1, so on a straight line both lie over the line; a negative code puts them outside.
  int ends = std::abs(code);
  int sk = code < 0 ? -kind : kind;
  int ek = -sk;
  bool fill_s = false, fill_e = false;
  auto build = [&](int k, V P, bool is_start) {
    V u{};
    double dist;
    if (is_arc) {
      V r{P.x - centre.x, P.y - centre.y};
      dist = std::hypot(r.x, r.y);
      // The radius turned a quarter clockwise gives the tangent: a radius along (1, 0) yields (0,
      // -1).
      u = dist > 0 ? V{r.y / dist, -r.x / dist} : V{0, 0};
    } else {
      double dx = p2.x - p1.x, dy = p2.y - p1.y;
      dist = std::hypot(dx, dy);
      u = dist > 0 ? V{dx / dist, dy / dist} : V{0, 0};
    }
    int a = std::abs(k);
    // Circle heads need no direction, so they are drawn even when the ends coincide. Other kinds
    // are dropped there, together with their separator and fill flag.
    bool always = a == 2 || a == 9 || a == 12 || a == 15;
    if (!always && dist <= 0.00001) return;
    bool fill = a == 13 || a == 14 || a == 15;
    (is_start ? fill_s : fill_e) = fill;
    // The half width follows from the shared angle: size 3 at the default 0.261799 gives t = 0.80.
    Head h{P, u, V{-u.y, u.x}, size, size * std::tan(arrow.angle)};
    if (a == 16 || a == 17) h.t = 0;
    head(out, k, h, fill);
    Fig sep;
    out.push_back(sep);
  };
  if (ends == 1 || ends == 3) build(sk, p1, true);
  if (ends == 2 || ends == 3) build(ek, p2, false);
  arrow.list = std::move(out);
  arrow.next = 0;
  if (filled) *filled = (fill_s || fill_e) ? 1 : 0;
}

// Writes a 2-byte kind and then the reals with no padding, so six reals need 50 bytes.
void put_fig(void* out, const Fig& f, int nreals) {
  uint8_t* b = static_cast<uint8_t*>(out);
  qor::st_i16(b, int16_t(std::abs(f.kind)));
  for (int i = 0; i < nreals; ++i) qor::st_f64(b + 2 + 8 * i, f.v[i]);
}

}  // namespace

void arrows_reset() {
  arrow.list.clear();
  arrow.next = 0;
  arrow.angle = 0.261799;
}

}  // namespace dfa

using namespace dfa;

extern "C" {

// Gives the default angle for the kind unless the mode information holds one. The range test keeps
// the 8-byte read inside the 2048-byte block, which admits kinds 0 to 57. An entry of eight blanks
// or eight zero bytes counts as not set.
void arrow_atr_get(dfa_dbcb*, int16_t kind, double* angle) {
  double def;
  switch (kind) {
    case 2: case 11: case 12: case 13: case 15: def = 0.463648; break;
    case 3: case 4: case 10: case 14: def = 0.165149; break;
    case 16: case 17: def = 0.785398; break;
    default: def = 0.261799; break;
  }
  double v = def;
  if (g.open && kind >= 0 && 1580 + 8 * kind + 8 <= 2048) {
    const uint8_t* b = g.mode + 1580 + 8 * kind;
    bool blank = true, zero = true;
    for (int i = 0; i < 8; ++i) {
      blank = blank && b[i] == ' ';
      zero = zero && b[i] == 0;
    }
    if (!blank && !zero) v = qor::ld_f64(b);
  }
  if (angle) *angle = v;
}

// Has to be called before the definition call, since expand turns the angle into coordinates at
// once.
void arrow_devp_high(double angle) { arrow.angle = angle; }

void arrow_devp_def_ex(int16_t code, int16_t kind, double size, double x1, double y1, double x2, double y2,
                       uint8_t* filled) {
  expand(code, kind, size, {x1, y1}, nullptr, {x2, y2}, filled, false);
}

void arrow_devp_def2_ex(int16_t code, int16_t kind, double size, double x1, double y1, double xm, double ym,
                        double x2, double y2, uint8_t* filled) {
  V m{xm, ym};
  expand(code, kind, size, {x1, y1}, &m, {x2, y2}, filled, false);
}

// Accepts the smaller set of kinds, 1 to 9 and 20, and reports no fill.
void arrow_devp_def(int16_t code, int16_t kind, double size, double x1, double y1, double x2, double y2) {
  expand(code, kind, size, {x1, y1}, nullptr, {x2, y2}, nullptr, true);
}

// Hands out one figure per call. more says whether this call delivered something, not whether more
// follows, so the caller loops until it is 0. Separators come out as kind 0.
void arrow_devp_rtn(void* fig50, uint8_t* more) {
  if (arrow.next >= arrow.list.size()) {
    if (more) *more = 0;
    return;
  }
  if (fig50) put_fig(fig50, arrow.list[arrow.next], 6);
  ++arrow.next;
  if (more) *more = 1;
}

void arrow_devp_rtn_ex(void* fig50, uint8_t* group_change, uint8_t* got) {
  if (group_change) *group_change = 0;
  if (arrow.next >= arrow.list.size()) {
    if (got) *got = 0;
    return;
  }
  const Fig& f = arrow.list[arrow.next];
  int16_t prev = arrow.next > 0 ? arrow.list[arrow.next - 1].kind : 0;
  // A change is flagged on the first figure of a filled head and on the separator that ends it. A
  // line with one filled triangle has kinds 2, -2, -2, -2, 0 and yields 0, 1, 0, 0, 1.
  bool change = (f.kind < 0 && prev >= 0) || (f.kind == 0 && prev < 0);
  if (group_change) *group_change = change ? 1 : 0;
  if (fig50) put_fig(fig50, f, 6);
  ++arrow.next;
  if (got) *got = 1;
}

void mark_devp_def(int16_t kind, double size, double x, double y) {
  mark = MarkState{};
  mark.kind = kind;
  mark.x = x;
  mark.y = y;
  mark.size = size;
  mark.left = x - size / 2;
  mark.right = x + size / 2;
  mark.top = y + size / 2;
  mark.bottom = y - size / 2;
  mark.inner = size / 4;
  const double k = 0.5773502691896258;
  // Kinds 8 and 9 are equilateral triangles of height size, upright and inverted, centred on their
  // centroid. For size 3, kind 8 reaches 2 above, 1 below and 1.732 to either side.
  if (kind == 8) {
    mark.left = x - size * k;
    mark.right = x + size * k;
    mark.top = y + 2 * size / 3;
    mark.bottom = y - size / 3;
  } else if (kind == 9) {
    mark.left = x - size * k;
    mark.right = x + size * k;
    mark.top = y + size / 3;
    mark.bottom = y - 2 * size / 3;
  }
}

// seq lists the figure codes for each mark kind, and done walks through that row. Kind 4 gives a
// circle, then a horizontal line, then more = 0. The kind is range-checked before it is used as an
// index, so an unknown mark simply yields nothing.
void mark_devp_rtn(void* fig34, uint8_t* more) {
  static const std::vector<std::vector<int>> seq = {
      {}, {1}, {2}, {1, 2}, {2, 4}, {2, 5}, {2, 4, 5}, {1, 2, 3}, {1, 6, 12, 7}, {1, 10, 8, 9},
      {1, 10, 11, 12, 13}, {10, 11, 12, 13, 4, 5}, {10, 11, 12, 13, 14, 15}, {16, 17, 18, 19, 1},
      {16, 17, 18, 19, 5, 4}, {4, 5}};
  if (mark.kind < 1 || mark.kind > 15 || mark.done >= seq[size_t(mark.kind)].size()) {
    if (more) *more = 0;
    return;
  }
  int fig = seq[size_t(mark.kind)][mark.done++];
  const MarkState& m = mark;
  int16_t kind = 2;
  double v[4] = {};
  auto L = [&](double a, double b, double c, double d) { v[0] = a; v[1] = b; v[2] = c; v[3] = d; };
  switch (fig) {
    case 1: kind = 1; v[0] = m.x; v[1] = m.y; break;
    case 2: kind = 4; v[0] = m.x; v[1] = m.y; v[2] = m.size / 2; break;
    case 3: kind = 4; v[0] = m.x; v[1] = m.y; v[2] = m.inner; break;
    case 4: L(m.left, m.y, m.right, m.y); break;
    case 5: L(m.x, m.top, m.x, m.bottom); break;
    case 6: L(m.x, m.top, m.left, m.bottom); break;
    case 7: L(m.right, m.bottom, m.x, m.top); break;
    case 8: L(m.right, m.top, m.x, m.bottom); break;
    case 9: L(m.x, m.bottom, m.left, m.top); break;
    case 10: L(m.left, m.top, m.right, m.top); break;
    case 11: L(m.right, m.top, m.right, m.bottom); break;
    case 12: L(m.right, m.bottom, m.left, m.bottom); break;
    case 13: L(m.left, m.bottom, m.left, m.top); break;
    case 14: L(m.left, m.top, m.right, m.bottom); break;
    case 15: L(m.left, m.bottom, m.right, m.top); break;
    case 16: L(m.x, m.top, m.left, m.y); break;
    case 17: L(m.left, m.y, m.x, m.bottom); break;
    case 18: L(m.x, m.bottom, m.right, m.y); break;
    case 19: L(m.right, m.y, m.x, m.top); break;
  }
  if (fig34) {
    // The layout is a 2-byte kind and four reals, 34 bytes; reals the figure does not use are
    // zero.
    uint8_t* b = static_cast<uint8_t*>(fig34);
    qor::st_i16(b, kind);
    for (int i = 0; i < 4; ++i) qor::st_f64(b + 2 + 8 * i, v[i]);
  }
  if (more) *more = 1;
}

}  // extern "C"
