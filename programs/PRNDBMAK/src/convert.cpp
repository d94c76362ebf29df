// The element converter by kind.
#include "convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "curves.h"
#include "dbpipe/dbpipe.h"
#include "prntools/prntools.h"
#include "qcore/record.h"

namespace prndb {

namespace {

constexpr int32_t kDamaged = -1;  // a record shorter than its kind needs
// Nested placements recurse through convert_kind(), so this bounds the recursion: placement()
// refuses an element once 16 placements are already open around it.
constexpr int kMaxPlacementDepth = 16;

// The fixed part of an element as the manager takes it, zeroed first so that fields a kind does
// not set go out as 0. Kind, layer, view flags and pen fill bytes 0 to 7, and each converter puts
// its own fields behind them. The clothoid sets the size: 13 reals from byte 34 end at 34 + 13 * 8
// = 138. A kind that needs more must enlarge the array, as the setters do not check `at`.
struct Head {
  uint8_t b[138] = {};
  Head(int16_t kind, int16_t layer, int16_t vf, int16_t pen) {
    i16(0, kind);
    i16(2, layer);
    i16(4, vf);
    i16(6, pen);
  }
  void i16(int at, int16_t v) { qor::st_i16(b + at, v); }
  void f64(int at, double v) { qor::st_f64(b + at, v); }
  void pt(int at, Pt p) {
    f64(at, p.x);
    f64(at + 8, p.y);
  }
};

struct LineAttr {
  int16_t pen = 1, kind = 1;
  uint8_t nseg = 0;
  float segs[10] = {};
  bool dashed() const { return kind == 5 || kind == 6; }
  std::vector<double> pattern() const {
    // Kind 5 has a fixed count of eight lengths whatever nseg says; kind 6 uses nseg, held to the
    // ten that segs has room for.
    size_t n = kind == 5 ? 8 : std::min<size_t>(nseg, 10);
    return std::vector<double>(segs, segs + n);
  }
};

LineAttr line_attr(Pass& p, int16_t no) {
  LineAttr a;
  get_att_line_ex(p.dr, no, &a.pen, &a.kind, &a.nseg, a.segs);
  return a;
}

// Fills bytes 8 to 33, which the line-like kinds share: the line kind, then three reals at 10, 18
// and 26. Fields of the kind itself therefore start at 34. With zero_reals the lengths stay out of
// the head, as for paths whose dashes are already cut or whose pattern is recorded apart.
void put_line(Head& h, const LineAttr& a, bool zero_reals = false) {
  h.i16(8, a.kind);
  for (int i = 0; i < 3; ++i) h.f64(10 + 8 * i, zero_reals ? 0.0 : static_cast<double>(a.segs[i]));
}

int16_t sign_of(int16_t kind) { return kind < 0 ? -1 : 1; }
// The override is set by placement() when the placement does not let its members keep their own
// pens; it then beats the pen of every attribute.
int16_t pen_of(const Pass& p, int16_t pen) { return p.pen_override ? p.override_pen : pen; }
// Only a positive override counts, so 0 means that elements keep their own layer. boundary()
// relies on this when it clears the override.
int16_t layer_of(const Pass& p, int16_t layer) { return p.layer_override > 0 ? p.layer_override : layer; }

// Reads `n` bytes of the current record; false when fewer are left.
bool get(Pass& p, void* b, size_t n) {
  int16_t rest = 0;
  db_rest_record(p.dr, &rest);
  // The negative test comes first because the cast would turn a negative rest into a huge size and
  // let the read through.
  if (rest < 0 || static_cast<size_t>(rest) < n) return false;
  db_get(p.dr, b, static_cast<int16_t>(n));
  return true;
}

// The rest of the record (the element's variable part), bounded by the
// work area.
bool rest(Pass& p, std::vector<uint8_t>* out) {
  int16_t n = 0;
  db_rest_record(p.dr, &n);
  // Callers report a false from here as kNoMemory, unlike a short fixed part, which they report as
  // kDamaged.
  if (n < 0 || static_cast<size_t>(n) > kWorkArea) return false;
  out->resize(static_cast<size_t>(n));
  if (n > 0) db_get(p.dr, out->data(), n);
  return true;
}

// Reads one point from the first 16 bytes of each item and moves it by the pass's transform, so
// callers get points already placed and must not transform them again. A tail shorter than an item
// is dropped: 40 bytes at 16 each give two points.
void points_into(const Pass& p, const std::vector<uint8_t>& data, std::vector<Pt>& pts, size_t item = 16) {
  pts.clear();
  pts.reserve(data.size() / item);
  for (size_t at = 0; at + item <= data.size(); at += item)
    pts.push_back(p.t.point({qor::ld_f64(&data[at]), qor::ld_f64(&data[at + 8])}));
}

std::vector<Pt> points_of(const Pass& p, const std::vector<uint8_t>& data, size_t item = 16) {
  std::vector<Pt> pts;
  points_into(p, data, pts, item);
  return pts;
}

void bytes_into(const std::vector<Pt>& pts, std::vector<uint8_t>& b) {
  b.resize(pts.size() * 16);
  for (size_t i = 0; i < pts.size(); ++i) {
    qor::st_f64(&b[16 * i], pts[i].x);
    qor::st_f64(&b[16 * i + 8], pts[i].y);
  }
}

std::vector<uint8_t> bytes_of(const std::vector<Pt>& pts) {
  std::vector<uint8_t> b;
  bytes_into(pts, b);
  return b;
}

// Room for the variable part of a polyline or a string, its points and
// what is written of it, kept from one element to the next: those kinds
// convert no other element while they use it.
struct Scratch {
  std::vector<uint8_t> data, out;
  std::vector<Pt> pts;
};

// One buffer set serves all callers, so a reference into it holds good only until the next
// polyline, leader or string is converted. A converter that calls convert_kind() while it still
// needs its data must use vectors of its own, as fill() and placement() do.
Scratch& scratch() {
  static Scratch s;
  return s;
}

// Writes one element: head, data, end; `number` gets the new element's
// number.
int32_t emit(Pass& p, const Head& h, const std::vector<uint8_t>& data, int32_t* number) {
  // The three calls belong together and in this order: the head opens the element, the data
  // follows it, and db_next_element ends it. An element without a variable part skips the middle
  // call.
  if (dbpipe::db_put_element(p.ctx, h.b) != 0) return kManagerFailed;
  if (!data.empty() && dbpipe::db_element_data(p.ctx, data.data(), static_cast<int32_t>(data.size())) != 0)
    return kManagerFailed;
  if (dbpipe::db_next_element(p.ctx) != 0) return kManagerFailed;
  // The new element's number waits for the manager's reply: only a caller
  // that keeps it waits for that.
  if (number == nullptr && p.collector == nullptr) return 0;
  // The flush has to come before element_number(), which otherwise would not yet know the number
  // of the element just sent. Asking for a number thus costs a wait for each element, so pass
  // nullptr where it is not used.
  if (dbpipe::db_flush(p.ctx) != 0) return kManagerFailed;
  int32_t n = dbpipe::element_number(p.ctx);
  if (number) *number = n;
  if (p.collector) p.collector->push_back(n);
  return 0;
}

// The copied element of the copy-and-expand pass goes once it was written
// again.
int32_t delete_copied(Pass& p) {
  return dbpipe::db_delete_element(p.ctx, p.number) != 0 ? kManagerFailed : 0;
}

// Writes one polyline of kind 6 with the sign of the element it stands for, so a curve or dash
// made from a negative kind stays negative. The points must already be transformed. The field at
// 34, which polyline_or_leader() fills with a paint, gets the pen here, with pattern 0.
int32_t polyline(Pass& p, int16_t sign, int16_t layer, int16_t vf, int16_t pen, const LineAttr& a,
                 bool zero_reals, const std::vector<Pt>& pts, int32_t* number) {
  Head h(static_cast<int16_t>(6 * sign), layer, vf, pen);
  put_line(h, a, zero_reals);
  h.i16(34, pen);
  h.i16(36, 0);
  return emit(p, h, bytes_of(pts), number);
}

// Undashed curves as polylines of at most 1000 points, each starting where
// the last one ended.
int32_t polylines(Pass& p, int16_t sign, int16_t layer, int16_t vf, int16_t pen, const LineAttr& a,
                  const std::vector<Pt>& pts) {
  // The step is one less than the piece length, so the last point of a piece is also the first of
  // the next and no gap appears. With pieces of 1000, 2500 points give 0 to 999, 999 to 1998 and
  // 1998 to 2499. The test on from + 1 stops before a piece of a single point: exactly 1000 points
  // make one polyline.
  for (size_t from = 0; from + 1 < pts.size(); from += kPolylinePoints - 1) {
    size_t to = std::min(pts.size(), from + kPolylinePoints);
    std::vector<Pt> part(pts.begin() + static_cast<long>(from), pts.begin() + static_cast<long>(to));
    int32_t rc = polyline(p, sign, layer, vf, pen, a, false, part, nullptr);
    if (rc != 0) return rc;
  }
  return 0;
}

// A dashed path: cut into its dashes, or written whole with its pattern
// recorded.
int32_t dash(Pass& p, int16_t sign, int16_t layer, int16_t pen, int16_t attribute,
             const std::vector<Pt>& path) {
  // The attribute is read again rather than handed in because the result of the read matters here:
  // line_attr() drops it, but a path cannot be dashed without its lengths.
  LineAttr a;
  int16_t rc16 = get_att_line_ex(p.dr, attribute, &a.pen, &a.kind, &a.nseg, a.segs);
  if (rc16 != 0) {
    TqdTrace("   鎖線間隔取得失敗 att_line_ex() rc[%d] aid[%d] lno[%d] segcnt[%d]", rc16, attribute, a.kind,
             a.nseg);
    return kAttributeMissing;
  }
  std::vector<double> pattern = a.pattern();
  if (path.size() < 2) return 0;
  // With p.dashes set, each dash becomes a solid polyline of its own, with line kind 0 and no
  // pattern. Otherwise the path stays one element and the extension database holds its pattern.
  if (p.dashes) {
    LineAttr plain;
    plain.kind = 0;
    int32_t result = 0;
    dash_runs(path, pattern, [&](const std::vector<Pt>& run) {
      // A failure is kept in `result` and the runs after it are passed over, so the first error is
      // the one returned. Runs of fewer than two points draw nothing and are left out.
      if (result == 0 && run.size() >= 2) result = polyline(p, sign, layer, 0, pen, plain, true, run, nullptr);
    });
    return result;
  }
  // The pattern is filed under the new element's number, so this branch asks emit() for it and
  // waits for the manager's reply.
  int32_t number = 0, rc = 0;
  // A path of two points goes out as a line, kind 2, with its ends in the head; a longer one
  // becomes a polyline with its points as data.
  if (path.size() == 2) {
    Head h(static_cast<int16_t>(2 * sign), layer, 0, pen);
    put_line(h, a, true);
    h.pt(34, path[0]);
    h.pt(50, path[1]);
    rc = emit(p, h, {}, &number);
  } else {
    rc = polyline(p, sign, layer, 0, pen, a, true, path, &number);
  }
  if (rc != 0) return rc;
  return p.ext->line_pattern(number, static_cast<int16_t>(pattern.size()), pattern.data());
}

// Arrowheads of a dashed leader or dimension: stubs 0.1 long.
int32_t arrowheads(Pass& p, int16_t sign, int16_t layer, int16_t pen, int16_t kind, int16_t pos,
                   double size, Pt s0, Pt s1, Pt e0, Pt e1) {
  auto stub = [&](Pt a, Pt b) {
    Head h(static_cast<int16_t>(11 * sign), layer, 0, pen);
    h.i16(8, 0);
    h.i16(34, kind);
    // Each stub carries its arrow at its first point, so position 1 suits both ends: the caller
    // passes the tip first and the point further along the path second. Line kind 0 keeps the stub
    // itself undashed.
    h.i16(36, 1);
    h.f64(38, size);
    h.pt(46, a);
    h.pt(62, b);
    return emit(p, h, {}, nullptr);
  };
  int32_t rc = 0;
  // Position works as two bits: 1 is the start, 2 the end, and 3 both.
  if (pos == 1 || pos == 3) rc = stub(s0, s1);
  if (rc == 0 && (pos == 2 || pos == 3)) rc = stub(e0, e1);
  return rc;
}

// The points of an arc through three points; a straight path when they
// are collinear.
int32_t arc_path(Pt p1, Pt p2, Pt p3, std::vector<Pt>* out) {
  Pt c;
  double r = 0;
  circle3(p1, p2, p3, &c, &r);
  if (r <= 0) {
    *out = {p1, p3};
    return 0;
  }
  double s = direction(p1.x - c.x, p1.y - c.y), e = direction(p3.x - c.x, p3.y - c.y);
  // The sense in which the three points turn picks the side of the circle, so the path passes
  // through p2 and not round the other way.
  bool ccw = turn(p1, p2, p3) > 0;
  // Start and end in the same direction from the centre mean a whole circle; taken as a plain
  // difference of angles they would give an arc of no length.
  bool full = normalise(e - s) < 1e-7;
  return ellipse_points(c, r, r, s, e, 0, ccw, full, 1.0, out) == 0 ? 0 : kCurveFailed;
}

struct Arrow {
  int16_t kind = 0, pos = 0;
  double size = 1.3;
};

// Brings two forms of arrow attribute to one: a leader (10) has one kind, position and size, while
// a dimension has them for each end. The written element holds only one kind and size, so the
// start's are taken when it has an arrow, else the end's. Start kind 0 with end kind 3 and size
// 2.0 gives kind 3, position 2, size 2.0; with arrows at both ends the position is 3.
Arrow arrow_attr(Pass& p, int16_t no, int base) {
  Arrow a;
  if (base == 10) {
    get_att_arrow(p.dr, no, &a.kind, &a.pos, &a.size);
  } else {
    int16_t sk = 0, sp = 0, ek = 0, ep = 0;
    double ss = 0, es = 0;
    get_att_arrow_ex(p.dr, no, &sk, &sp, &ss, &ek, &ep, &es);
    a.kind = sk != 0 ? sk : ek;
    a.pos = static_cast<int16_t>((sk != 0 ? 1 : 0) | (ek != 0 ? 2 : 0));
    a.size = sk != 0 ? ss : es;
  }
  if (a.kind == 0) a.size = 1.3;
  return a;
}

int32_t placement(Pass& p);
int32_t fill_area(Pass& p);

// A 50-byte boundary record moved by the placement: false for a type it
// does not know (2 line and 6 polyline piece: two points, 3 arc: three,
// 4 circle: centre and radius).
bool move_boundary(const Pass& p, uint8_t* rec) {
  auto move = [&](int k) {
    // Points lie at bytes 2, 18 and 34 behind the 16-bit type, so three of them fill the record: 2
    // + 3 * 16 = 50. A circle has its radius in the place of the second point, at 18, and that is
    // scaled as a length, not moved as a point.
    Pt q = p.t.point({qor::ld_f64(rec + 2 + 16 * k), qor::ld_f64(rec + 10 + 16 * k)});
    qor::st_f64(rec + 2 + 16 * k, q.x);
    qor::st_f64(rec + 10 + 16 * k, q.y);
  };
  switch (qor::ld_i16(rec)) {
    case 2: case 6: move(0); move(1); return true;
    case 3: move(0); move(1); move(2); return true;
    case 4:
      move(0);
      qor::st_f64(rec + 18, p.t.length(qor::ld_f64(rec + 18)));
      return true;
    default: return false;
  }
}

// One element being converted: its pass, its kind (the sign kept apart,
// `full` false in the copy-and-expand pass) and its fixed part as read.
// A member converts one kind or a family of kinds alike.
struct Element {
  Pass& p;
  const int16_t kind;
  const int16_t sign;
  const int base;
  // True in the full pass, which writes every element. In the copy-and-expand pass the plain
  // elements are already there as copies, so the converters write only what must be expanded and
  // then delete the copy. It is taken from the pass once, at construction: set p.level, p.kind and
  // p.number before making an Element.
  const bool full;
  // Large enough for the longest fixed part, the 110 bytes of a clothoid. The readers below do not
  // check their offset, so fixed() must have succeeded for the kind's length before they are used.
  uint8_t r[128] = {};

