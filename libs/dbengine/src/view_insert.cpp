// Drawing of inserts: the members of a block under a placement, one member
// found through nested inserts (command 1223), and a block placed by the
// command block (1220). Members are drawn on the insert's layer and in its
// pen unless the insert lets them keep their own; curves and texts are
// converted where a placement scales x and y differently.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine.h"
#include "pick.h"
#include "qcore/record.h"

namespace dbeng {

namespace {

// Expands an insert into drawing calls for the members of its block. insert_draw finds the block,
// pushes the placement and a dimension level, and hands each member number to insert_member_draw,
// which settles the layer, display state and attribute. A MemberDraw method for the member's kind
// then checks the record's length, places the coordinates, tests most shapes against the view and
// calls the vo_ routines. A nested insert leads back into insert_draw, so all levels share one
// placement stack, and each push and level begin has to be undone in reverse order before
// returning.
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kBlockHead = 40;  // header and extent of a block element
constexpr int32_t kInsertLen = 55;
constexpr int kChunk = 64;          // member numbers read at a time
constexpr int kMaxText = 80;

// These readers check no bounds; the record's length must have been tested for the offset first.
int16_t i16(const std::vector<uint8_t>& r, int32_t at) { return qor::ld_i16(r.data() + at); }
int32_t i32(const std::vector<uint8_t>& r, int32_t at) { return qor::ld_i32(r.data() + at); }
double f64(const std::vector<uint8_t>& r, int32_t at) { return qor::ld_f64(r.data() + at); }


// Both +pi/2 and -pi/2 count as vertical, but 3*pi/2 does not, because the angle is not reduced to
// one turn.
bool vertical(double direction) { return std::fabs(std::fabs(direction) - kPi / 2) <= kPlaceEps; }

}  // namespace

// The member numbers of a block element, read in chunks of up to 64 from
// byte 40 on; `take` answers false to stop.
template <typename Take>
static void block_members(Engine& e, const Engine::Entry& b, Take&& take) {
  int32_t p = b.page, o = b.off;
  Engine::area_skip(p, o, kBlockHead);
  // A block of 48 bytes gives (48 - 40) / 4 = 2 members. One shorter than its 40-byte head gives
  // zero or less, and the loop does not run.
  int32_t left = (int32_t(b.len) - kBlockHead) / 4;
  uint8_t buf[4 * kChunk];
  while (left > 0) {
    const int32_t n = left < kChunk ? left : kChunk;
    // The loop does not move p and o itself; the next chunk is read from where area_read leaves
    // them.
    e.area_read(p, o, 4 * n, buf, 3);
    for (int32_t k = 0; k < n; ++k)
      if (!take(qor::ld_i32(buf + 4 * k))) return;
    left -= n;
  }
}

// A block element (stored kind 28) by its external number.
static bool block_entry(Engine& e, int32_t number, Engine::Entry& b) {
  // The converted number is checked against the range of ids before the entry is fetched, since
  // the number comes from a record or a command block.
  const int32_t id = Engine::id_conv(number, 1);
  if (id < 1 || id > e.prm_last_id()) return false;
  e.prm_entry_get(id, b);
  return b.page != 0 && !(b.deleted & 1) && b.len >= 8 && b.kind == 28;
}

void Engine::insert_draw(int16_t layer, int16_t attr_id, uint8_t default_colour, bool own_layers,
                         int32_t block_number, double x, double y, double angle, double sx, double sy) {
  // Nesting ends where the placement stack does, so a block that inserts
  // itself (directly or through others) is drawn down to that depth only.
  if (trans_.count >= PlacementStack::kLevels) return;
  // Looked up before anything is pushed, so this return leaves the placement stack and dimension
  // levels as they were.
  Entry b{};
  if (!block_entry(*this, block_number, b)) return;
  const int16_t pen = atr_get_pnt(attr_id);
  vo_trans_push(x, y, angle, sx, sy);
  // A layer or pen of -1 is passed where the members keep their own.
  dim_level_begin(own_layers ? int16_t(-1) : layer, (default_colour & 1) ? int16_t(-1) : pen);
  block_members(*this, b, [&](int32_t number) {
    insert_member_draw(own_layers, default_colour, pen, layer, id_conv(number, 1));
    return true;
  });
  dim_level_end();
  vo_trans_pop();
}

// One member of an insert (external numbers), found directly in its block
// or, with a nested insert given, through every insert of the block down to
// that one; each level pushes its own placement. result 0: drawn.
static void one_member_draw(Engine& e, int32_t insert, int32_t nested, int32_t member, int16_t& result,
                            int depth) {
  // Ends the search at the depth of the placement stack, which also stops a chain of blocks that
  // insert one another. The result then stays as the caller set it.
  if (depth >= PlacementStack::kLevels) return;
  // A nested number of zero or less, or one equal to the insert itself, means the member is looked
  // for directly in this block.
  const bool through = nested > 0 && nested != insert;
  Engine::Entry ie{};
  std::vector<uint8_t> rec;
  if (!e.prm_live_read(Engine::id_conv(insert, 1), ie, 8, kInsertLen, rec)) return;
  // The remainder accepts both forms of the kind: 25 as well as 75, since 75 % 50 = 25. The length
  // check covers the last real, which ends at 47 + 8 = 55.
  if (std::abs(int(ie.kind)) % 50 != 25 || rec.size() < size_t(kInsertLen)) return;
  Engine::Entry b{};
  if (!block_entry(e, i32(rec, 11), b)) return;
  e.vo_trans_push(f64(rec, 15), f64(rec, 23), f64(rec, 31), f64(rec, 39), f64(rec, 47));
  e.dim_level_begin(-1, -1);
  const int16_t pen = e.atr_get_pnt(i16(rec, 6));
  block_members(e, b, [&](int32_t m) {
    if (through) {
      if (m == nested) {
        // The wanted insert is reached: passing 0 as its nested number makes the next level look
        // for the member itself.
        one_member_draw(e, nested, 0, member, result, depth + 1);
      } else {
        Engine::Entry me{};
        const int32_t mid = Engine::id_conv(m, 1);
        if (mid >= 1 && mid <= e.prm_last_id()) {
          e.prm_entry_get(mid, me);
          // Other live inserts of the block are searched with the same target, because the wanted
          // one may lie deeper.
          if (me.page != 0 && !(me.deleted & 1) && me.kind == 75)
            one_member_draw(e, m, nested, member, result, depth + 1);
        }
      }
    } else if (m == member) {
      e.insert_member_draw(i16(rec, 8) != 0, rec[10], pen, i16(rec, 2), Engine::id_conv(m, 1));
      // Set once the member is found, even if its layer's display state keeps it from showing.
      result = 0;
    }
    // The result is shared by reference through the recursion, so the first find stops the walk at
    // every level and later occurrences are not drawn.
    return result != 0;
  });
  e.dim_level_end();
  e.vo_trans_pop();
}

void Engine::insert_command(int16_t code, uint8_t* block) {
  uint8_t* a = block;
  if (code == 1220) {
    // the attribute's sign (the highlight) is the dispatcher's business
    insert_draw(qor::ld_i16(a + 286), int16_t(std::abs(int32_t(qor::ld_i16(a + 290)))), a[292], false,
                qor::ld_i32(a + 293), qor::ld_f64(a + 297), qor::ld_f64(a + 305), qor::ld_f64(a + 313),
                qor::ld_f64(a + 321), qor::ld_f64(a + 329));
  } else if (code == 1223) {
    // INSERT_ONE_MEMBER_DRAW.
    int16_t result = 1;
    // The result starts as 1 and is written back at 300, so the caller reads 1 when the insert,
    // the block or the member was not found.
    one_member_draw(*this, qor::ld_i32(a + 288), qor::ld_i32(a + 292), qor::ld_i32(a + 296), result, 0);
    qor::st_i16(a + 300, result);
  }
}

// One member of an insert drawn by its kind, placed by the placements
// pushed: its record, the layer it is drawn on, its attribute (in the
// insert's pen unless the insert lets members keep their own), and a member
// a kind or family of kinds.
struct Engine::MemberDraw {
  // The engine and the record are held by reference, so the record must outlive this object. The
  // array v is scratch space that reals() fills with up to nine values.
  Engine& e;
  const std::vector<uint8_t>& r;
  const int k;
  const int32_t id, ext;
  const int16_t L, pen;
  int16_t attr;
  const bool own_layers, own_pens, transformed;
  const int32_t len = int32_t(r.size());
  double v[9] = {};

