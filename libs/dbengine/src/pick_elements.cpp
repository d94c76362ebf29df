// Picking of stored elements: every kind reduced to its pick shapes, the
// curves read from the element area, and the walk through the members of
// composites (inserts, boundary sets of fills) under the placement stack.
#include <algorithm>
#include <cmath>
#include <vector>

#include "curve_hit.h"
#include "engine.h"
#include "pick.h"
#include "y4excurv/y4excurv.h"

namespace dbeng {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Ends the recursion through inserts and boundary sets, even for a block that contains itself.
constexpr int kMaxNesting = 16;      // composites within composites
constexpr int32_t kBlockHead = 40;   // header and extent of a block element
constexpr int kInsertLen = 55;

using Rec = StoredRec;


}  // namespace

// The frame of window pixels the curve tests work in. A view without a
// window matrix (a database without a view) works in drawing units.
static PixelFrame pixel_frame(const Engine& e) {
  PixelFrame f;
  const ViewState& v = e.view_state();
  const double m0 = v.m[0], m4 = v.m[4];
  // Written as !(x > 0) so that a NaN scale is turned down along with zero. One infinite or NaN
  // term makes the whole sum non-finite, so a single test covers all four values.
  if (!(std::fabs(m0) > 0) || !(std::fabs(m4) > 0) || !std::isfinite(m0 + m4 + v.m[2] + v.m[5])) return f;
  f.s = std::fabs(m0);
  // The scale is kept positive and the sign of a mirrored axis moves into the offset: with m0 =
  // -2, s is 2 and the x offset is negated.
  f.ox = (m0 < 0 ? -1 : 1) * (v.m[2] - v.part[0]);
  f.oy = (m4 < 0 ? -1 : 1) * (v.m[5] - v.part[1]);
  return f;
}

// Composites fill `innermost` only while it is negative, so the caller should pass it in as -1. It
// stays untouched when the element hit is not a composite.
bool Engine::pick_element_hit(uint8_t* dbcb, const PickRegion& r, int32_t id, int32_t& innermost) {
  if (!pick_region_ok(r) || id < 1 || id > prm_last_id()) return false;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page == 0 || e.len < 8) return false;
  // one buffer for the scans over the whole directory (never re-entered:
  // composites read their members into buffers of their own)
  static thread_local std::vector<uint8_t> rec;
  rec.resize(e.len);
  int32_t p = e.page, o = e.off;
  area_read(p, o, e.len, rec.data(), 3);
  return pick_record_hit(dbcb, r, rec.data(), e.len, innermost, 0);
}

// Curve data (after the element header; a Bezier curve after its 9-byte
// head) of kinds 17, 18, 26 and 27.
static bool curve_data_hit(const Engine& e, const PickRegion& r, int kind, const uint8_t* d, int32_t len) {
  if (len <= 0) return false;
  const Rec q{d, len};
  const PixelFrame f = pixel_frame(e);
  switch (kind) {
    case 17: {
      std::vector<double> v;
      // Each 32-byte unit holds three 8-byte and two 4-byte reals and becomes five values in v. An
      // incomplete unit at the end is ignored: 70 bytes give two units, ten values.
      for (int32_t i = 0; i + 32 <= len; i += 32) {
        v.insert(v.end(), {q.f(i), q.f(i + 8), q.f(i + 16), double(qor::ld_f32(d + i + 24)),
                           double(qor::ld_f32(d + i + 28))});
      }
      return contour_hit(r, f, v);
    }
    case 18: {
      double v[13];
      return q.reals(0, 13, v) && clothoid_hit(r, f, v);
    }
    case 26: {
      double v[7];
      if (!q.reals(0, 7, v) || !q.has(56, 1)) return false;
      // With bit 0 clear the two angles change places, so that the curve test gets them in
      // counter-clockwise order.
      if (!(d[56] & 1)) std::swap(v[5], v[6]);
      return ellipse_hit(r, f, v);
    }
    case 27: {
      if (len < 64) return false;
      // A start point of 16 bytes is followed by 48 bytes a segment, three points each: 64 bytes
      // make one segment and 8 reals, 112 bytes make two and 14.
      const int32_t segments = (len - 16) / 48;
      std::vector<double> p(size_t(2 + 6 * segments));
      for (size_t i = 0; i < p.size(); ++i) p[i] = q.f(int32_t(8 * i));
      return bezier_hit(r, f, p);
    }
    default: return false;
  }
}