  explicit Element(Pass& pass)
      : p(pass), kind(pass.kind), sign(sign_of(pass.kind)), base(pass.kind < 0 ? -pass.kind : pass.kind),
        full(pass.level == 0) {}

  int16_t i16(int at) const { return qor::ld_i16(r + at); }
  double f64(int at) const { return qor::ld_f64(r + at); }
  Pt pt(int at) const { return p.t.point({f64(at), f64(at + 8)}); }
  bool fixed(size_t n) { return get(p, r, n); }

  // The layer, view flags and line attribute of the fixed part, the
  // attribute read and the pen drawn with.
  struct LinePart {
    int16_t layer, vf, latt;
    LineAttr a;
    int16_t pen;
  };
  // Serves the kinds whose fixed part starts with layer, view flags and line attribute at 0, 2 and
  // 4. The pen returned already has the placement's override applied; a.pen is the attribute's
  // own, so draw with `pen`.
  LinePart line_part() {
    const int16_t latt = i16(4);
    const LineAttr a = line_attr(p, latt);
    return {layer_of(p, i16(0)), i16(2), latt, a, pen_of(p, a.pen)};
  }

  // A point.
  int32_t point() {
    int32_t rc = 0;
    if (!fixed(22)) return kDamaged;
    int16_t pen = 1;
    get_att_pnt(p.dr, i16(4), &pen);
    pen = pen_of(p, pen);
    if (full) {
      Head h(kind, layer_of(p, i16(0)), i16(2), pen);
      h.pt(8, pt(6));
      if ((rc = emit(p, h, {}, nullptr)) != 0) return rc;
    }
    // Pens are registered in the copy-and-expand pass too, since the copied element still uses its
    // pen.
    return p.ext->register_pen(p.dr, pen);
  }