  // The sum is made in 64 bits so that a large offset cannot overflow and pass the test.
  bool has(int32_t at, int32_t n) const { return int64_t(at) + n <= len; }
  void pt(double& x, double& y) const { e.vo_trans_point(x, y); }
  bool test(const PickShape& s) const { return e.vo_view_test(s); }
  // arrow heads count for the view as discs of their size about the ends
  bool arrows_in_view(int16_t arrow_attr, double x0, double y0, double x1, double y1) {
    int16_t kd[2], ps[2];
    double sz[2];
    e.atr_get_arrow(arrow_attr, kd, ps, sz);
    const double ends[2][2] = {{x0, y0}, {x1, y1}};
    for (int j = 0; j < 2; ++j) {
      // Kind 0 is an end without an arrow and adds nothing to the view test.
      if (kd[j] == 0) continue;
      double s = sz[j];
      // The size comes from the attribute and is scaled here, while the end points are expected
      // already placed.
      e.vo_trans_length(s);
      if (test(pick_shape(kShapeDisc, {ends[j][0], ends[j][1], s}))) return true;
    }
    return false;
  }
  // a signed length (a clothoid's radius or offset) placed with its sign
  void signed_length(double& x) const {
    // With x = -50 and a placement that doubles lengths, a goes from 50 to 100 and x becomes -100.
    double a = std::fabs(x);
    e.vo_trans_length(a);
    x = x < 0 ? -a : a;
  }
  void point_walk(int32_t from, int16_t arrow_attr) {
    double px = 0, py = 0;
    bool first = true;
    // Points are 16 bytes each; a remainder too short for a whole point is ignored.
    for (int32_t at = from; has(at, 16); at += 16) {
      double x = f64(r, at), y = f64(r, at + 8);
      pt(x, y);
      bool visible = true;
      if (!first) {
        visible = test(pick_shape(kShapeSegment, {px, py, x, y}));
        // A first segment outside the view still counts as visible when an arrow head at one of
        // its ends reaches into it. With from = 10 this is the point read at 26.
        if (!visible && arrow_attr >= 0 && at == from + 16) visible = arrows_in_view(arrow_attr, px, py, x, y);
      }
      // Points outside the view are sent too, marked invisible, because vo_poly_point needs them
      // to end one run and to start the next. The flag of the very first point has no effect
      // there.
      e.vo_poly_point(x, y, visible);
      first = false;
      px = x;
      py = y;
    }
  }
  TextStyle text_style(int16_t a, bool detail, int& base) {
    TextStyle s;
    double slant, spacing;
    base = 0;
    e.atr_get_symb_detail(a, s.pen, s.font, s.size, s.ratio, slant, base, spacing);
    s.italic = std::fabs(slant) > 1e-5;
    if (!detail) base = 0;
    // The insert's pen is put in here, after the attribute is read, which is why
    // insert_member_draw defines no replacement attribute for text kinds.
    if (!own_pens) s.pen = pen;
    return s;
  }
  bool reals(int32_t at, int n) {
    if (!has(at, 8 * n)) return false;
    for (int i = 0; i < n; ++i) v[i] = f64(r, at + 8 * i);
    return true;
  }