// For curve data stored without an element header: page and off point at the data itself. Kinds
// other than 17, 18, 26 and 27 answer false.
bool Engine::pick_ext_element_hit(const PickRegion& r, int kind, int32_t page, int32_t off, int32_t len) {
  if (len <= 0 || len > 65535 || !pick_region_ok(r)) return false;
  std::vector<uint8_t> d(static_cast<size_t>(len));
  area_read(page, off, len, d.data(), 3);
  return curve_data_hit(*this, r, kind, d.data(), len);
}

namespace {

// Chords of an elliptic arc placed by a transform that is not uniform:
// points on the untransformed curve, each mapped by the placement.
struct ChordWalk {
  const Engine& e;
  const PickRegion& r;
  // Walks counter-clockwise from angle s to angle t. The arguments are in unplaced coordinates;
  // each computed point is placed before its chord is tested, so callers must not place them
  // first.
  bool hit(double cx, double cy, double rx, double ry, double rot, double s, double t) const {
    const double sweep = angle_diff(s, t);
    double len = sweep * std::fmax(std::fabs(rx), std::fabs(ry));
    e.vo_trans_length(len);
    pixel_frame(e).length(len);
    // About one chord for 5 pixels of the longer radius's arc: 200 pixels give 40 chords, 3 pixels
    // give one, and very long arcs stop at 512.
    const double n = std::clamp(std::fabs(len) / 5, 1.0, 512.0);
    if (!std::isfinite(n)) return false;
    const double step = sweep / n;
    double px = 0, py = 0;
    bool first = true;
    for (int k = 0;; ++k) {
      double a = s + step * k;
      // n need not be whole, so the last step is cut to the exact end: 23 pixels give n = 4.6, and
      // k = 5 passes the sweep and lands on s + sweep. The limit on k ends the loop whatever
      // rounding does.
      const bool last = step * k >= sweep || k > 512;
      if (last) a = s + sweep;
      double x, y;
      SGM_ELLIPSE_POINT(cx, cy, rx, ry, rot, a, &x, &y);
      e.vo_trans_point(x, y);
      if (first) {
        first = false;
      } else if (!(std::fabs(x - px) < kPickEps && std::fabs(y - py) < kPickEps)) {
        if (pick_shape_test(r, pick_shape(kShapeSegment, {px, py, x, y}))) return true;
      } else if (!last) {
        // Leaves px, py where they were, so pieces too short to test add up until they make a
        // chord.
        continue;
      }
      px = x;
      py = y;
      if (last) return false;
    }
  }
  // three-point arc: its circle, counter-clockwise from the end that comes first
  bool arc3(const double p[6]) const {
    double cx, cy, R;
    circle_through_3(p, cx, cy, R);
    const int turn = turn_of(p[0], p[1], p[2], p[3], p[4], p[5]);
    // Three points in a line, or a vanishing radius, have no usable circle; the placed chord from
    // the first to the third point is tested instead.
    if (turn == 0 || R <= kPickEps) {
      double x1 = p[0], y1 = p[1], x2 = p[4], y2 = p[5];
      e.vo_trans_point(x1, y1);
      e.vo_trans_point(x2, y2);
      return pick_shape_test(r, pick_shape(kShapeSegment, {x1, y1, x2, y2}));
    }
    double a0 = angle_of(p[0] - cx, p[1] - cy), a1 = angle_of(p[4] - cx, p[5] - cy);
    // hit() walks counter-clockwise, so a clockwise arc is walked from its end. For (1,0), (0,-1),
    // (-1,0) the angles 0 and pi are swapped, and the walk from pi to 0 passes (0,-1).
    if (turn < 0) std::swap(a0, a1);
    return hit(cx, cy, R, R, 0, a0, a1);
  }
};

}  // namespace