  // A line, arc, circle or painted circle.
  int32_t line_or_circle() {
    int32_t rc = 0;
    // Indexed by kind. Lines, arcs and circles have 6 bytes before the geometry: 6 + 2 * 16 = 38,
    // 6 + 3 * 16 = 54 and 6 + 16 + 8 = 30. A painted circle has the face attribute at 6 as well,
    // which moves its geometry to 8 and makes it 32.
    const size_t len[] = {0, 0, 38, 54, 30, 32};
    if (!fixed(len[base])) return kDamaged;
    auto [layer, vf, latt, a, pen] = line_part();
    int16_t paint = 0, pattern = 1;
    int at = base == 5 ? 8 : 6;
    if (base == 5) get_att_face(p.dr, i16(6), &paint, &pattern);
    if (a.dashed()) {
      std::vector<Pt> path;
      if (base == 2) path = {pt(at), pt(at + 16)};
      if (base == 3 && (rc = arc_path(pt(at), pt(at + 16), pt(at + 32), &path)) != 0) return rc;
      if (base >= 4) {
        double radius = p.t.length(f64(at + 16));
        if (ellipse_points(pt(at), radius, radius, 0, 0, 0, true, true, 1.0, &path) != 0) return kCurveFailed;
      }
      if ((rc = dash(p, sign, layer, pen, latt, path)) != 0) return rc;
      // The dashes carry only the outline of a painted circle, so its paint goes out as a fill of
      // its own, kind 16.
      if (base == 5) {
        Head h(static_cast<int16_t>(16 * sign), layer, vf, pen);
        h.i16(8, 0);
        h.i16(34, paint);
        h.i16(36, pattern);
        std::vector<uint8_t> rec(100, 0);
        Pt c = pt(at);
        // The circle is written twice because a fill's data is one leading record followed by the
        // boundary records: fill() likewise treats data of only the first 50 bytes as having no
        // boundary.
        for (int k = 0; k < 2; ++k) {
          qor::st_i16(&rec[50 * k], 4);
          qor::st_f64(&rec[50 * k + 2], c.x);
          qor::st_f64(&rec[50 * k + 10], c.y);
          qor::st_f64(&rec[50 * k + 18], p.t.length(f64(at + 16)));
        }
        if ((rc = emit(p, h, rec, nullptr)) != 0) return rc;
      }
      // The copy goes only after all its replacements were written, so a failure before this point
      // leaves it in place.
      if (!full && (rc = delete_copied(p)) != 0) return rc;
    } else if (full) {
      Head h(kind, layer, vf, pen);
      put_line(h, a);
      int out = 34;
      if (base == 5) {
        h.i16(34, paint);
        h.i16(36, pattern);
        out = 38;
      }
      if (base == 2 || base == 3) {
        for (int k = 0; k < (base == 2 ? 2 : 3); ++k) h.pt(out + 16 * k, pt(at + 16 * k));
      } else {
        h.pt(out, pt(at));
        h.f64(out + 16, p.t.length(f64(at + 16)));
      }
      if ((rc = emit(p, h, {}, nullptr)) != 0) return rc;
    }
    if (base == 5 && (rc = p.ext->register_paint(p.dr, paint)) != 0) return rc;
    return p.ext->register_pen(p.dr, pen);
  }