  void point_or_mark() {
    if (!reals(8, 2)) return;
    pt(v[0], v[1]);
    if (!test(pick_shape(kShapePoint, {v[0], v[1]}))) return;
    if (k == 1) e.vo_point(L, attr, v[0], v[1]);
    else e.vo_mark(L, attr, v[0], v[1], L >= 1000 && L <= 1999);
  }

  void line() {
    if (!reals(8, 4)) return;
    pt(v[0], v[1]);
    pt(v[2], v[3]);
    if (test(pick_shape(kShapeSegment, {v[0], v[1], v[2], v[3]}))) e.vo_line(L, attr, v[0], v[1], v[2], v[3]);
  }

  void arc() {
    if (!reals(8, 6)) return;
    const PlacedCurve c = e.place_arc3(v);
    // A placement that scales x and y differently can turn the arc into an ellipse (kind 26),
    // which goes out without a view test here.
    if (c.kind == 26) {
      e.vo_ellipse_data(L, attr, c.v, c.dir);
    } else if (test(pick_shape(kShapeArc3, {c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]}))) {
      e.vo_arc(L, attr, c.v);
    }
  }

  void circle() {
    if (!reals(8, 3)) return;
    const PlacedCurve c = e.place_circle(v[0], v[1], v[2]);
    if (c.kind == 26) e.vo_ellipse_data(L, attr, c.v, c.dir);
    else if (test(pick_shape(kShapeCircle, {c.v[0], c.v[1], c.v[2]}))) e.vo_circle(L, attr, c.v[0], c.v[1], c.v[2]);
  }

