// Element drawing and erasing: one stored element drawn in the open view or
// erased from it (drawn in the background colour) after every change the
// database side makes, the per-kind drawing with its test against the
// view, the display states of elements (hidden, shown, dimmed, highlighted),
// the directory entry's cached kind and layer, the pick-list notice, and
// command 1011 (one element drawn).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine.h"
#include "pick.h"
#include "qcore/text.h"

namespace dbeng {

namespace {

constexpr int16_t kLayerGroup = 32765;   // the layer comes from item -1
constexpr int16_t kLayerDimmed = 32767;  // always dimmed
constexpr int32_t kItemGroup = -1, kItemHilite = -7;
constexpr int kTextMax = 80;             // characters a stored text holds
constexpr int32_t kBlockHead = 40;       // header and extent of a block element
constexpr int kGroupRecord = 60;         // a dimension group's record
constexpr double kPi = 3.14159265358979323846;

using Rec = StoredRec;


bool extended_layer(int16_t layer) { return layer >= 1000 && layer <= 1999; }

}  // namespace

// One element as the per-kind drawing takes it.
struct Engine::ElementDraw {
  int32_t id = 0;
  const uint8_t* rec = nullptr;  // header and body
  int32_t len = 0;
  int32_t page = 0, off = 0;     // where the element is stored
  int state = 1;                 // 0 hidden, 1 shown, 2 dimmed
  bool erasing = false;
  bool highlight = false;
  int32_t group = 0;             // the value of item -1 (layer 32765)
};

// ------------------------------------------------------------ view tests

namespace {

// The view rectangle as a window region (corner lower left, sizes not
// negative whichever way the window matrix turns the axes).
PickRegion view_region(const VoViewRect& v) {
  PickRegion r{};
  r.mode = kPickWindow;
  r.x0 = v.width < 0 ? v.x + v.width : v.x;
  r.y0 = v.height < 0 ? v.y + v.height : v.y;
  r.r = std::fabs(v.width);
  r.h = std::fabs(v.height);
  r.angle = 0;
  return r;
}

}  // namespace

bool Engine::vo_view_test(const PickShape& s) const {
  if (!redraw_.clip) return true;
  return pick_shape_hit(view_region(vo_.rect), s);
}

bool Engine::vo_view_rect_test(const double rect[4]) const {
  if (!redraw_.clip) return true;
  return pick_rect_hit(rect, view_region(vo_.rect));
}

// ------------------------------------------------------------ display states

namespace {

int hidden_state(bool dimmed) { return dimmed ? 2 : 0; }

}  // namespace

// ------------------------------------------------------------ VO_PRM_PUSH

// An element without data: not in the view, no kind or layer.
void Engine::entry_no_data(int32_t id, Entry& e) {
  if (!(e.deleted & 1)) {
    e.kind = 0;
    e.layer = 0;
    e.b15 = 0;
  }
  e.written = 1;
  prm_entry_put(id, e);
  if (!cfg_.db_only && pick_list_.valid()) {
    pick_list_.set(id, false);
    pick_list_.note();
  }
}

// The view-field word of the element's head `rec` is cleared in the
// drawing where the kind keeps none (the newer product's system).
void Engine::view_field_clear(const Entry& e, uint8_t* rec, int16_t kind, int16_t vf) {
  if (varnok_ || vf == 0 || keeps_view_field(kind)) return;
  qor::st_i16(rec + 4, 0);
  int32_t p = e.page, o = e.off;
  area_write(p, o, 8, rec, 3);
}

// Without a view only the element's head is read (this runs for every
// element appended); the entry held (the element appended last) is
// changed where it is held.
void Engine::entry_head_note(int32_t id) {
  Entry* const held = held_entry(id);
  Entry local{};
  if (!held) prm_entry_read(id, local);
  Entry& e = held ? *held : local;
  if (e.page == 0) return;
  if (e.len < 8) return entry_no_data(id, e);
  uint8_t head[8];
  int32_t p = e.page, o = e.off;
  area_read(p, o, 8, head, 3);
  const int16_t kind = qor::ld_i16(head), vf = qor::ld_i16(head + 4);
  view_field_clear(e, head, kind, vf);
  entry_kind_note(e, kind, qor::ld_i16(head + 2), vf);
  if (!held) prm_entry_put(id, e);
}

void Engine::vo_prm_push(uint8_t* dbcb, int32_t id, bool draw) {
  if (id <= 0 || id > dir_.count || id % 128 == 0) return;
  // The whole element only when there is a view to draw it in.
  if (cfg_.db_only || !vo_.open) {
    if (!entry_head_note_held(id)) entry_head_note(id);
    return;
  }
  Entry e{};
  prm_entry_get(id, e);
  if (e.page == 0) return;
  if (e.len < 8) return entry_no_data(id, e);
  const bool deleted = e.deleted & 1;
  std::vector<uint8_t> whole(e.len);
  uint8_t* const rec = whole.data();
  {
    int32_t p = e.page, o = e.off;
    area_read(p, o, int32_t(e.len), rec, 3);
  }
  const int16_t kind = qor::ld_i16(rec), layer = qor::ld_i16(rec + 2);
  const int16_t vf = qor::ld_i16(rec + 4);
  view_field_clear(e, rec, kind, vf);

  ElementDraw d;
  d.id = id;
  d.rec = rec;
  d.len = e.len;
  d.page = e.page;
  d.off = e.off;
  // display state
  const bool dimmed = colour_.hidden_flag;
  if (layer < 0 || kind < 0) {
    d.state = hidden_state(dimmed);
  } else if (layer == kLayerDimmed) {
    d.state = 2;
  } else if (layer == kLayerGroup) {
    uint8_t item[4] = {};
    if (pex_get(id_conv(id, 2), kItemGroup, item, 4) == 4) d.group = qor::ld_i32(item);
    d.state = laydisp_record_state(d.group);
  } else if (layer >= 1000) {
    d.state = laydisp_element_state(1, id, layer);
  } else {
    d.state = laydisp_shown(layer) ? 1 : hidden_state(dimmed);
  }
  // a deleted or hidden element, or one pushed to be erased, is erased
  const bool shown = !deleted && draw && d.state != 0;
  d.erasing = !shown;
  if (shown && vo_.hilite != 0 && pex_get(id_conv(id, 2), kItemHilite, nullptr, 0) == 4) d.highlight = true;
  const int16_t forced = colour_.forced;
  if (d.erasing) colour_forced(905);
  else if (d.state == 2 || d.highlight) colour_mark();
  const bool in_view = element_draw(dbcb, d);
  if (d.erasing) colour_forced(906);
  else colour_forced_set(forced);

  entry_kind_note(e, kind, layer, vf);
  prm_entry_put(id, e);

  if (in_view) {
    pick_list_.set(id, shown);
    pick_list_.note();
  }
}

// ------------------------------------------------------------ per kind

int16_t Engine::layer_group_colour(int32_t record) const {
  const int32_t r = cols_per_row_ > 0 ? cols_per_row_ : 10;
  return int16_t(((int64_t(record) - 1) % r + r) % r + 1);
}

// One stored element drawn by its kind: its record, its layer, the layer
// its colour comes from and its attribute, and a member a kind or family of
// kinds, true when the element lies in the view.
struct Engine::KindDraw {
  Engine& e;
  const ElementDraw& d;
  const Rec q;
  const int kind;
  const int16_t layer, attr, cl;
  double v[13] = {};