  // A polyline or leader.
  int32_t polyline_or_leader() {
    int32_t rc = 0;
    if (!fixed(8)) return kDamaged;
    Scratch& room = scratch();
    std::vector<uint8_t>& data = room.data;
    if (!rest(p, &data)) return kNoMemory;
    auto [layer, vf, latt, a, pen] = line_part();
    std::vector<Pt>& pts = room.pts;
    points_into(p, data, pts);
    Arrow ar;
    int16_t paint = 0, pattern = 1;
    if (base == 6) get_att_face(p.dr, i16(6), &paint, &pattern);
    else ar = arrow_attr(p, i16(6), 10);
    if (a.dashed()) {
      if ((rc = dash(p, sign, layer, pen, latt, pts)) != 0) return rc;
      // The dashed path carries no arrows, so a leader's are added as stubs that run from each end
      // towards its neighbouring point. With fewer than two points there is no direction to give
      // them.
      if (base == 10 && pts.size() >= 2) {
        size_t n = pts.size();
        rc = arrowheads(p, sign, layer, pen, ar.kind, ar.pos, ar.size, pts[0], point_at(pts[0], pts[1], 0.1),
                        pts[n - 1], point_at(pts[n - 1], pts[n - 2], 0.1));
        if (rc != 0) return rc;
      }
      if (!full && (rc = delete_copied(p)) != 0) return rc;
    } else if (full) {
      Head h(kind, layer, vf, pen);
      put_line(h, a);
      if (base == 6) {
        h.i16(34, paint);
        h.i16(36, pattern);
      } else {
        h.i16(34, ar.kind);
        h.i16(36, ar.pos);
        h.f64(38, ar.size);
      }
      bytes_into(pts, room.out);
      if ((rc = emit(p, h, room.out, nullptr)) != 0) return rc;
    }
    return p.ext->register_pen(p.dr, pen);
  }