  void polyline() {
    if (!has(8, 2)) return;
    // In kind 10 the word at 8 is the arrow attribute. Kind 6 has its points from byte 10 as well,
    // but passes -1 and is ended without arrows.
    const int16_t arrow = k == 10 ? i16(r, 8) : int16_t(-1);
    e.vo_poly_start(L, attr, arrow);
    point_walk(10, arrow);
    e.vo_poly_end(k == 10);
  }

  void text() {
    if (!reals(8, 5) || !has(48, 2)) return;
    const int n = i16(r, 48);
    if (n < 1 || n > kMaxText || !has(50, n)) return;
    int base;
    TextStyle s = text_style(attr, k == 7, base);
    double p[4] = {v[0], v[1], v[2], v[3]};
    double direction = v[4];
    if (k == 7) {
      // Kind 7 has its points, direction, size and ratio converted together; kind 14 below has
      // each value placed on its own.
      if (transformed) e.place_text(base, direction, p, s.size, s.ratio);
    } else {
      pt(p[0], p[1]);
      pt(p[2], p[3]);
      e.vo_trans_length(s.size);
      e.vo_trans_angle(direction);
    }
    // For a vertical kind 7 text the width ratio enters the tested height: size 3 with ratio 0.8
    // gives 2.4. The direction must already be placed at this point.
    const double H = k == 7 && vertical(direction) ? s.size * s.ratio : s.size;
    if (!test(pick_shape(kShapeText, {p[0], p[1], p[2], p[3], H}))) return;
    uint8_t text[256];
    text[0] = uint8_t(n);
    std::memcpy(text + 1, r.data() + 50, size_t(n));
    // Only the text handed on is lengthened; the base points, and so the view test above, are
    // those of the record.
    if (k == 7) e.vo_long_text(ext, text);
    const double sv[5] = {p[0], p[1], p[2], p[3], direction};
    e.vo_text(L, s, text, sv, k == 14);
  }

  void circled_text() {
    if (!reals(8, 3) || !has(32, 2)) return;
    const int n = i16(r, 32);
    if (n < 1 || n > kMaxText || !has(34, n)) return;
    int base;
    TextStyle s = text_style(attr, false, base);
    pt(v[0], v[1]);
    e.vo_trans_length(s.size);
    e.vo_trans_angle(v[2]);
    // The size is the diameter, so a size of 4 is tested as a disc of radius 2.
    if (!test(pick_shape(kShapeDisc, {v[0], v[1], s.size / 2}))) return;
    uint8_t text[256];
    text[0] = uint8_t(n);
    std::memcpy(text + 1, r.data() + 34, size_t(n));
    e.vo_ctext(L, s, text, v[0], v[1], v[2], L >= 1000 && L <= 1999);
  }