  bool test(const PickShape& s) const { return e.vo_view_test(s); }
  // The box around an arrow end (the arrow's size either way) in view.
  bool arrow_box(int16_t arrow_attr, int end, double x, double y) {
    int16_t k[2], p[2];
    double s[2];
    e.atr_get_arrow(arrow_attr, k, p, s);
    if (k[end] == 0) return false;
    const double h = std::fabs(s[end]);
    const double box[4] = {x - h, y - h, 2 * h, 2 * h};
    return e.vo_view_rect_test(box);
  }
  // Curves are tested with their stored data from where they are stored.
  bool curve_test(int k, int32_t skip) {
    if (!e.redraw_.clip) return true;
    int32_t p = d.page, o = d.off;
    e.area_skip(p, o, skip);
    return e.pick_ext_element_hit(view_region(e.vo_.rect), k, p, o, d.len - skip);
  }
  // A stored text (length word at `at`, the characters after it) as a
  // length-prefixed string; a length outside 1..80 or past the element's
  // data marks the element damaged: reported, not drawn, kept.
  bool text_of(int32_t at, uint8_t out[256]) {
    const int n = q.has(at, 2) ? q.i16(at) : 0;
    if (n < 1 || n > kTextMax || !q.has(at + 2, n)) {
      e.db_error_set(1);
      return false;
    }
    out[0] = uint8_t(n);
    std::memcpy(out + 1, d.rec + at + 2, size_t(n));
    return true;
  }