  // A string or circled string.
  int32_t text() {
    int32_t rc = 0;
    // The record ends in the text's 16-bit length; the text follows.
    const int length_at = base == 7 ? 46 : 30;
    if (!fixed(static_cast<size_t>(length_at + 2))) return kDamaged;
    Scratch& room = scratch();
    std::vector<uint8_t>& data = room.data;
    if (!rest(p, &data)) return kNoMemory;
    // The stored length is not relied on alone: a negative one counts as 0, and one beyond the
    // record is cut to what is there. A length of 20 with 12 bytes left gives 12.
    size_t n = std::min(static_cast<size_t>(std::max<int16_t>(0, i16(length_at))), data.size());
    int16_t layer = layer_of(p, i16(0)), vf = i16(2), satt = i16(4);
    // The attribute and its font are read once for the element and its
    // extension entries.
    const StringDetail detail = string_detail(p.dr, satt);
    const FontName font_of = font_name(p.dr, detail.font);
    const int16_t pen = pen_of(p, detail.pen), font = detail.font;
    double size = detail.size;
    // The extension entries name this element. In the copy-and-expand pass that is the copy
    // itself, which stays; in the full pass emit() replaces it with the new number when the string
    // has extras.
    int32_t element = p.number;
    if (full) {
      Head h(kind, layer, vf, pen);
      h.i16(8, font);
      if (base == 7) {
        const bool vertical = font_of.vertical();
        const double ratio = detail.ratio;
        h.pt(18, pt(6));
        h.pt(34, pt(22));
        h.f64(50, vertical ? 0.0 : f64(38));
        // `size` is changed here, so the head's size field at 10 is written only after this
        // branch.
        if (vertical) size *= ratio;
      } else {
        h.pt(18, pt(6));
        h.f64(34, p.t.angle(f64(22)));
      }
      h.f64(10, size);
      std::vector<uint8_t>& text = room.out;
      text.resize(2 + n);
      qor::st_i16(text.data(), static_cast<int16_t>(n));
      if (n) std::memcpy(text.data() + 2, data.data(), n);
      // Only a string with extras names its new element.
      if ((rc = emit(p, h, text, detail.extras() ? &element : nullptr)) != 0) return rc;
    }
    if ((rc = p.ext->register_pen(p.dr, pen)) != 0) return rc;
    return p.ext->register_string(detail, font_of, element, full && base == 7);
  }

  // A mark.
  int32_t mark() {
    int32_t rc = 0;
    if (!fixed(22)) return kDamaged;
    // A mark is never expanded, so its copy stands as it is and the second pass has nothing to do.
    if (!full) return 0;
    int16_t pen = 1, mark = 1;
    double size = 5.3;
    get_att_mark(p.dr, i16(4), &pen, &mark, &size);
    pen = pen_of(p, pen);
    Head h(kind, layer_of(p, i16(0)), i16(2), pen);
    h.i16(8, mark);
    h.f64(10, size);
    h.pt(18, pt(6));
    if ((rc = emit(p, h, {}, nullptr)) != 0) return rc;
    return p.ext->register_pen(p.dr, pen);
  }

  // A dimension or arc dimension.
  int32_t dimension() {
    int32_t rc = 0;
    if (!fixed(base == 11 ? 40 : 56)) return kDamaged;
    auto [layer, vf, latt, a, pen] = line_part();
    Arrow ar = arrow_attr(p, i16(6), base);
    int count = base == 11 ? 2 : 3;
    Pt q[3];
    for (int k = 0; k < count; ++k) q[k] = pt(8 + 16 * k);
    if (a.dashed()) {
      std::vector<Pt> path;
      if (base == 11) path = {q[0], q[1]};
      else if ((rc = arc_path(q[0], q[1], q[2], &path)) != 0) return rc;
      if ((rc = dash(p, sign, layer, pen, latt, path)) != 0) return rc;
      // The stub ends lie 0.1 along the straight line from each tip to the next point. That is
      // right for a straight dimension; for an arc it is only the starting value.
      Pt s1 = point_at(q[0], q[1], 0.1), e1 = point_at(q[count - 1], q[count - 2], 0.1);
      if (base == 12) {
        // On an arc the stubs must follow the curve, or the arrows would point along the chord.
        // Each walk starts at its own tip, the second with the three points reversed, and the
        // callback keeps the point it is given and returns false.
        arc_walk(q[0], q[1], q[2], q[0], 0.1, [&](Pt x) { s1 = x; return false; });
        arc_walk(q[2], q[1], q[0], q[2], 0.1, [&](Pt x) { e1 = x; return false; });
      }
      if ((rc = arrowheads(p, sign, layer, pen, ar.kind, ar.pos, ar.size, q[0], s1, q[count - 1], e1)) != 0)
        return rc;
      if (!full && (rc = delete_copied(p)) != 0) return rc;
    } else if (full) {
      Head h(kind, layer, vf, pen);
      put_line(h, a);
      h.i16(34, ar.kind);
      h.i16(36, ar.pos);
      h.f64(38, ar.size);
      for (int k = 0; k < count; ++k) h.pt(46 + 16 * k, q[k]);
      if ((rc = emit(p, h, {}, nullptr)) != 0) return rc;
    } else {
      return 0;
    }
    return p.ext->register_pen(p.dr, pen);
  }

  // A fill.
  int32_t fill() {
    int32_t rc = 0, number = 0;
    if (!fixed(8)) return kDamaged;
    std::vector<uint8_t> data;
    if (!rest(p, &data)) return kNoMemory;
    // The leading 50-byte record must be there, as it is moved and kept whatever its type.
    if (data.size() < 50) return kDamaged;
    int16_t layer = layer_of(p, i16(0)), vf = i16(2);
    int16_t paint = 0, pattern = 1;
    get_att_face(p.dr, i16(6), &paint, &pattern);
    // Fills whose drawing keeps no hole list for them carry no holes.
    if (!full) {
      // The copied fill keeps its number, so the drawing's element and the written one are the
      // same here. The full pass gives the new number instead.
      if (pattern >= 0 && p.ext->holes(p.dr, p.number, p.number) == kNoMemory) return kNoMemory;
      return p.ext->register_paint(p.dr, paint);
    }
    move_boundary(p, &data[0]);
    std::vector<uint8_t> kept(data.begin(), data.begin() + 50);
    // Boundary records follow the leading one, and a tail shorter than 50 bytes is ignored: 170
    // bytes hold the leading record and two more. Records of unknown type are left out of what is
    // written.
    for (size_t at = 50; at + 50 <= data.size(); at += 50) {
      uint8_t* rec = &data[at];
      int16_t type = qor::ld_i16(rec);
      if (!move_boundary(p, rec)) {
        TqdTrace("未定義の塗り潰し形状[%d]", type);
        continue;
      }
      kept.insert(kept.end(), rec, rec + 50);
      // A circle closes on itself, so it ends the boundary and records after it are not taken.
      if (type == 4) break;
    }
    // Only the leading record left means that no boundary was usable, and then neither fill nor
    // paint is recorded.
    if (kept.size() > 50) {
      LineAttr a = line_attr(p, i16(4));
      if (pattern < 0) {
        TqdTrace("ハッチング  pid[%d] ppat[%d]", p.number, pattern);
      } else {
        Head h(kind, layer, vf, pen_of(p, a.pen));
        put_line(h, a);
        h.i16(34, paint);
        h.i16(36, pattern);
        if ((rc = emit(p, h, kept, &number)) != 0) return rc;
        p.ext->holes(p.dr, p.number, number);
      }
    } else {
      return 0;
    }
    return p.ext->register_paint(p.dr, paint);
  }