  void dim_line() {
    if (!has(8, 2) || !reals(10, 4)) return;
    const int16_t arrow = i16(r, 8);
    pt(v[0], v[1]);
    pt(v[2], v[3]);
    const bool in_view =
        test(pick_shape(kShapeSegment, {v[0], v[1], v[2], v[3]})) || arrows_in_view(arrow, v[0], v[1], v[2], v[3]);
    // The capture is asked only for a dimension in view, and one that it takes is not drawn here.
    if (in_view && !e.dim_line_capture(id)) e.vo_dim_line(L, attr, arrow, v);
  }

  void dim_angle() {
    if (!has(8, 2) || !reals(10, 6)) return;
    const int16_t arrow = i16(r, 8);
    // In placement mode 2 the stored points are left unplaced and drawn under view mode 1. The
    // mode must go back to 0 afterwards, or the members that follow would be drawn in it.
    if (e.vo_trans_mode() == 2) {
      if (e.dim_line_capture(id)) return;
      e.vo_view_mode_set(1);
      e.vo_dim_angle(L, attr, arrow, v);
      e.vo_view_mode_set(0);
      return;
    }
    for (int i = 0; i < 3; ++i) pt(v[2 * i], v[2 * i + 1]);
    const bool in_view = test(pick_shape(kShapeArc3, {v[0], v[1], v[2], v[3], v[4], v[5]})) ||
                         arrows_in_view(arrow, v[0], v[1], v[4], v[5]);
    if (in_view && !e.dim_line_capture(id)) e.vo_dim_angle(L, attr, arrow, v);
  }

  void fill() {
    // a fill: its outline disc spread over the placed boundary records
    if (!e.vo_paint_dsp_get() || !has(10, 50) || i16(r, 10) != 4) return;
    // In the insert's pen, the face is replaced by one with that pen and the same pattern.
    int16_t face = i16(r, 8);
    if (!own_pens) {
      int16_t fpen, pattern;
      e.atr_get_face(face, fpen, pattern);
      face = e.atr_face_def(pen, pattern);
    }
    // The limits start inverted so that the first point spread sets all four of them.
    double lo[2] = {1e8, 1e8}, hi[2] = {-1e8, -1e8};
    auto spread = [&](double x, double y) {
      lo[0] = std::fmin(lo[0], x);
      lo[1] = std::fmin(lo[1], y);
      hi[0] = std::fmax(hi[0], x);
      hi[1] = std::fmax(hi[1], y);
    };
    std::vector<std::vector<uint8_t>> parts;
    // The head fills bytes 10 to 59 and the boundary records of 50 bytes follow. Each is copied
    // before it is placed, because the member's record is const.
    for (int32_t at = 60; has(at, 50); at += 50) {
      std::vector<uint8_t> q(r.begin() + at, r.begin() + at + 50);
      const int16_t pk = qor::ld_i16(q.data());
      // The number of points to place depends on the record's kind; a kind not listed has none and
      // its record passes unchanged.
      const int npts = pk == 2 ? 2 : pk == 3 ? 3 : pk == 4 || pk == 6 ? 1 : 0;
      for (int i = 0; i < npts; ++i) {
        double x = qor::ld_f64(q.data() + 2 + 16 * i), y = qor::ld_f64(q.data() + 10 + 16 * i);
        pt(x, y);
        qor::st_f64(q.data() + 2 + 16 * i, x);
        qor::st_f64(q.data() + 10 + 16 * i, y);
        spread(x, y);
      }
      // A circle has one point and its radius at 18. The centre alone would give too small an
      // extent, so its four outermost points are spread as well.
      if (pk == 4) {
        double rad = qor::ld_f64(q.data() + 18);
        e.vo_trans_length(rad);
        qor::st_f64(q.data() + 18, rad);
        const double cx = qor::ld_f64(q.data() + 2), cy = qor::ld_f64(q.data() + 10);
        spread(cx - rad, cy);
        spread(cx + rad, cy);
        spread(cx, cy - rad);
        spread(cx, cy + rad);
      }
      parts.push_back(std::move(q));
    }
    uint8_t head[50];
    std::memcpy(head, r.data() + 10, 50);
    const double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;
    // Half the diagonal makes the disc cover the whole box: an extent of 0 to 6 by 0 to 8 gives
    // centre (3, 4) and radius 5.
    const double rad = std::hypot(hi[0] - lo[0], hi[1] - lo[1]) / 2;
    qor::st_f64(head + 2, cx);
    qor::st_f64(head + 10, cy);
    qor::st_f64(head + 18, rad);
    if (!test(pick_shape(kShapeDisc, {cx, cy, rad}))) return;
    // The coordinates are already placed, and base 0, 0 leaves the pattern's origins as stored.
    if (!e.vo_fill_rgn_start(ext, L, attr, face, 0, 0, head)) return;
    e.vo_fill_shape_start();
    for (const auto& q : parts) e.vo_fill_shape_part(q.data());
    e.vo_fill_shape_end(false);
    e.vo_fill_rgn_end();
  }