// One stored record tested against a pick region by its kind: the record,
// whether it is a block member, whether placed curves are walked as
// chords, and a member a kind or family of kinds, true on a hit.
struct Engine::RecordPick {
  Engine& e;
  uint8_t* dbcb;
  const PickRegion& r;
  const Rec q;
  const uint8_t* data;
  const int32_t len;
  const int kind;
  const bool member, chords;
  int32_t& innermost;
  const int depth;
  const ChordWalk walk{e, r};
  // Scratch values shared by the tests below. pt() changes them in place, so a test that needs the
  // stored values again has to read them again.
  double v[8] = {};

  void pt(double& x, double& y) const { e.vo_trans_point(x, y); }
  bool test(const PickShape& s) const { return e.pick_shape_hit(r, s); }
  // the arrow heads of a dimension (50-byte part: kind, reals)
  bool arrows(int16_t part_kind, int16_t attr, const double* w, int n) {
    // Expects points that are already placed. The part takes at most six reals: 2 + 6 * 8 fills
    // its 50 bytes.
    if (!e.pick_.dim_arrows) return false;
    uint8_t part[50] = {};
    qor::st_i16(part, part_kind);
    for (int i = 0; i < n; ++i) qor::st_f64(part + 2 + 8 * i, w[i]);
    return e.vo_dim_arrow_hit(r, part, attr);
  }

  bool point() {
    if (!q.reals(8, 2, v)) return false;
    pt(v[0], v[1]);
    return test(pick_shape(kShapePoint, {v[0], v[1]}));
  }

  bool line() {
    if (!q.reals(8, 4, v)) return false;
    pt(v[0], v[1]);
    pt(v[2], v[3]);
    return test(pick_shape(kShapeSegment, {v[0], v[1], v[2], v[3]}));
  }

  bool arc() {
    // Kind 12 has a 16-bit attribute at 8 for its arrow heads, which moves its reals to 10. The
    // other dimension kinds are laid out the same way.
    const int32_t at = kind == 3 ? 8 : 10;
    if (!q.reals(at, 6, v)) return false;
    bool hit;
    if (chords) {
      // The walk does the placing, so v goes in as stored.
      hit = walk.arc3(v);
    } else {
      for (int i = 0; i < 3; ++i) pt(v[2 * i], v[2 * i + 1]);
      hit = test(pick_shape(kShapeArc3, {v[0], v[1], v[2], v[3], v[4], v[5]}));
    }
    if (hit || kind == 3) return hit;
    // the heads sit on the placed points
    double w[6];
    // Read afresh because v is placed or not depending on the branch taken above.
    q.reals(10, 6, w);
    for (int i = 0; i < 3; ++i) pt(w[2 * i], w[2 * i + 1]);
    return arrows(12, q.i16(8), w, 6);
  }

  bool circle() {
    if (!q.reals(8, 3, v)) return false;
    if (chords) return walk.hit(v[0], v[1], v[2], v[2], 0, 0, 2 * kPi);
    pt(v[0], v[1]);
    e.vo_trans_length(v[2]);
    return test(pick_shape(kShapeCircle, {v[0], v[1], v[2]}));
  }

  bool disc() {
    if (!q.reals(10, 3, v)) return false;
    pt(v[0], v[1]);
    e.vo_trans_length(v[2]);
    return test(pick_shape(kShapeDisc, {v[0], v[1], v[2]}));
  }

  bool polyline() {
    if (!q.reals(10, 2, v)) return false;
    pt(v[0], v[1]);
    // v[0], v[1] carry the previous placed point, so each new point closes one segment. The loop
    // ends at the first point that does not fit whole into the record.
    for (int32_t at = 26; q.has(at, 16); at += 16) {
      double x = q.f(at), y = q.f(at + 8);
      pt(x, y);
      if (test(pick_shape(kShapeSegment, {v[0], v[1], x, y}))) return true;
      v[0] = x;
      v[1] = y;
    }
    // The loop has overwritten v, so the first two points are read again for the heads.
    if (kind == 6 || !q.reals(10, 4, v)) return false;
    // the heads of a leader sit on its first segment
    pt(v[0], v[1]);
    pt(v[2], v[3]);
    return arrows(11, q.i16(8), v, 4);
  }