  // A contour or clothoid.
  int32_t contour_or_clothoid() {
    int32_t rc = 0;
    if (!fixed(base == 17 ? 6 : 110)) return kDamaged;
    std::vector<uint8_t> data;
    if (base == 17 && !rest(p, &data)) return kNoMemory;
    auto [layer, vf, latt, a, pen] = line_part();
    std::vector<ContourItem> items;
    // Each contour item is 32 bytes: a point, an angle and two lengths held as 32-bit floats. The
    // same layout is written back below.
    for (size_t at = 0; at + 32 <= data.size(); at += 32) {
      ContourItem c;
      c.p = p.t.point({qor::ld_f64(&data[at]), qor::ld_f64(&data[at + 8])});
      c.angle = p.t.angle(qor::ld_f64(&data[at + 16]));
      c.t0 = p.t.length(qor::ld_f32(&data[at + 24]));
      c.t1 = p.t.length(qor::ld_f32(&data[at + 28]));
      items.push_back(c);
    }
    double v[13];
    for (int k = 0; k < 13; ++k) v[k] = f64(6 + 8 * k);
    // Reals 2-3, 6-7, 10-11 and 12-13 are points; 1, 4, 5, 8 and 9 lengths.
    for (int k : {1, 5, 9, 11}) {
      Pt q = p.t.point({v[k], v[k + 1]});
      v[k] = q.x;
      v[k + 1] = q.y;
    }
    for (int k : {0, 3, 4, 7, 8}) v[k] = p.t.length(v[k]);
    if (a.dashed()) {
      std::vector<Pt> path;
      int32_t c = base == 17 ? contour_points(items, &path)
                             : clothoid_points(v[0], v[3], v[7], {v[1], v[2]}, {v[5], v[6]}, &path);
      if (c != 0) return kCurveFailed;
      if ((rc = dash(p, sign, layer, pen, latt, path)) != 0) return rc;
      if (!full && (rc = delete_copied(p)) != 0) return rc;
    } else if (full) {
      Head h(kind, layer, vf, pen);
      put_line(h, a);
      std::vector<uint8_t> out;
      if (base == 18) {
        for (int k = 0; k < 13; ++k) h.f64(34 + 8 * k, v[k]);
      } else {
        out.resize(items.size() * 32);
        for (size_t i = 0; i < items.size(); ++i) {
          qor::st_f64(&out[32 * i], items[i].p.x);
          qor::st_f64(&out[32 * i + 8], items[i].p.y);
          qor::st_f64(&out[32 * i + 16], items[i].angle);
          qor::st_f32(&out[32 * i + 24], static_cast<float>(items[i].t0));
          qor::st_f32(&out[32 * i + 28], static_cast<float>(items[i].t1));
        }
      }
      if ((rc = emit(p, h, out, nullptr)) != 0) return rc;
    }
    return p.ext->register_pen(p.dr, pen);
  }

  // A symbol.
  int32_t symbol() {
    int32_t rc = 0;
    if (!fixed(32)) return kDamaged;
    int16_t pen = 1, font = 0;
    double size = 5.3;
    get_att_symb(p.dr, i16(4), &pen, &font, &size);
    pen = pen_of(p, pen);
    if (full) {
      Head h(kind, layer_of(p, i16(0)), i16(2), pen);
      h.f64(8, size);
      h.i16(16, i16(6));
      h.pt(18, pt(8));
      h.f64(34, p.t.angle(f64(24)));
      if ((rc = emit(p, h, {}, nullptr)) != 0) return rc;
    }
    return p.ext->register_pen(p.dr, pen);
  }

  // An image.
  int32_t image() {
    if (!fixed(6)) return kDamaged;
    std::vector<uint8_t> data;
    if (!rest(p, &data)) return kNoMemory;
    // Counted before the test on the pass, so images count in both. placement() and boundary()
    // carry the count over when they restore the pass.
    ++p.images;
    if (!full) return 0;
    Head h(kind, layer_of(p, i16(0)), i16(2), i16(4));
    return emit(p, h, data, nullptr);
  }

  // A program stop or forced stop.
  int32_t stop() {
    if (!full) return 0;
    // A stop has no head: its two-byte kind, sign included, goes out as data alone, so emit() does
    // not fit here.
    std::vector<uint8_t> word(2);
    qor::st_i16(word.data(), kind);
    if (dbpipe::db_element_data(p.ctx, word.data(), 2) != 0 || dbpipe::db_next_element(p.ctx) != 0)
      return kManagerFailed;
    return 0;
  }

  // An ellipse or Bezier curve.
  int32_t ellipse_or_bezier() {
    int32_t rc = 0;
    if (!fixed(base == 26 ? 63 : 15)) return kDamaged;
    std::vector<uint8_t> data;
    if (base == 27 && !rest(p, &data)) return kNoMemory;
    auto [layer, vf, latt, a, pen] = line_part();
    std::vector<Pt> pts;
    if (base == 26) {
      // Centre, axes, axis angle, start and end angles, direction.
      double s = f64(46), e = f64(54);
      // Equal start and end angles stand for the whole ellipse. Of the three angles only the axis
      // angle goes through the transform; start and end are handed on as read.
      bool turn_full = normalise(e - s) < 1e-7;
      if (ellipse_points(pt(6), p.t.length(f64(22)), p.t.length(f64(30)), s, e, p.t.angle(f64(38)), r[62] != 0,
                         turn_full, 1.0, &pts) != 0)
        return kCurveFailed;
    } else if (bezier_points(points_of(p, data), &pts) != 0) {
      return kCurveFailed;
    }
    if (a.dashed()) {
      // These curves become polylines whether dashed or not, so in the copy-and-expand pass the
      // copy is always replaced, and the delete below does not depend on the line kind.
      if ((rc = dash(p, sign, layer, pen, latt, pts)) != 0) return rc;
    } else if ((rc = polylines(p, sign, layer, vf, pen, a, pts)) != 0) {
      return rc;
    }
    if (!full && (rc = delete_copied(p)) != 0) return rc;
    return p.ext->register_pen(p.dr, pen);
  }