  void contour() {
    e.vo_conta_start(L, attr);
    // A vertex takes 32 bytes: three doubles, then two floats that are widened. The point, the
    // angle and the two lengths are each placed by their own rule.
    for (int32_t at = 8; has(at, 32); at += 32) {
      double c[5] = {f64(r, at), f64(r, at + 8), f64(r, at + 16), double(qor::ld_f32(r.data() + at + 24)),
                     double(qor::ld_f32(r.data() + at + 28))};
      pt(c[0], c[1]);
      e.vo_trans_angle(c[2]);
      e.vo_trans_length(c[3]);
      e.vo_trans_length(c[4]);
      e.vo_conta_point(c);
    }
    e.vo_conta_end();
  }

  void clothoid() {
    if (!reals(8, 9)) return;
    // These five values may be negative, and placing them as plain lengths would lose the sign.
    for (int i : {0, 3, 4, 7, 8}) signed_length(v[i]);
    pt(v[1], v[2]);
    pt(v[5], v[6]);
    e.vo_clothoid(L, attr, v);
  }

  void symbol() {
    if (!has(8, 2) || !reals(10, 3)) return;
    int base;
    TextStyle s = text_style(attr, false, base);
    // vo_usymbol reads the pen from the attribute and not from a text style, so the insert's pen
    // needs an attribute of its own, with the font and size kept.
    if (!own_pens) attr = e.atr_symb_def(pen, s.font, s.size, 1.0, 0, 0, 0);
    pt(v[0], v[1]);
    e.vo_trans_angle(v[2]);
    if (test(pick_shape(kShapeDisc, {v[0], v[1], s.size * 0.75}))) e.vo_usymbol(L, attr, i16(r, 8), v[0], v[1], v[2]);
  }

  void insert() {
    if (len < kInsertLen) return;
    // A nested insert keeps its members' layers only if this level does too; otherwise everything
    // below is drawn on L.
    e.insert_draw(L, attr, r[10], own_layers && i16(r, 8) != 0, i32(r, 11), f64(r, 15), f64(r, 23), f64(r, 31),
                f64(r, 39), f64(r, 47));
  }

  void ellipse() {
    if (!reals(8, 7) || !has(64, 1)) return;
    e.vo_ellipse_data(L, attr, v, r[64]);
  }

  void bezier() {
    // the 9-byte head, a first segment of four points, then three points a
    // segment continuing from the last
    if (!has(17, 64)) return;
    double b[8];
    for (int i = 0; i < 8; ++i) b[i] = f64(r, 17 + 8 * i);
    for (int i = 0; i < 4; ++i) pt(b[2 * i], b[2 * i + 1]);
    e.vo_bezier(L, attr, b);
    for (int32_t at = 81; has(at, 48); at += 48) {
      // The last point of the previous segment is already placed, so the placing loop starts at 1;
      // placing it again would move it twice.
      b[0] = b[6];
      b[1] = b[7];
      for (int i = 0; i < 6; ++i) b[2 + i] = f64(r, at + 8 * i);
      for (int i = 1; i < 4; ++i) pt(b[2 * i], b[2 * i + 1]);
      e.vo_bezier(L, attr, b);
    }
  }