  bool point() {
    if (!q.reals(8, 2, v)) return false;
    const bool in = test(pick_shape(kShapePoint, {v[0], v[1]}));
    if (in) e.vo_point(cl, attr, v[0], v[1]);
    return in;
  }

  bool line() {
    if (!q.reals(8, 4, v)) return false;
    const bool in = test(pick_shape(kShapeSegment, {v[0], v[1], v[2], v[3]}));
    if (in) e.vo_line(cl, attr, v[0], v[1], v[2], v[3]);
    return in;
  }

  bool arc() {
    if (!q.reals(8, 6, v)) return false;
    const bool in = test(pick_shape(kShapeArc3, {v[0], v[1], v[2], v[3], v[4], v[5]}));
    if (in) e.vo_arc(cl, attr, v);
    return in;
  }

  bool circle() {
    if (!q.reals(8, 3, v)) return false;
    const bool in = test(pick_shape(kShapeCircle, {v[0], v[1], v[2]}));
    if (in) e.vo_circle(cl, attr, v[0], v[1], v[2]);
    return in;
  }

  bool polyline() {
    // polyline (style word) or leader (arrow attribute), then the points
    if (!q.reals(10, 2, v)) return false;
    const bool leader = kind == 10;
    const int16_t arrows = q.i16(8);
    e.vo_poly_start(cl, attr, leader ? arrows : int16_t(-1));
    e.vo_poly_point(v[0], v[1], false);
    bool any = false, first = true;
    for (int32_t at = 26; q.has(at, 16); at += 16) {
      const double x = q.f(at), y = q.f(at + 8);
      bool vis = test(pick_shape(kShapeSegment, {v[0], v[1], x, y}));
      if (!vis && first && leader) vis = arrow_box(arrows, 0, v[0], v[1]);
      any = any || vis;
      e.vo_poly_point(x, y, vis);
      v[0] = x;
      v[1] = y;
      first = false;
    }
    e.vo_poly_end(leader);
    return any;
  }

  bool text() {
    if (!q.reals(8, 5, v)) return false;
    uint8_t t[256];
    if (!text_of(48, t)) return false;
    int16_t pen, font;
    double size, ratio, slant, spacing;
    int base;
    e.atr_get_symb_detail(attr, pen, font, size, ratio, slant, base, spacing);
    double h = size;
    if (std::fabs(v[4] - kPi / 2) <= kPickEps) h *= ratio;
    const bool in = test(pick_shape(kShapeText, {v[0], v[1], v[2], v[3], h}));
    if (!in) return false;
    // A text of 79 or 80 characters may go on in item -3.
    e.vo_long_text(e.id_conv(d.id, 2), t);
    e.vo_string(cl, attr, t, v, kind == 14);
    return true;
  }

  bool circled_text() {
    if (!q.reals(8, 3, v)) return false;
    uint8_t t[256];
    if (!text_of(32, t)) return false;
    int16_t pen, font;
    double size, ratio, slant, spacing;
    int base;
    e.atr_get_symb_detail(attr, pen, font, size, ratio, slant, base, spacing);
    const bool in = test(pick_shape(kShapeDisc, {v[0], v[1], size / 2}));
    if (in) e.vo_cstring(cl, attr, t, v[0], v[1], v[2], extended_layer(layer));
    return in;
  }

  bool mark() {
    if (!q.reals(8, 2, v)) return false;
    const bool in = test(pick_shape(kShapePoint, {v[0], v[1]}));
    if (in) e.vo_mark(cl, attr, v[0], v[1], extended_layer(layer));
    return in;
  }

  bool dim_line() {
    if (!q.reals(10, 4, v)) return false;
    const int16_t arrows = q.i16(8);
    const bool in = test(pick_shape(kShapeSegment, {v[0], v[1], v[2], v[3]})) || arrow_box(arrows, 0, v[0], v[1]) ||
                    arrow_box(arrows, 1, v[2], v[3]);
    if (in && !e.dim_line_capture(d.id)) e.vo_dim_line(cl, attr, arrows, v);
    return in;
  }