  int32_t placed() { return placement(p); }
  int32_t filled_area() { return fill_area(p); }
};

using Converter = int32_t (Element::*)();

// The converter of each element kind (without its sign); a kind without
// one is passed over.
constexpr struct {
  int16_t kind;
  Converter convert;
} kConverters[] = {
    {1, &Element::point},
    {2, &Element::line_or_circle},
    {3, &Element::line_or_circle},
    {4, &Element::line_or_circle},
    {5, &Element::line_or_circle},
    {6, &Element::polyline_or_leader},
    {7, &Element::text},
    {8, &Element::text},
    {9, &Element::mark},
    {10, &Element::polyline_or_leader},
    {11, &Element::dimension},
    {12, &Element::dimension},
    {16, &Element::fill},
    {17, &Element::contour_or_clothoid},
    {18, &Element::contour_or_clothoid},
    {19, &Element::symbol},
    {20, &Element::image},
    {21, &Element::stop},
    {22, &Element::stop},
    {25, &Element::placed},
    {26, &Element::ellipse_or_bezier},
    {27, &Element::ellipse_or_bezier},
    {29, &Element::filled_area},
};

// Turns the list into a table indexed by kind, with null for kinds not listed. It has 30 places
// for kinds 0 to 29; a higher kind in the list needs a larger array, and because the table is
// built at compile time, forgetting that does not compile.
constexpr auto kByKind = [] {
  std::array<Converter, 30> t{};
  for (const auto& c : kConverters) t[size_t(c.kind)] = c.convert;
  return t;
}();

// Expects p.kind and p.number to be set and the reader to stand just behind the record's 16-bit
// kind, because the converters read their fixed part from there. Kind -7 is looked up as 7, and
// its sign is put back on what is written. A kind without a converter returns 0, which callers
// take as success.
int32_t convert_kind(Pass& p) {
  Element e(p);
  const Converter convert = size_t(e.base) < kByKind.size() ? kByKind[size_t(e.base)] : nullptr;
  return convert ? (e.*convert)() : 0;
}

int32_t placement(Pass& p) {
  if (p.depth >= kMaxPlacementDepth) {
    TqdTrace("      配置の入れ子が深すぎます pid[%d]", p.number);
    return kDamaged;
  }
  db_element_ex rec{};
  db_seek(p.dr, p.number);
  db_read_ex(p.dr, &rec);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&rec);
  // The placement's record: pen, own layers (16-bit), own pens (byte),
  // definition, origin, angle and scales.
  int16_t pen = qor::ld_i16(b + 6);
  uint8_t own_pens = b[10];
  int32_t definition = qor::ld_i32(b + 11);
  // A member's points go through this placement first and then through the one around it. The
  // order matters as soon as one of them turns or scales.
  Transform inner = Transform::placement(qor::ld_f64(b + 15), qor::ld_f64(b + 23), qor::ld_f64(b + 31),
                                         qor::ld_f64(b + 39), qor::ld_f64(b + 47))
                        .then(p.t);
  // A definition that places itself, directly or further down, is refused.
  if (std::find(p.definitions.begin(), p.definitions.end(), definition) != p.definitions.end()) {
    TqdTrace("      配置が自身を含みます pid[%d] def[%d]", p.number, definition);
    return kDamaged;
  }
  const Pass saved = p;
  p.definitions.push_back(definition);
  p.layer_override = rec.layno;
  // When the members keep their own pens nothing is cleared, so an override from an outer
  // placement still holds.
  if (own_pens == 0) {
    p.pen_override = true;
    p.override_pen = pen;
  }
  p.t = inner;
  ++p.depth;
  std::vector<int32_t> members;
  if (db_seek(p.dr, definition) == 0) {
    int16_t kind = 0;
    db_get(p.dr, &kind, 2);
    uint8_t head[38];
    if ((kind == 28 || kind == -28) && get(p, head, 38)) {
      int16_t left = 0;
      db_rest_record(p.dr, &left);
      // Rounded down to whole four-byte numbers: 38 bytes left give nine members. The whole list
      // is read before any member is converted, because each conversion moves the reader away from
      // this record.
      std::vector<uint8_t> list(static_cast<size_t>(std::max<int16_t>(left, 0)) / 4 * 4);
      if (!list.empty()) db_get(p.dr, list.data(), static_cast<int16_t>(list.size()));
      for (size_t at = 0; at < list.size(); at += 4) members.push_back(qor::ld_i32(&list[at]));
    }
  }
  int32_t result = 0;
  for (int32_t m : members) {
    // Nested placements add to the same count, which bounds the total work where depth alone would
    // not: 100 members that each place 100 more make 100 + 100 * 100 = 10,100.
    if (++p.placed > kMaxPlacedMembers) {
      TqdTrace("      配置の要素が多すぎます pid[%d]", saved.number);
      result = kDamaged;
      break;
    }
    if (db_seek(p.dr, m) != 0) continue;
    int16_t kind = 0;
    db_get(p.dr, &kind, 2);
    p.number = m;
    // Members of a definition have kinds shifted by 50 away from zero: 57 is a string of kind 7,
    // and -57 is kind -7.
    p.kind = static_cast<int16_t>(kind > 0 ? kind - 50 : kind + 50);
    result = convert_kind(p);
    p.layer_override = rec.layno;
    // Only a failed manager ends the loop; a member that is damaged or cannot be drawn does not
    // keep the later ones out.
    if (result == kManagerFailed) break;
  }
  int16_t images = p.images;
  int64_t placed = p.placed;
  // Puts back transform, overrides, depth, definitions, kind and number in one go. The two counts
  // are saved first because they must go on growing across placements.
  p = saved;
  p.images = images;
  p.placed = placed;
  db_seek(p.dr, p.number);
  return result;
}

// Converts the boundary elements of one list (the area's outline or one
// of its holes) as elements of their own, negative when `shown` is false,
// and writes the boundary list element of what was written: its number, 0
// when nothing was written, or an error.
template <class Next>
int32_t boundary(Pass& p, bool shown, Next next, int32_t* list) {
  std::vector<int32_t> written;
  *list = 0;
  const Pass saved = p;
  // While the collector is set, emit() notes the number of each element written, including every
  // dash or piece that one boundary element turns into.
  p.collector = &written;
  p.layer_override = 0;
  int32_t rc = 0;
  db_element_ex rec{};
  int32_t member = 0;
  while (rc != kManagerFailed && next(&rec, &member) == 0) {
    if (db_seek(p.dr, member) != 0) continue;
    int16_t kind = 0;
    db_get(p.dr, &kind, 2);
    // Accepts a boundary element both under its own kind and under the shifted one of a
    // definition's member: 56 and 6 both give 6.
    if (kind > 49) kind = static_cast<int16_t>(kind - 50);
    else if (kind < -49) kind = static_cast<int16_t>(kind + 50);
    int base = kind < 0 ? -kind : kind;
    if (base == 30) continue;
    if (base != 2 && base != 3 && base != 6 && base != 26 && base != 27) {
      TqdTrace("未定義の塗り潰し形状[%d]", kind);
      continue;
    }
    p.number = member;
    p.kind = static_cast<int16_t>(shown ? base : -base);
    // Boundary elements are written again whatever the pass; the copy
    // and expand pass deletes their copies.
    p.level = 0;
    rc = convert_kind(p);
    p.level = saved.level;
    if (rc == 0 && saved.level == 1) rc = delete_copied(p);
  }
  int16_t images = p.images;
  // The pass must be restored before the list element is written: with the collector still set,
  // its number would be added to `written` as if it were part of the boundary.
  p = saved;
  p.images = images;
  if (rc == kManagerFailed || written.empty()) return rc;
  Head h(13, 0, 0, 0);
  h.i16(2, 0);
  std::memset(h.b + 4, 0, 32);
  std::vector<uint8_t> numbers(written.size() * 4);
  for (size_t i = 0; i < written.size(); ++i) qor::st_i32(&numbers[4 * i], written[i]);
  return emit(p, h, numbers, list);
}

int32_t fill_area(Pass& p) {
  uint8_t r[80] = {};
  if (!get(p, r, 28 + 50)) return kDamaged;
  const int32_t area = p.number;
  int16_t layer = layer_of(p, qor::ld_i16(r)), vf = qor::ld_i16(r + 2), latt = qor::ld_i16(r + 4);
  int16_t paint = 0, pattern = 1;
  get_att_face(p.dr, qor::ld_i16(r + 6), &paint, &pattern);
  if (pattern < 0 || pattern > 200) return 0;
  // The area and hole calls walk on a copy of the control block, because boundary() seeks p.dr to
  // each member and would otherwise lose the place in the list.
  dfa_dbcb copy = *p.dr;
  uint8_t shown = 1;
  if (db_get_expaint_area_start(&copy, area, &shown) != 0) return kAttributeMissing;
  int32_t outer = 0;
  int32_t rc = boundary(p, shown != 0, [&](db_element_ex* e, int32_t* n) {
    return db_get_expaint_areaprm(&copy, e, n);
  }, &outer);
  db_get_expaint_area_end(&copy);
  if (rc != 0) return rc;
  // Without an outline there is nothing to fill, so the holes are not converted either.
  if (outer == 0) return 0;
  std::vector<int32_t> holes;
  if (db_get_hole_start(&copy, area) == 0) {
    int32_t count = db_get_hole_count(&copy);
    // Holes are numbered from 1. One that cannot be opened is passed over, and the fill is written
    // without it.
    for (int32_t k = 1; k <= count && rc == 0; ++k) {
      uint8_t hole_shown = 1;
      if (db_get_holeprm_start2(&copy, k, &hole_shown) != 0) continue;
      int32_t list = 0;
      rc = boundary(p, hole_shown != 0, [&](db_element_ex* e, int32_t* n) {
        return db_get_holeprm3(&copy, e, n);
      }, &list);
      // Closed before the loop tests rc, so a hole that was opened is ended even when its boundary
      // failed.
      db_get_holeprm_end(&copy);
      if (list != 0) holes.push_back(list);
    }
    db_get_hole_end(&copy);
  }
  if (rc != 0) return rc;
  LineAttr a = line_attr(p, latt);
  Head h(static_cast<int16_t>(16 * sign_of(p.kind)), layer, vf, pen_of(p, a.pen));
  put_line(h, a);
  h.i16(34, paint);
  h.i16(36, pattern);
  std::vector<uint8_t> data(r + 28, r + 78);
  // This must come before the type is overwritten: move_boundary() picks the fields to move by the
  // type and would leave a record of type -4 untouched.
  move_boundary(p, data.data());
  qor::st_i16(data.data(), -4);
  // Behind the 50-byte record come the outline's list number at 50 and the holes' from 54, four
  // bytes each: two holes make 50 + 4 * 3 = 62 bytes.
  data.resize(50 + 4 * (1 + holes.size()));
  qor::st_i32(&data[50], outer);
  for (size_t i = 0; i < holes.size(); ++i) qor::st_i32(&data[54 + 4 * i], holes[i]);
  if ((rc = emit(p, h, data, nullptr)) != 0) return rc;
  return p.ext->register_paint(p.dr, paint);
}

}  // namespace

int32_t convert_element(Pass& p) { return convert_kind(p); }

}  // namespace prndb