  void fill_area() {
    // a fill of the second form: its boundary block as the border, the
    // holes after the outline head, then the outlines of the positive ones
    if (!e.vo_paint_dsp_get() || !has(8, 22)) return;
    const int32_t border = i32(r, 26);
    // Zero means no border, and INT32_MIN is refused because it has no positive counterpart.
    if (border == 0 || border == INT32_MIN || !has(30, 50) || i16(r, 30) != 4) return;
    double cx = f64(r, 32), cy = f64(r, 40), rad = f64(r, 48);
    e.place_disc(cx, cy, rad);
    if (!test(pick_shape(kShapeDisc, {cx, cy, rad}))) return;
    if (!e.vo_fill_rgn_start(ext, L, attr, i16(r, 8), f64(r, 10), f64(r, 18), r.data() + 30)) return;
    std::vector<int32_t> holes;
    for (int32_t at = 80; has(at, 4); at += 4) holes.push_back(i32(r, at));
    auto magnitude = [](int32_t n) { return n == INT32_MIN ? INT32_MAX : std::abs(n); };
    // The sign of a number says whether its outline is drawn, so the fill uses the magnitude. With
    // border 120 and hole -7 both shape the region, but only 120 is outlined. The outlines come
    // after the region is closed.
    e.fill_boundary_draw(ext, L, attr, magnitude(border), false);
    for (int32_t h : holes) e.fill_hole_draw(ext, L, attr, magnitude(h), false);
    e.vo_fill_rgn_end();
    if (border > 0) e.fill_boundary_draw(ext, L, attr, border, true);
    for (int32_t h : holes)
      if (h > 0) e.fill_hole_draw(ext, L, attr, h, true);
  }

  void centre_arc() {
    if (!reals(8, 5) || !has(48, 1)) return;
    const PlacedCurve c = e.place_centre_arc(v[0], v[1], v[2], v[3], v[4], r[48]);
    if (c.kind == 26) {
      e.vo_ellipse_data(L, attr, c.v, c.dir);
      return;
    }
    PickShape s = pick_shape(kShapeCentreArc, {c.v[0], c.v[1], c.v[2], c.v[3], c.v[4]});
    s.dir = c.dir;
    if (test(s)) e.vo_arc2(L, attr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.dir & 1);
  }

  void dim_arc() {
    if (!has(8, 2) || !reals(10, 5) || !has(50, 1)) return;
    const int16_t arrow = i16(r, 8);
    const uint8_t dir = r[50];
    const PickShape s = e.vo_trans_centre_arc(v, dir);
    // the arc runs counter-clockwise from a0 to a1; its first arrow end
    // is the end-angle point when the direction byte is clear
    double a0 = v[3], a1 = v[4];
    const bool swapped = !(dir & 1);
    // With 0 and pi/2 stored and bit 0 clear, a0 becomes pi/2 and a1 becomes 0: the arc covers
    // three quarters of a turn and its first arrow sits at pi/2, the point x1, y1. The ends are
    // exchanged here already, so vo_dim_arc is told false.
    if (swapped) std::swap(a0, a1);
    const double x0 = v[0] + v[2] * std::cos(v[3]), y0 = v[1] + v[2] * std::sin(v[3]);
    const double x1 = v[0] + v[2] * std::cos(v[4]), y1 = v[1] + v[2] * std::sin(v[4]);
    const bool in_view =
        test(s) || (swapped ? arrows_in_view(arrow, x1, y1, x0, y0) : arrows_in_view(arrow, x0, y0, x1, y1));
    if (in_view && !e.dim_line_capture(id)) e.vo_dim_arc(L, attr, arrow, v[0], v[1], v[2], a0, a1, false);
  }
};