  bool dim_angle() {
    if (!q.reals(10, 6, v)) return false;
    const int16_t arrows = q.i16(8);
    const bool in = test(pick_shape(kShapeArc3, {v[0], v[1], v[2], v[3], v[4], v[5]})) ||
                    arrow_box(arrows, 0, v[0], v[1]) || arrow_box(arrows, 1, v[4], v[5]);
    if (in && !e.dim_line_capture(d.id)) e.vo_dim_angle(cl, attr, arrows, v);
    return in;
  }

  bool fill() {
    // fills only while the paint display is on; the outline header must
    // be the bounding circle
    if (!e.vo_.paint_dsp || !q.has(10, 50) || q.i16(10) != 4) return false;
    const uint8_t* head = d.rec + 10;
    if (!q.reals(12, 3, v)) return false;
    const bool in = test(pick_shape(kShapeDisc, {v[0], v[1], v[2]}));
    if (in && e.vo_fill_rgn_start(e.id_conv(d.id, 2), cl, attr, q.i16(8), 0, 0, head)) {
      e.vo_fill_shape_start();
      for (int32_t at = 60; q.has(at, 50); at += 50) e.vo_fill_shape_part(d.rec + at);
      e.vo_fill_shape_end(false);
      e.vo_fill_rgn_end();
    }
    return in;
  }

  bool contour() {
    if (!q.has(8, 32)) return false;
    const bool in = curve_test(17, 8);
    if (!in) return false;
    e.vo_conta_start(cl, attr);
    for (int32_t at = 8; q.has(at, 32); at += 32) {
      const double w[5] = {q.f(at), q.f(at + 8), q.f(at + 16), double(qor::ld_f32(d.rec + at + 24)),
                           double(qor::ld_f32(d.rec + at + 28))};
      e.vo_conta_point(w);
    }
    e.vo_conta_end();
    return true;
  }

  bool clothoid() {
    if (!q.reals(8, 9, v)) return false;
    const bool in = curve_test(18, 8);
    if (in) e.vo_clothoid(cl, attr, v);
    return in;
  }

  bool symbol() {
    if (!q.reals(10, 3, v)) return false;
    int16_t pen, font;
    double size, ratio, slant, spacing;
    int base;
    e.atr_get_symb_detail(attr, pen, font, size, ratio, slant, base, spacing);
    const bool in = test(pick_shape(kShapeDisc, {v[0], v[1], size / 2}));
    if (in) e.vo_usymbol(cl, attr, q.i16(8), v[0], v[1], v[2]);
    return in;
  }

  bool raster() {
    // a raster element keeps the raster-layer table, which draws it
    e.raster_element(d.id, d.rec, d.len);
    return true;
  }

  bool insert() {
    if (!q.has(8, 47)) return false;
    const int16_t insert_kind = d.highlight ? int16_t(0) : q.i16(8);
    if (insert_kind == 0 && d.state == 0) return false;
    const uint8_t default_colour = d.rec[10];
    const int32_t block = q.i32(11);
    q.reals(15, 5, v);
    // the extent of the block it refers to, placed by the insert
    const int32_t bid = e.id_conv(block, 1);
    if (bid < 1 || bid > e.prm_last_id()) return false;
    Entry b{};
    e.prm_entry_get(bid, b);
    if (b.page == 0 || (b.deleted & 1) || b.len < kBlockHead) return false;
    uint8_t head[kBlockHead];
    int32_t p = b.page, o = b.off;
    e.area_read(p, o, kBlockHead, head, 3);
    if (qor::ld_i16(head) != 28) return false;
    const double extent[4] = {qor::ld_f64(head + 8), qor::ld_f64(head + 16), qor::ld_f64(head + 24),
                              qor::ld_f64(head + 32)};
    e.vo_trans_push(v[0], v[1], v[2], v[3], v[4]);
    const bool in = e.vo_view_rect_test(extent);
    e.vo_trans_pop();
    if (!in) return false;
    const int16_t forced = e.colour_.forced;
    if (insert_kind == 0 && d.state == 2 && !d.erasing) e.colour_mark();
    e.insert_draw(layer, attr, default_colour, insert_kind != 0, block, v[0], v[1], v[2], v[3], v[4]);
    if (!d.erasing) e.colour_forced_set(forced);
    return true;
  }

  bool ellipse() {
    if (!q.reals(8, 7, v) || !q.has(64, 1)) return false;
    const bool in = curve_test(26, 8);
    if (in) {
      if (!(d.rec[64] & 1)) std::swap(v[5], v[6]);
      e.vo_ellipse(cl, attr, v);
    }
    return in;
  }