  bool text() {
    if (!q.reals(8, 5, v) || !q.has(48, 2)) return false;
    int16_t pen, font;
    double size, ratio, slant, spacing;
    int base;
    e.atr_get_symb_detail(q.i16(6), pen, font, size, ratio, slant, base, spacing);
    const bool doubled = q.i16(48) > 0 && q.has(50, 1) && data[50] == 11;
    if (kind == 7) {
      // fitted into its placed box as it is drawn
      e.place_text(base, v[4], v, size, ratio);
      // Text at a right angle takes its height with the ratio applied: size 3 and ratio 0.8 give
      // 2.4, or 4.8 when doubled. Size and ratio are used after place_text has had them.
      double H = std::fabs(v[4] - kPi / 2) <= kPickEps ? size * ratio : size;
      if (doubled) H *= 2;
      return test(pick_shape(kShapeText, {v[0], v[1], v[2], v[3], H}));
    }
    double H = size;
    if (std::fabs(v[4] - kPi / 2) <= kPickEps) H *= ratio;
    if (doubled) H *= 2;
    pt(v[0], v[1]);
    pt(v[2], v[3]);
    e.vo_trans_length(H);
    return test(pick_shape(kShapeText, {v[0], v[1], v[2], v[3], H}));
  }

  bool circled_text() {
    if (!q.reals(kind == 8 ? 8 : 10, 2, v)) return false;
    int16_t pen, font;
    double size, ratio, slant, spacing;
    int base;
    e.atr_get_symb_detail(q.i16(6), pen, font, size, ratio, slant, base, spacing);
    double R = size / 2;
    pt(v[0], v[1]);
    e.vo_trans_length(R);
    return test(pick_shape(kShapeDisc, {v[0], v[1], R}));
  }

  bool dim_line() {
    if (!q.reals(10, 4, v)) return false;
    pt(v[0], v[1]);
    pt(v[2], v[3]);
    if (test(pick_shape(kShapeSegment, {v[0], v[1], v[2], v[3]}))) return true;
    return arrows(11, q.i16(8), v, 4);
  }

  bool fill() {
    // A fill inside a block is not picked through its parts, nor is one at level 0.
    if (member || e.pick_.fill_level < 1) return false;
    for (int32_t at = 10, k = 0; q.has(at, 50); at += 50, ++k) {
      const int16_t part = q.i16(at);
      double w[6];
      q.reals(at + 2, 6, w);
      PickShape s;
      if (part == 2) {
        pt(w[0], w[1]);
        pt(w[2], w[3]);
        s = pick_shape(kShapeSegment, {w[0], w[1], w[2], w[3]});
      } else if (part == 3) {
        for (int i = 0; i < 3; ++i) pt(w[2 * i], w[2 * i + 1]);
        s = pick_shape(kShapeArc3, {w[0], w[1], w[2], w[3], w[4], w[5]});
      } else if (part == 4) {
        // A circle is passed over as the first part only; later circles are tested as real ones.
        if (k == 0) continue;  // the bounding circle
        pt(w[0], w[1]);
        e.vo_trans_length(w[2]);
        s = pick_shape(kShapeCircle, {w[0], w[1], w[2]});
      } else {
        continue;
      }
      if (test(s)) return true;
    }
    return false;
  }

  bool curve() {
    // The shared curve test applies no placement, so curves of kinds 17 and 18 inside a block give
    // no hit.
    if (member) return false;
    return curve_data_hit(e, r, kind, data + 8, len - 8);
  }