void Engine::insert_member_draw(bool own_layers, uint8_t default_colour, int16_t pen, int16_t layer, int32_t id) {
  if (id < 1 || id > prm_last_id()) return;
  Entry m{};
  prm_entry_get(id, m);
  const int cached = m.kind;
  std::vector<uint8_t> r;
  // dimensions listed in a block go to the dimension capture
  if (std::abs(cached) % 50 == 13) {
    if (!prm_live_read(id, m, 8, 60, r)) return;
    // Padded with zeros to 60 bytes so that the group test gets a record of full length.
    r.resize(60, 0);
    if (dim_group_is(r.data())) dim_group_capture(id);
  }
  // Kinds 51 to 81 are drawn, as k = 1 to 31; a line of kind 52 becomes k = 2.
  if (cached < 51 || cached > 81) return;
  const int k = cached - 50;
  if (!prm_live_read(id, m, 8, -1, r)) return;
  const int32_t len = int32_t(r.size());
  auto has = [&](int32_t at, int32_t n) { return int64_t(at) + n <= len; };
  const int32_t ext = id_conv(id, 0);

  // the layer drawn on and the member's display state
  int16_t L = layer;
  bool dim = false;
  if (own_layers) {
    L = m.layer;
    int16_t state;
    // On layer 32765 both the display state and the layer drawn on come from the four-byte value
    // in extended item -1. The buffer starts as zeros for the case that the item gives nothing.
    if (L == 32765) {
      uint8_t v4[4] = {};
      pex_get(ext, -1, v4, 4);
      const int32_t v = qor::ld_i32(v4);
      state = laydisp_record_state(v);
      L = layer_group_colour(v);
    } else {
      state = laydisp_ordinary_state(L);
    }
    // an insert whose members keep their own layers is drawn whatever its
    // layer's state: its members decide
    const bool members_decide = k == 25 && has(10, 2) && i16(r, 8) != 0;
    if (state == 0 && !members_decide) return;
    dim = state == 2 && !members_decide;
  }
  // The mark stays set until the end of this method, so a return added between here and the unmark
  // would leave it on for later members.
  if (dim) colour_mark();

  const bool own_pens = default_colour & 1;
  int16_t attr = i16(r, 6);
  // Members are drawn through attribute numbers, so the insert's pen is brought in by an attribute
  // that matches the member's own in all but the pen. Texts, symbols and fills (7, 8, 14, 19 and
  // 16) take the pen inside MemberDraw instead.
  if (!own_pens) {
    switch (k) {
      case 1: case 25: attr = atr_pnt_def(pen); break;
      case 2: case 3: case 4: case 6: case 10: case 11: case 12: case 17: case 18: case 26: case 27: {
        int16_t lpen, type, name_no;
        int n;
        float segs[10] = {};
        atr_get_line(attr, lpen, type, n, segs, name_no);
        attr = atr_line_def(pen, type, n, segs, 0);
        break;
      }
      case 9: {
        int16_t mpen, mark;
        double size;
        atr_get_mark(attr, mpen, mark, size);
        attr = atr_mark_def(pen, mark, size);
        break;
      }
      default: break;
    }
  }

  // The values follow the order in which MemberDraw declares its fields; a field added or moved
  // there must be matched here.
  MemberDraw draw{*this, r, k, id, ext, L, pen, attr, own_layers, own_pens, vo_trans_mode() > 0};
  switch (k) {
    case 1:
    case 9: draw.point_or_mark(); break;
    case 2: draw.line(); break;
    case 3: draw.arc(); break;
    case 4: draw.circle(); break;
    case 6:
    case 10: draw.polyline(); break;
    case 7:
    case 14: draw.text(); break;
    case 8: draw.circled_text(); break;
    case 11: draw.dim_line(); break;
    case 12: draw.dim_angle(); break;
    case 16: draw.fill(); break;
    case 17: draw.contour(); break;
    case 18: draw.clothoid(); break;
    case 19: draw.symbol(); break;
    case 25: draw.insert(); break;
    case 26: draw.ellipse(); break;
    case 27: draw.bezier(); break;
    case 29: draw.fill_area(); break;
    case 30: draw.centre_arc(); break;
    case 31: draw.dim_arc(); break;
    default: break;  // 5, 13, 15, 20-24, 28 draw nothing here
  }

  if (dim) colour_unmark();
}

}  // namespace dbeng