  bool bezier() {
    if (!q.has(8, 9 + 64)) return false;
    const bool in = curve_test(27, 17);
    if (!in) return false;
    double p[8];
    q.reals(17, 8, p);
    e.vo_bezier(cl, attr, p);
    for (int32_t at = 81; q.has(at, 48); at += 48) {
      p[0] = p[6];
      p[1] = p[7];
      q.reals(at, 6, p + 2);
      e.vo_bezier(cl, attr, p);
    }
    return true;
  }

  bool fill_area() {
    // head: face attribute, base point, boundary block; the outline
    // header only when a boundary is named and 50 bytes follow
    if (!e.vo_.paint_dsp || !q.has(8, 22)) return false;
    const int32_t border = q.i32(26);
    if (border == 0 || border == INT32_MIN || !q.has(30, 50) || q.i16(30) != 4) return false;
    if (!q.reals(32, 3, v)) return false;
    const bool in = test(pick_shape(kShapeDisc, {v[0], v[1], v[2]}));
    if (!in) return false;
    if (!e.vo_fill_rgn_start(e.id_conv(d.id, 2), cl, attr, q.i16(8), q.f(10), q.f(18), d.rec + 30)) return true;
    std::vector<int32_t> holes;
    for (int32_t at = 80; q.has(at, 4); at += 4)
      if (q.i32(at) != 0 && q.i32(at) != INT32_MIN) holes.push_back(q.i32(at));
    e.fill_boundary_draw(d.id, cl, attr, std::abs(border), false);
    for (int32_t h : holes) e.fill_hole_draw(d.id, cl, attr, std::abs(h), false);
    e.vo_fill_rgn_end();
    if (border > 0) e.fill_boundary_draw(d.id, cl, attr, border, true);
    for (int32_t h : holes)
      if (h > 0) e.fill_hole_draw(d.id, cl, attr, h, true);
    return true;
  }

  bool centre_arc() {
    if (!q.reals(8, 5, v) || !q.has(48, 1)) return false;
    const uint8_t dir = d.rec[48];
    PickShape s = pick_shape(kShapeCentreArc, {v[0], v[1], v[2], v[3], v[4]});
    s.dir = dir;
    const bool in = test(s);
    if (in) e.vo_arc2(cl, attr, v[0], v[1], v[2], v[3], v[4], dir & 1);
    return in;
  }

