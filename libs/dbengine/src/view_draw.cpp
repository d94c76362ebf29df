// View output: one drawing operation per primitive kind, each with the
// colour and line style of its attribute, and the view commands of the
// display dispatcher (access, window matrix, batches, primitives given in
// the command block).
#include <cmath>
#include <cstring>
#include <utility>

#include "engine.h"
#include "qcore/text.h"
#include "y4newosg/y4newosg.h"

namespace dbeng {

namespace {

constexpr double kItalicSlant = 1e-5;
constexpr double kMinRadius = 1e-5;

// The font record of a text call from the font service's entry.
OsgFont font_record(const FontEntry& e, bool known) {
  OsgFont f;
  std::memset(&f, ' ', sizeof f);
  f.number = known ? e.font : 0;
  f.flag = e.type;
  size_t n = e.short_name[0] > 18 ? 18 : e.short_name[0];
  std::memcpy(f.face, e.short_name + 1, n);
  n = e.name[0] > 54 ? 54 : e.name[0];
  std::memcpy(f.name, e.name + 1, n);
  return f;
}

double rd(const uint8_t* b, int off) { return qor::ld_f64(b + off); }

}  // namespace

// ------------------------------------------------------------ primitives

void Engine::vo_point(int16_t layer, int16_t attr, double x, double y) {
  OSG_POINT(x, y, vo_color_get(layer, atr_get_pnt(attr)), &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_line(int16_t layer, int16_t attr, double xs, double ys, double xe, double ye) {
  int16_t type = 0;
  int16_t colour = vo_line_style_set(layer, attr, type);
  OSG_LINE(xs, ys, xe, ye, type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

// Frames drawn by the redraw: the dimension colour, no attribute.
void Engine::vo_line_fixed(double xs, double ys, double xe, double ye) {
  OSG_LINE(xs, ys, xe, ye, 0, kColourDim, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_rect_rotated(double x, double y, double w, double h, double sin_a, double cos_a) {
  const double px[4] = {x, x + w * cos_a, x + w * cos_a - h * sin_a, x - h * sin_a};
  const double py[4] = {y, y + w * sin_a, y + w * sin_a + h * cos_a, y + h * cos_a};
  for (int k = 0; k < 4; ++k) vo_line_fixed(px[k], py[k], px[(k + 1) % 4], py[(k + 1) % 4]);
}

void Engine::vo_arc(int16_t layer, int16_t attr, const double v[6]) {
  int16_t type = 0;
  int16_t colour = vo_line_style_set(layer, attr, type);
  OSG_ARC(v[0], v[1], v[2], v[3], v[4], v[5], type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_arc2(int16_t layer, int16_t attr, double cx, double cy, double r, double a0, double a1, bool ccw) {
  int16_t type = 0;
  int16_t colour = vo_line_style_set(layer, attr, type);
  if (!ccw) std::swap(a0, a1);
  OSG_ARC2(cx, cy, r, a0, a1, type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_circle(int16_t layer, int16_t attr, double cx, double cy, double r) {
  int16_t type = 0;
  int16_t colour = vo_line_style_set(layer, attr, type);
  OSG_CIRCLE(cx, cy, r, type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

// A string: the five reals are its base start and end points and its
// direction.
void Engine::vo_string(int16_t layer, int16_t attr, const uint8_t* text, const double v[5], bool spaced) {
  vo_text(layer, vo_text_style(attr), text, v, spaced);
}

void Engine::vo_cstring(int16_t layer, int16_t attr, const uint8_t* text, double x, double y, double angle,
                        bool spaced) {
  vo_ctext(layer, vo_text_style(attr), text, x, y, angle, spaced);
}

TextStyle Engine::vo_text_style(int16_t attr) {
  TextStyle s;
  double slant, spacing;
  int base;
  atr_get_symb_detail(attr, s.pen, s.font, s.size, s.ratio, slant, base, spacing);
  s.italic = std::fabs(slant) > kItalicSlant;
  return s;
}

void Engine::vo_text(int16_t layer, const TextStyle& s, const uint8_t* text, const double v[5], bool spaced) {
  FontEntry e;
  const OsgFont f = font_record(e, fnt_info_get(s.font, e));
  vo_solid_style();
  const int16_t colour = vo_color_get(layer, s.pen);
  if (spaced) {
    std::string z(reinterpret_cast<const char*>(text + 1), text[0]);
    OSG_SYMB_SP_EX(z.c_str(), v[0], v[1], v[2], v[3], v[4], s.size, s.italic, s.ratio, &f, colour, &vo_.rec);
  } else {
    OSG_SYMB_EX(text, v[0], v[1], v[2], v[3], v[4], s.size, s.italic, s.ratio, &f, colour, &vo_.rec);
  }
  vo_batch_tick();
  vo_.drawn = true;
}

// A stored text of 79 or 80 characters goes on in extended item -3 (a
// length word and up to 256 characters) when the item begins with it; the
// long text is cut to what a length-prefixed text holds, never inside a
// double-byte character.
void Engine::vo_long_text(int32_t ext, uint8_t text[256]) {
  constexpr int32_t kItem = -3;
  constexpr int kFrom = 79, kMax = 256;
  if (text[0] < kFrom) return;
  uint8_t item[2 + kMax] = {};
  const int32_t n = pex_get(ext, kItem, item, int32_t(sizeof item));
  if (n <= 2) return;
  int32_t chars = qor::ld_i16(item);
  if (chars > n - 2) chars = n - 2;
  if (chars < kFrom || std::memcmp(item + 2, text + 1, text[0]) != 0) return;
  std::string_view raw(reinterpret_cast<const char*>(item + 2), size_t(chars));
  const size_t keep = qor::safe_cut(raw, 255);
  text[0] = uint8_t(keep);
  std::memcpy(text + 1, raw.data(), keep);
}

// Centred strings draw with width ratio 1 and upright.
void Engine::vo_ctext(int16_t layer, const TextStyle& s, const uint8_t* text, double x, double y, double angle,
                      bool spaced) {
  FontEntry e;
  const OsgFont f = font_record(e, fnt_info_get(s.font, e));
  vo_solid_style();
  const int16_t colour = vo_color_get(layer, s.pen);
  if (spaced) {
    std::string z(reinterpret_cast<const char*>(text + 1), text[0]);
    OSG_CSYMB_SP_EX(z.c_str(), x, y, angle, s.size, 1.0, false, &f, colour, &vo_.rec);
  } else {
    OSG_CSYMB_EX(text, x, y, angle, s.size, 1.0, false, &f, colour, &vo_.rec);
  }
  vo_batch_tick();
  vo_.drawn = true;
}

// Marks: the system plot mark on layer 2000; element drawing asks for the
// sized mark on the extended layers.
void Engine::vo_mark(int16_t layer, int16_t attr, double x, double y, bool sized) {
  int16_t pen, mark;
  double size;
  atr_get_mark(attr, pen, mark, size);
  vo_solid_style();
  const int16_t colour = vo_color_get(layer, pen);
  if (layer == 2000) OSG_MARK_SYSPLOT(x, y, mark, colour, &vo_.rec);
  else if (sized) OSG_MARK_SP(x, y, size, mark, colour, &vo_.rec);
  else OSG_MARK(x, y, size, mark, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_dim_line(int16_t layer, int16_t attr, int16_t arrow_attr, const double v[4]) {
  int16_t k[2], p[2];
  double s[2];
  atr_get_arrow(arrow_attr, k, p, s);
  int16_t type = 0;
  const int16_t colour = vo_line_style_set(layer, attr, type);
  vo_dim_line_arrows(v, k, p, s, type, colour);
}

// A dimension line and an arc dimension with their two arrow ends (kind,
// position, size) in the line style already set: an end whose position is
// 2 passes its kind negated.
void Engine::vo_dim_line_arrows(const double v[4], const int16_t k[2], const int16_t p[2], const double s[2],
                                int16_t type, int16_t colour) {
  OSG_DIM_LINE(v[0], v[1], v[2], v[3], int16_t(p[0] == 2 ? -k[0] : k[0]), s[0], vo_arrow_angle_get(k[0]),
               int16_t(p[1] == 2 ? -k[1] : k[1]), s[1], vo_arrow_angle_get(k[1]), type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_dim_arc_arrows(double cx, double cy, double r, double a0, double a1, const int16_t k[2],
                               const int16_t p[2], const double s[2], int16_t type, int16_t colour) {
  OSG_DIM_ARC(cx, cy, r, a0, a1, int16_t(p[0] == 2 ? -k[0] : k[0]), s[0], vo_arrow_angle_get(k[0]),
              int16_t(p[1] == 2 ? -k[1] : k[1]), s[1], vo_arrow_angle_get(k[1]), type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

// An angle dimension through three points: an arc dimension on the circle
// through them (its ends exchanged when the points turn clockwise), or a
// straight one from the first to the third point when they make no circle.
void Engine::vo_dim_angle(int16_t layer, int16_t attr, int16_t arrow_attr, const double v[6]) {
  const double ax = v[0], ay = v[1], bx = v[2], by = v[3], cx = v[4], cy = v[5];
  const double turn = (bx - ax) * (cy - by) - (by - ay) * (cx - bx);
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  double ux = 0, uy = 0, r = 0;
  if (turn != 0 && d != 0) {
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    r = std::hypot(ax - ux, ay - uy);
  }
  if (!(r > kMinRadius) || !std::isfinite(r)) {
    const double line[4] = {ax, ay, cx, cy};
    return vo_dim_line(layer, attr, arrow_attr, line);
  }
  double a0 = std::atan2(ay - uy, ax - ux), a1 = std::atan2(cy - uy, cx - ux);
  if (turn < 0) std::swap(a0, a1);
  vo_dim_arc(layer, attr, arrow_attr, ux, uy, r, a0, a1, turn < 0);
}

// An arc dimension counter-clockwise from a0 to a1; the arrow attribute's
// first end sits at a0, or at a1 when `ends_swapped`.
void Engine::vo_dim_arc(int16_t layer, int16_t attr, int16_t arrow_attr, double cx, double cy, double r, double a0,
                        double a1, bool ends_swapped) {
  int16_t k[2], p[2];
  double s[2];
  atr_get_arrow(arrow_attr, k, p, s);
  if (ends_swapped) {
    std::swap(k[0], k[1]);
    std::swap(p[0], p[1]);
    std::swap(s[0], s[1]);
  }
  int16_t type = 0;
  const int16_t colour = vo_line_style_set(layer, attr, type);
  vo_dim_arc_arrows(cx, cy, r, a0, a1, k, p, s, type, colour);
}

// Polyline runs: a visible segment adds its start (once a run) and its end;
// an invisible one draws the run so far and starts the next.
void Engine::vo_poly_start(int16_t layer, int16_t attr, int16_t arrow_attr) {
  vo_.run = VoRun{};
  vo_.run.layer = layer;
  vo_.run.attr = attr;
  vo_.run.arrow_attr = arrow_attr;
}

void Engine::vo_poly_point(double x, double y, bool visible) {
  VoRun& r = vo_.run;
  if (r.have_prev && visible) {
    if (!r.prev_added) OSG_POLY_SET(r.px, r.py, &vo_.rec);
    OSG_POLY_SET(x, y, &vo_.rec);
    r.prev_added = true;
  } else if (r.have_prev && r.prev_added) {
    int16_t type = 0;
    const int16_t colour = vo_line_style_set(r.layer, r.attr, type);
    OSG_POLY_DRAW(type, colour, &vo_.rec);
    r.prev_added = false;
    r.first_run = false;
  }
  r.have_prev = true;
  r.px = x;
  r.py = y;
}

// The polyline with arrows takes its arrow ends from the arrow attribute
// given at its start, else the one of the same number as its line
// attribute; the first end only when the run drawn is the first.
void Engine::vo_poly_end(bool arrows) {
  VoRun& r = vo_.run;
  if (r.prev_added) {
    int16_t type = 0;
    const int16_t colour = vo_line_style_set(r.layer, r.attr, type);
    if (arrows) {
      int16_t k[2], p[2];
      double s[2];
      atr_get_arrow(r.arrow_attr >= 0 ? r.arrow_attr : r.attr, k, p, s);
      int16_t k0 = r.first_run ? int16_t(p[0] == 2 ? -k[0] : k[0]) : 0;
      OSG_POLY_DRAW2(k0, s[0], vo_arrow_angle_get(k[0]), int16_t(p[1] == 2 ? -k[1] : k[1]), s[1],
                     vo_arrow_angle_get(k[1]), type, colour, &vo_.rec);
    } else {
      OSG_POLY_DRAW(type, colour, &vo_.rec);
    }
  }
  r = VoRun{};
  vo_batch_tick();
  vo_.drawn = true;
}

// Fills: the face attribute's pattern (a negative one counts as 1), a
// direct fill colour for patterns up to 200.
void Engine::vo_fill_start(int16_t layer, int16_t attr) {
  vo_.run = VoRun{};
  vo_.run.layer = layer;
  vo_.run.attr = attr;
  int16_t pen = 1, pattern = 0;
  atr_get_face(attr, pen, pattern);
  if (pattern < 0) pattern = 1;
  int16_t fill = pattern <= 200 ? vo_color_raw_get(pen, layer) : int16_t(1);
  OSG_FILL_START(pattern, fill, vo_color_get(layer, pen), &vo_.rec);
}

void Engine::vo_fill_point(double x, double y) { OSG_FILL_MIDLE(x, y, &vo_.rec); }

void Engine::vo_fill_end() {
  OSG_FILL_END(&vo_.rec);
  vo_.run = VoRun{};
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_conta_start(int16_t layer, int16_t attr) {
  vo_.run = VoRun{};
  vo_.run.layer = layer;
  vo_.run.attr = attr;
}

void Engine::vo_conta_point(const double v[5]) {
  // A contour of more vertices than any drawing holds is cut there.
  if (vo_.run.conta.size() < 5 * 65536) vo_.run.conta.insert(vo_.run.conta.end(), v, v + 5);
}

void Engine::vo_conta_end() {
  VoRun& r = vo_.run;
  int16_t type = 0;
  const int16_t colour = vo_line_style_set(r.layer, r.attr, type);
  OSG_CONTA(int32_t(r.conta.size() / 5), r.conta.data(), type, colour, &vo_.rec);
  r = VoRun{};
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_clothoid(int16_t layer, int16_t attr, const double v[9]) {
  int16_t type = 0;
  const int16_t colour = vo_line_style_set(layer, attr, type);
  OSG_CLOTHOID(v, type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_usymbol(int16_t layer, int16_t attr, int16_t number, double x, double y, double angle) {
  int16_t pen, font;
  double size, ratio, slant, spacing;
  int base;
  atr_get_symb_detail(attr, pen, font, size, ratio, slant, base, spacing);
  vo_solid_style();
  OSG_USYMBOL(number, x, y, angle, size, vo_color_get(layer, pen), &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_ellipse(int16_t layer, int16_t attr, const double v[7]) {
  int16_t type = 0;
  const int16_t colour = vo_line_style_set(layer, attr, type);
  OSG_ELLIPSE(v[0], v[1], v[2], v[3], v[4], v[5], v[6], type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

// Ellipse data of an element: the ends exchanged when the direction byte's
// bit 0 is clear, a sweep of no size or one running past the turn taken
// as the full turn from the start; under a pushed placement drawn
// unplaced in transformed drawing.
void Engine::vo_ellipse_data(int16_t layer, int16_t attr, const double e[7], uint8_t dir) {
  double v[7];
  for (int k = 0; k < 7; ++k) v[k] = e[k];
  if (!(dir & 1)) std::swap(v[5], v[6]);
  if (v[5] > v[6] || std::fabs(v[6] - v[5]) <= kPlaceEps) v[6] += 2 * 3.141592653589793;
  const bool transformed = vo_trans_mode() != 0;
  if (transformed) vo_view_mode_set(1);
  vo_ellipse(layer, attr, v);
  if (transformed) vo_view_mode_set(0);
}

void Engine::vo_bezier(int16_t layer, int16_t attr, const double v[8]) {
  int16_t type = 0;
  const int16_t colour = vo_line_style_set(layer, attr, type);
  OSG_BEZIER(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], type, colour, &vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

// ------------------------------------------------------------ commands

void Engine::vo_command(int16_t code, uint8_t* block, uint8_t* redrawn) {
  uint8_t* dbcb = block + kDbcbOff;
  switch (code) {
    case 201: vo_open(dbcb); break;
    case 202: vo_close(dbcb); break;
    case 701: {
      double v[4];
      vo_disp_get(v[0], v[1], v[2], v[3]);
      for (int k = 0; k < 4; ++k) qor::st_f64(block + kArg + 8 * k, v[k]);
      break;
    }
    case 706: vo_wmatrix_set(block + kArg); break;
    case 852: vo_batch_begin(); break;
    case 853:
      vo_batch_end();
      *redrawn = 1;
      break;
    case 1390: vo_palette_update(qor::ld_i16(block + kArg), dbcb); break;
    case 1518: vo_hilite_set(block[kArg]); break;
    default: break;
  }
}

// A primitive given in the block: layer at 286, attribute at 288, the
// values from 290 (the pen's sign is the caller's business).
void Engine::vo_block_draw(int16_t code, uint8_t* block) {
  const int16_t layer = qor::ld_i16(block + 286), attr = qor::ld_i16(block + 288);
  double v[9];
  auto reals = [&](int off, int n) {
    for (int k = 0; k < n; ++k) v[k] = rd(block, off + 8 * k);
  };
  // Texts in the block are length-prefixed; one that would run past the
  // block's end is cut there, never past a double-byte character.
  auto text_at = [&](int off, uint8_t out[256]) {
    int n = block[off];
    if (off + 1 + n > kBlockSize) n = kBlockSize - off - 1;
    std::string_view raw(reinterpret_cast<const char*>(block + off + 1), size_t(n));
    size_t keep = qor::safe_cut(raw, raw.size());
    out[0] = uint8_t(keep);
    std::memcpy(out + 1, raw.data(), keep);
  };
  uint8_t text[256];
  switch (code) {
    case 1111: reals(290, 2); vo_point(layer, attr, v[0], v[1]); break;
    case 1112: reals(290, 4); vo_line(layer, attr, v[0], v[1], v[2], v[3]); break;
    case 1113: reals(290, 6); vo_arc(layer, attr, v); break;
    case 1114: reals(290, 3); vo_circle(layer, attr, v[0], v[1], v[2]); break;
    case 1115: reals(290, 4); vo_circle(layer, attr, v[0], v[1], std::hypot(v[2] - v[0], v[3] - v[1])); break;
    case 1117: reals(290, 5); text_at(330, text); vo_string(layer, attr, text, v, false); break;
    case 1118: reals(290, 3); text_at(314, text); vo_cstring(layer, attr, text, v[0], v[1], v[2], false); break;
    case 1121: reals(290, 2); vo_mark(layer, attr, v[0], v[1], false); break;
    case 1122: reals(292, 4); vo_dim_line(layer, attr, qor::ld_i16(block + 290), v); break;
    case 1123: reals(292, 6); vo_dim_angle(layer, attr, qor::ld_i16(block + 290), v); break;
    case 1201: case 1207: vo_poly_start(layer, attr); break;
    case 1202: case 1208: vo_poly_point(rd(block, 286), rd(block, 294), true); break;
    case 1203: vo_poly_end(false); break;
    case 1209: vo_poly_end(true); break;
    case 1210: vo_fill_start(layer, attr); break;
    case 1211: vo_fill_point(rd(block, 286), rd(block, 294)); break;
    case 1212: vo_fill_end(); break;
    case 1213: vo_conta_start(layer, attr); break;
    case 1214: reals(286, 5); vo_conta_point(v); break;
    case 1215: vo_conta_end(); break;
    case 1216: reals(290, 9); vo_clothoid(layer, attr, v); break;
    case 1219: reals(292, 3); vo_usymbol(layer, attr, qor::ld_i16(block + 290), v[0], v[1], v[2]); break;
    case 1221: reals(290, 7); vo_ellipse(layer, attr, v); break;
    case 1222: reals(290, 8); vo_bezier(layer, attr, v); break;
    case 1220: case 1223: insert_command(code, block); break;
    default: break;
  }
}

}  // namespace dbeng