  bool ellipse() {
    double el[7];
    if (!q.reals(8, 7, el) || !q.has(64, 1)) return false;
    if (!(data[64] & 1)) std::swap(el[5], el[6]);
    // Hands over the raw record, not el, because curve_data_hit orders the angles itself; the
    // swapped el serves the member branches below.
    if (!member) return curve_data_hit(e, r, 26, data + 8, len - 8);
    if (chords) return walk.hit(el[0], el[1], el[2], el[3], el[4], el[5], el[6]);
    pt(el[0], el[1]);
    e.vo_trans_length(el[2]);
    e.vo_trans_length(el[3]);
    e.vo_trans_angle(el[4]);
    return ellipse_hit(r, pixel_frame(e), el);
  }

  bool bezier() {
    if (len < 8 + 9 + 64) return false;
    if (!member) return curve_data_hit(e, r, 27, data + 17, len - 17);
    const int32_t segments = (len - 17 - 16) / 48;
    std::vector<double> p(size_t(2 + 6 * segments));
    for (size_t i = 0; i < p.size(); ++i) p[i] = q.f(17 + int32_t(8 * i));
    // Placing the control points places the curve, since a Bezier curve follows its control points
    // under any affine map. No walk along chords is needed.
    for (size_t i = 0; i + 1 < p.size(); i += 2) pt(p[i], p[i + 1]);
    return bezier_hit(r, pixel_frame(e), p);
  }

  bool insert() {
    if (len < kInsertLen) return false;
    // With own layers each member is judged by its own layer in pick_composite_hit; otherwise the
    // layer of the insert decides for the whole block.
    const bool own_layers = q.i16(8) != 0;
    if (!own_layers && !e.laydisp_shown(q.i16(2))) return false;
    // The placement holds for all members tested in the call below. Push and pop must stay paired,
    // so no return may come between them.
    e.vo_trans_push(q.f(15), q.f(23), q.f(31), q.f(39), q.f(47));
    int32_t inner = -1;
    const int32_t m = e.pick_composite_hit(dbcb, r, q.i32(11), q.i16(2), own_layers, 0, inner, depth + 1);
    e.vo_trans_pop();
    if (m >= 0 && innermost < 0) innermost = inner >= 0 ? inner : m;
    return m >= 0;
  }

  bool fill_area() {
    if (e.pick_.fill_level < 2 || !q.has(26, 4)) return false;
    const int32_t set = q.i32(26);
    // The sign of the set number is dropped below, and INT32_MIN has no positive counterpart in 32
    // bits, so it is refused first.
    if (set == 0 || set == INT32_MIN) return false;
    int32_t inner = -1;
    const int32_t m = e.pick_composite_hit(dbcb, r, std::abs(set), q.i16(2), false, 1, inner, depth + 1);
    if (m >= 0 && innermost < 0) innermost = inner >= 0 ? inner : m;
    return m >= 0;
  }

  bool centre_arc() {
    const int32_t at = kind == 30 ? 8 : 10;
    if (!q.reals(at, 5, v) || !q.has(at + 40, 1)) return false;
    const uint8_t dir = data[at + 40];
    bool hit;
    if (chords) {
      double s = v[3], t = v[4];
      if (!(dir & 1)) std::swap(s, t);
      hit = walk.hit(v[0], v[1], v[2], v[2], 0, s, t);
    } else {
      hit = test(e.vo_trans_centre_arc(v, dir));
    }
    if (hit || kind == 30) return hit;
    // the heads of an arc dimension: its arc as three points
    double s = v[3], t = v[4];
    if (!(dir & 1)) std::swap(s, t);
    // Half the turn added to s stays on the arc when it crosses angle 0: from 3 pi / 2 to pi / 2
    // the turn is pi and the middle 2 pi, where a plain mean would give pi on the far side.
    const double m = s + angle_diff(s, t) / 2;
    double w[6] = {v[0] + v[2] * std::cos(s), v[1] + v[2] * std::sin(s), v[0] + v[2] * std::cos(m),
                   v[1] + v[2] * std::sin(m), v[0] + v[2] * std::cos(t), v[1] + v[2] * std::sin(t)};
    if (chords) {
      for (int i = 0; i < 3; ++i) pt(w[2 * i], w[2 * i + 1]);
    }
    return arrows(12, q.i16(8), w, 6);
  }
};