  bool dim_arc() {
    if (!q.reals(10, 5, v) || !q.has(50, 1)) return false;
    const int16_t arrows = q.i16(8);
    const uint8_t dir = d.rec[50];
    PickShape s = pick_shape(kShapeCentreArc, {v[0], v[1], v[2], v[3], v[4]});
    s.dir = dir;
    double a0 = v[3], a1 = v[4];
    const bool swapped = !(dir & 1);
    if (swapped) std::swap(a0, a1);
    const bool in = test(s) || arrow_box(arrows, swapped ? 1 : 0, v[0] + v[2] * std::cos(a0), v[1] + v[2] * std::sin(a0)) ||
                    arrow_box(arrows, swapped ? 0 : 1, v[0] + v[2] * std::cos(a1), v[1] + v[2] * std::sin(a1));
    if (in && !e.dim_line_capture(d.id)) e.vo_dim_arc(cl, attr, arrows, v[0], v[1], v[2], a0, a1, swapped);
    return in;
  }
};

bool Engine::element_draw(uint8_t* dbcb, const ElementDraw& d) {
  (void)dbcb;
  const Rec q{d.rec, d.len};
  if (!q.has(0, 8)) return false;
  const int kind = std::abs(int(q.i16(0)));
  const int16_t layer = q.i16(2), attr = q.i16(6);
  // Elements of a layer group take their colour from the group's number.
  const int16_t cl = layer == kLayerGroup && kind != 25 ? layer_group_colour(d.group) : layer;
  if (!vo_.open) return false;
  KindDraw k{*this, d, q, kind, layer, attr, cl};
  switch (kind) {
    case 1: return k.point();
    case 2: return k.line();
    case 3: return k.arc();
    case 4: return k.circle();
    case 6:
    case 10: return k.polyline();
    case 7:
    case 14: return k.text();
    case 8: return k.circled_text();
    case 9: return k.mark();
    case 11: return k.dim_line();
    case 12: return k.dim_angle();
    case 16: return k.fill();
    case 17: return k.contour();
    case 18: return k.clothoid();
    case 19: return k.symbol();
    case 20: return k.raster();
    case 25: return k.insert();
    case 26: return k.ellipse();
    case 27: return k.bezier();
    case 29: return k.fill_area();
    case 30: return k.centre_arc();
    case 31: return k.dim_arc();
    default:
      return false;  // 5, 13, 15, 21-24, 28, block members and unknown kinds draw nothing
  }
}

// ------------------------------------------------------------ redraw drawing

// One entry drawn by its cached kind and layer (the redraw and command
// 1011); the header is read only for the drawing itself.
void Engine::redraw_entry(uint8_t* dbcb, int32_t id, const Entry& e, int notice) {
  if (cfg_.db_only || e.page == 0 || (e.deleted & 1) || e.len < 8) return;
  const int ck = e.kind;
  const int16_t cl = e.layer;
  const bool dimmed = colour_.hidden_flag;
  ElementDraw d;
  d.id = id;
  if (ck < 0) {
    sch_buffer_add(id);
    if (!dimmed) return;
    d.state = 2;
  } else if (ck == 13) {
    // a dimension group is drawn with its lines at the end of the redraw
    if (e.len >= kGroupRecord) {
      uint8_t r[kGroupRecord];
      int32_t p = e.page, o = e.off;
      area_read(p, o, kGroupRecord, r, 3);
      if (dim_group_is(r)) dim_group_capture(id);
    }
    return;
  } else if (cl == kLayerGroup) {
    uint8_t item[4] = {};
    if (pex_get(id_conv(id, 2), kItemGroup, item, 4) == 4) d.group = qor::ld_i32(item);
    d.state = laydisp_record_state(d.group);
  } else if (cl == kLayerDimmed) {
    d.state = 1;
  } else if (cl < 0) {
    d.state = hidden_state(dimmed);
  } else if (cl >= 1000) {
    d.state = laydisp_element_state(1, id, cl);
  } else if (varnok_) {
    d.state = laydisp_ordinary_state(cl);
  } else {
    d.state = laydisp_shown(cl) ? 1 : dimmed ? 2 : ck == 25 ? 1 : 0;
  }
  if (d.state == 0 && ck != 25) return;

  std::vector<uint8_t> rec(e.len);
  int32_t p = e.page, o = e.off;
  area_read(p, o, e.len, rec.data(), 3);
  // A kind the directory does not keep is not drawn: the stored header
  // says so too from now on.
  if (ck == 0 && qor::ld_i16(rec.data()) != 0) {
    qor::st_i16(rec.data(), 0);
    p = e.page;
    o = e.off;
    area_write(p, o, 8, rec.data(), 3);
  }
  d.rec = rec.data();
  d.len = e.len;
  d.page = e.page;
  d.off = e.off;
  if (vo_.hilite != 0 && pex_get(id_conv(id, 2), kItemHilite, nullptr, 0) == 4) d.highlight = true;
  const int16_t forced = colour_.forced;
  if ((d.state == 2 && ck != 25) || d.highlight) colour_mark();
  const bool in_view = element_draw(dbcb, d);
  colour_forced_set(forced);
  if (!in_view) return;
  if (notice == 1) {
    pick_list_.append(id);
  } else if (notice == 2) {
    pick_list_.set(id, true);
    pick_list_.note();
  }
}

// Command 1011: element n (a negative number: element -n in the temporary
// colour) when it is live and of a kind that draws.
void Engine::element_draw_command(uint8_t* block) {
  const int32_t n = qor::ld_i32(block + kArg);
  const bool temporary = n < 0;
  if (temporary) colour_forced(903);
  refresh_one(block + kDbcbOff, n == INT32_MIN ? 0 : std::abs(n));
  if (temporary) colour_forced(904);
}

void Engine::refresh_one(uint8_t* dbcb, int32_t number) {
  const int32_t id = id_conv(number, 1);
  if (id <= 0 || id > prm_last_id()) return;
  Entry e{};
  prm_entry_get(id, e);
  if (e.page == 0 || (e.deleted & 1)) return;
  const int k = e.kind;
  const bool draws = (k >= 1 && k <= 12) || (k >= 14 && k <= 20) || (k >= 25 && k <= 27) || (k >= 29 && k <= 31);
  if (!draws) return;
  vo_dbid_set(qor::ld_i16(dbcb + kDbIdOff));
  redraw_entry(dbcb, id, e, 2);
}

}  // namespace dbeng