bool Engine::pick_record_hit(uint8_t* dbcb, const PickRegion& r, const uint8_t* data, int32_t len,
                             int32_t& innermost, int depth) {
  if (!pick_region_ok(r) || len < 8) return false;
  const Rec q{data, len};
  int kind = q.i16(0);
  if (kind < 0) {
    if (!pick_.negative_kinds) return false;
    kind = -kind;
  }
  // Members of blocks are stored with 50 added to their kind: 57 is a text of kind 7 within a
  // block. The sign is removed first, so -52 becomes a member line when negative kinds are
  // allowed.
  const bool member = kind > 50;
  if (member) kind -= 50;
  RecordPick pick{*this, dbcb, r, q, data, len, kind, member, vo_trans_mode() == 2, innermost, depth};
  switch (kind) {
    case 1:
    case 9: return pick.point();
    case 2: return pick.line();
    case 3:
    case 12: return pick.arc();
    case 4: return pick.circle();
    case 5: return pick.disc();
    case 6:
    case 10: return pick.polyline();
    case 7:
    case 14: return pick.text();
    case 8:
    case 19: return pick.circled_text();
    case 11: return pick.dim_line();
    case 16: return pick.fill();
    case 17:
    case 18: return pick.curve();
    case 26: return pick.ellipse();
    case 27: return pick.bezier();
    case 25: return pick.insert();
    case 29: return pick.fill_area();
    case 30:
    case 31: return pick.centre_arc();
    default:
      return false;  // 13, 15, 20-24, 28 and kinds without a test
  }
}

// Answers the id of the first direct member hit, in stored order, or -1. `innermost` gets an id
// only when that member is itself a composite.
int32_t Engine::pick_composite_hit(uint8_t* dbcb, const PickRegion& r, int32_t set_id, int16_t layer,
                                   bool check_layers, int nesting, int32_t& innermost, int depth) {
  (void)layer;
  (void)nesting;
  if (depth > kMaxNesting) return -1;
  const int32_t id = id_conv(set_id, 1);
  if (id < 1 || id > prm_last_id()) return -1;
  Entry e{};
  prm_entry_get(id, e);
  // The directory entry must name a live block of kind 28, and the record read below must carry
  // the same kind.
  if (e.page == 0 || (e.deleted & 1) || e.len < kBlockHead || e.kind != 28) return -1;
  std::vector<uint8_t> block(e.len);
  int32_t p = e.page, o = e.off;
  area_read(p, o, e.len, block.data(), 3);
  if (qor::ld_i16(block.data()) != 28) return -1;
  std::vector<uint8_t> rec;
  // Member ids of 4 bytes follow the 40-byte head: a block of 52 bytes has three.
  for (int32_t at = kBlockHead; at + 4 <= int32_t(e.len); at += 4) {
    const int32_t mid = id_conv(qor::ld_i32(block.data() + at), 1);
    if (mid < 1 || mid > prm_last_id()) continue;
    Entry m{};
    prm_entry_get(mid, m);
    // Kinds 51 to 81 are the member forms of 1 to 31. An unusable member is skipped and the rest
    // of the block is still tested.
    if (m.page == 0 || (m.deleted & 1) || m.len < 8 || m.kind < 51 || m.kind > 81) continue;
    // Kind 75 is a nested insert, which checks its layer in insert(): one with own layers must not
    // be hidden by the layer it lies on itself.
    if (check_layers && m.kind != 75 && !laydisp_shown(m.layer)) continue;
    rec.resize(m.len);
    int32_t mp = m.page, mo = m.off;
    area_read(mp, mo, m.len, rec.data(), 3);
    int32_t inner = -1;
    if (!pick_record_hit(dbcb, r, rec.data(), m.len, inner, depth)) continue;
    if (inner >= 0 && innermost < 0) innermost = inner;
    return mid;
  }
  return -1;
}

}  // namespace dbeng
