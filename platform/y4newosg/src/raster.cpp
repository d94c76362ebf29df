// The raster back end: every call drawn with cairo on the ARGB32 image of
// the record's surface. Paths are built in drawing coordinates under the
// surface's window matrix (and the drawing transform while the view mode
// is on); widths, dashes, marks and arrow heads are in pixels.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "internal.h"
#include "qcore/clothoid.h"
#include "qcore/text.h"

namespace osg {

namespace {

// Turns recorded calls into pixels. call() offers each call to three switch functions in turn, and
// the first that knows its operation handles it. A typical drawing case runs begin, builds a path,
// then ends in stroke or fill: begin saves the surface's cairo context and sets the matrix, and
// stroke or fill gives the saved state back. The pen, view transform and palette sit in the shared
// library state, set by earlier calls and read at drawing time. Polylines, fills and regions are
// gathered over several calls in the Raster object and drawn by a closing call, so the order of
// calls matters.
constexpr double kPxPerMm = 96.0 / 25.4;
constexpr double kPi = 3.14159265358979323846;
// Upper limit on the lines of one hatch family; the dotted hatch allows ten times as many dots. A
// tiny gap under a large clip box would otherwise keep the loops running almost without end.
constexpr int kMaxHatchLines = 20000;

// One shape of a fill region, gathered from ShapeS to its end call. The parts stay as raw bytes
// and are decoded by part_path when the region is filled.
struct Part {
  bool hole = false;
  std::vector<std::string> parts;  // 50..66-byte part records
  // the drawing transform of transformed drawing when the shape began: its
  // parts are placed by it even when the region is filled after the view
  // mode was switched off again
  bool placed = false;
  // Row order: x' = view[0]*x + view[1]*y + view[4] and y' = view[2]*x + view[3]*y + view[5]. The
  // default is the identity.
  double view[6] = {1, 0, 0, 1, 0, 0};
};

// Holds what has to survive between calls: the points and shapes gathered so far and the hatch
// settings. The current pen is not here but in lib(), which hatch borrows and puts back.
class Raster : public Device {
 public:
  void call(const Call& c) override;

 private:
  // The three families of calls; false for a call of another family.
  bool state_call(const Call& c);
  bool shape_call(const Call& c);
  bool area_call(const Call& c);
  // Drawing context of one call on one surface.
  struct Ctx {
    // Borrowed pointers: the surface owns its context, and begin may replace that context, so a
    // Ctx is good for one call and must not be kept.
    Surface* s = nullptr;
    cairo_t* cr = nullptr;
  };
  bool begin(const Call& c, Ctx& x, bool transformed = true);
  void world(Ctx& x, bool transformed);
  void stroke(Ctx& x, int16_t style, int16_t colour);
  void fill(Ctx& x, int16_t colour);
  static void colour(cairo_t* cr, int32_t code) {
    double rgb[3];
    colour_rgb(code, rgb);
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
  }
  double width_px() const;
  void arc3(cairo_t* cr, const double* v);
  void arrow(cairo_t* cr, double ex, double ey, double ux, double uy, int kind, double size_mm, double angle,
             int16_t colour);
  void arrow_at(Ctx& x, double wx, double wy, double dx, double dy, int kind, double size, double angle,
                int16_t colour);
  void mark(cairo_t* cr, double px, double py, double size_px, int mark, int16_t colour);
  void text(const Call& c, Ctx& x);
  void part_path(cairo_t* cr, const std::string& p, bool& first);
  void region_end(const Call& c);
  void hatch(Ctx& x);
  void bitblt(const Call& c);
  void clothoid(cairo_t* cr, const double* v);
  bool hairline(const Call& c);

  // Points in drawing coordinates, not yet transformed; the matrix in force at the closing call
  // places them.
  std::vector<std::pair<double, double>> poly_, fillpts_;
  int16_t fill_pattern_ = 0, fill_colour_ = 0, fill_outline_ = 0;
  // True between FillStartRgn and FillEndRgn. Shapes finished while it is false are dropped.
  bool rgn_ = false;
  int16_t rgn_pattern_ = 0, rgn_fill_ = 0, rgn_outline_ = 0, rgn_type_ = 0;
  std::vector<Part> shapes_;
  Part shape_;
  // Set by ShapeS and cleared by either shape end. Parts and ends that arrive without an open
  // shape are ignored.
  bool shape_open_ = false;
  std::string hatch_styles_, hatch_geometry_;
  bool hatch_set_ = false;
};

// Pen width in pixels: unit 0 is taken as pixels, any other unit as millimetres at 96 pixels per
// inch. The result is at least 1, so thin lines do not vanish: 0.13 mm is 0.49 px and becomes 1,
// while 0.5 mm gives 1.89.
double Raster::width_px() const {
  const Pen& p = lib().pen;
  double w = p.unit == 0 ? p.width : p.width * kPxPerMm;
  return w < 1.0 ? 1.0 : w;
}

void Raster::world(Ctx& x, bool transformed) {
  const Surface& s = *x.s;
  cairo_matrix_t m;
  // cairo takes the matrix by columns while s.m is stored by rows, hence the order 0, 3, 1, 4.
  // Subtracting ox and oy moves window pixels to pixels of the image. hairline writes out the same
  // formula, so the two must change together.
  cairo_matrix_init(&m, s.m[0], s.m[3], s.m[1], s.m[4], s.m[2] - s.ox, s.m[5] - s.oy);
  const Pen& p = lib().pen;
  if (transformed && p.view_mode != 0) {
    cairo_matrix_t v;
    cairo_matrix_init(&v, p.view[0], p.view[2], p.view[1], p.view[3], p.view[4], p.view[5]);
    // cairo applies the first factor first: a point goes through the view transform and then
    // through the window matrix. Swapping the factors would apply the view's shift in pixels
    // instead of drawing units.
    cairo_matrix_multiply(&m, &v, &m);
  }
  cairo_set_matrix(x.cr, &m);
}

// When this returns true, one cairo_save is open and the caller must close it exactly once:
// stroke, fill and text do so themselves, other paths call cairo_restore. When it returns false
// there is nothing to restore. The path starts empty, so nothing left by an earlier call is drawn.
bool Raster::begin(const Call& c, Ctx& x, bool transformed) {
  x.s = lib().find(c.rec->surface);
  if (!x.s) return false;
  x.cr = x.s->cr;
  cairo_save(x.cr);
  cairo_new_path(x.cr);
  world(x, transformed);
  if (cairo_status(x.cr) != CAIRO_STATUS_SUCCESS) {
    // A singular matrix leaves the context in error: start it afresh.
    cairo_destroy(x.s->cr);
    x.s->cr = cairo_create(x.s->image);
    // Antialiasing belongs to the context, not the image, so the new context has to be told again.
    // The pixels already drawn stay, since the image is kept.
    cairo_set_antialias(x.s->cr, CAIRO_ANTIALIAS_NONE);
    x.cr = nullptr;
    return false;
  }
  return true;
}

void Raster::stroke(Ctx& x, int16_t style, int16_t code) {
  // The path was fixed in pixels as it was built, so changing the matrix now moves nothing. It
  // makes the width and dashes count in pixels, and keeps an ellipse's scaled matrix from
  // stretching the line.
  cairo_identity_matrix(x.cr);
  cairo_set_line_width(x.cr, width_px());
  cairo_set_line_cap(x.cr, CAIRO_LINE_CAP_BUTT);
  const OsgLineType& t = lib().pen.type;
  // Style 0 is a solid line whatever dashes the pen holds; another style uses the pen's own
  // segments, not a table looked up by the style number.
  if (style != 0 && t.count > 0) {
    double d[10];
    int n = t.count > 10 ? 10 : t.count;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
      float v = t.segs[k];
      // Segments are millimetres: 2.54 becomes 9.6 px. Negative or non-finite ones count as 0,
      // because cairo puts the context into an error state on a negative dash.
      d[k] = std::isfinite(v) && v > 0 ? double(v) * kPxPerMm : 0.0;
      sum += d[k];
    }
    // A dash array that is all zeros is also an error in cairo, so such a type is drawn solid.
    if (sum > 0) cairo_set_dash(x.cr, d, n, 0);
  }
  colour(x.cr, code);
  cairo_stroke(x.cr);
  // Closes the save made by begin, which also drops the dash, width and matrix set here. The
  // context must not be used for this call afterwards unless the caller made a save of its own.
  cairo_restore(x.cr);
}

void Raster::fill(Ctx& x, int16_t code) {
  colour(x.cr, code);
  cairo_fill(x.cr);
  cairo_restore(x.cr);
}

// Arc from the first point through the second to the third; a straight
// line when the three do not make a circle.
void Raster::arc3(cairo_t* cr, const double* v) {
  double ax = v[0], ay = v[1], bx = v[2], by = v[3], cx = v[4], cy = v[5];
  // Four times the signed area of the triangle, so it is near zero when the points lie on one line
  // or coincide. For (1,0), (0,1), (-1,0) it is 4, and the centre comes out as (0,0) with radius
  // 1.
  double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::fabs(d) < 1e-12) {
    // Joins on to a path in progress, as a fill outline needs, and starts a new one otherwise. The
    // middle point is left out.
    if (cairo_has_current_point(cr)) cairo_line_to(cr, ax, ay);
    else cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, cx, cy);
    return;
  }
  double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  double r = std::hypot(ax - ux, ay - uy);
  double a0 = std::atan2(ay - uy, ax - ux), a1 = std::atan2(cy - uy, cx - ux);
  // The turn at the second point picks the way round. For (1,0), (0,1), (-1,0) the cross product
  // is 2, so the arc runs with rising angles from 0 to pi and passes the second point; the other
  // direction would draw the opposite half.
  bool ccw = (bx - ax) * (cy - by) - (by - ay) * (cx - bx) > 0;
  if (ccw) cairo_arc(cr, ux, uy, r, a0, a1);
  else cairo_arc_negative(cr, ux, uy, r, a0, a1);
}

// Arrow head with its tip at (ex, ey) (pixels) for a line arriving along
// the unit vector (ux, uy). Kinds: 1 open, 2 filled, 3 dot, 4 tick; a
// negative kind points the other way (drawn outside the end).
void Raster::arrow(cairo_t* cr, double ex, double ey, double ux, double uy, int kind, double size_mm,
                   double angle, int16_t code) {
  if (kind == 0) return;
  double len = size_mm * kPxPerMm;
  if (len < 2) len = 2;
  if (kind < 0) {
    ux = -ux;
    uy = -uy;
    kind = -kind;
  }
  // The test is written as a negation so that NaN also falls back to the pen's arrow angle, like
  // zero, negative and too wide angles.
  if (!(angle > 0) || angle > 1.5) angle = lib().pen.arrow_angle;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Throws away the current path, which cairo_restore does not bring back. Callers must therefore
  // draw their arrows before they start building the line itself.
  cairo_new_path(cr);
  colour(cr, code);
  cairo_set_line_width(cr, width_px());
  double ca = std::cos(angle), sa = std::sin(angle);
  // The two barbs are the backward direction turned by plus and minus the angle, len pixels from
  // the tip. For a line arriving along (1,0) they lie at ex - len*ca, with ey - len*sa and ey +
  // len*sa.
  double bx1 = ex - len * (ux * ca - uy * sa), by1 = ey - len * (uy * ca + ux * sa);
  double bx2 = ex - len * (ux * ca + uy * sa), by2 = ey - len * (uy * ca - ux * sa);
  switch (kind) {
    case 1:
      cairo_move_to(cr, bx1, by1);
      cairo_line_to(cr, ex, ey);
      cairo_line_to(cr, bx2, by2);
      cairo_stroke(cr);
      break;
    case 2:
      cairo_move_to(cr, bx1, by1);
      cairo_line_to(cr, ex, ey);
      cairo_line_to(cr, bx2, by2);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 3:
      cairo_arc(cr, ex, ey, len / 4, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    case 4: {
      // The line's direction turned by 45 degrees and scaled to half the length: for (1,0) both tx
      // and ty are h/sqrt(2), so the tick is len long and centred on the end point.
      double h = len / 2, tx = (ux - uy) * h / std::sqrt(2.0), ty = (uy + ux) * h / std::sqrt(2.0);
      cairo_move_to(cr, ex - tx, ey - ty);
      cairo_line_to(cr, ex + tx, ey + ty);
      cairo_stroke(cr);
      break;
    }
    default:
      break;
  }
  cairo_restore(cr);
}

// Arrow at the drawing point (wx, wy) arriving along the drawing direction
// (dx, dy).
void Raster::arrow_at(Ctx& x, double wx, double wy, double dx, double dy, int kind, double size, double angle,
                      int16_t code) {
  // Needs the drawing matrix still in force, so it must run before stroke. The direction is
  // converted as a distance, which leaves out the shift, and is then brought back to unit length
  // because the matrix may scale it.
  cairo_user_to_device(x.cr, &wx, &wy);
  cairo_user_to_device_distance(x.cr, &dx, &dy);
  double n = std::hypot(dx, dy);
  // A line with no length has no direction, so it gets no arrow head; this also avoids dividing by
  // zero.
  if (n <= 0) return;
  arrow(x.cr, wx, wy, dx / n, dy / n, kind, size, angle, code);
}

// Marks (pixels): 1 dot, 2 cross, 3 diagonal cross, 4 circle, 5 square,
// 6 triangle, 7 filled circle, 8 filled square, 9 filled triangle; others
// a circle with a cross.
void Raster::mark(cairo_t* cr, double px, double py, double size, int m, int16_t code) {
  double h = size / 2;
  // Marks keep a half size of at least 1.5 pixels so that they stay visible at small sizes. Mark 1
  // ignores the size altogether.
  if (h < 1.5) h = 1.5;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  colour(cr, code);
  cairo_set_line_width(cr, 1.0);
  switch (m) {
    case 1: cairo_arc(cr, px, py, 1.5, 0, 2 * kPi); cairo_fill(cr); break;
    case 2:
      cairo_move_to(cr, px - h, py); cairo_line_to(cr, px + h, py);
      cairo_move_to(cr, px, py - h); cairo_line_to(cr, px, py + h);
      cairo_stroke(cr);
      break;
    case 3:
      cairo_move_to(cr, px - h, py - h); cairo_line_to(cr, px + h, py + h);
      cairo_move_to(cr, px - h, py + h); cairo_line_to(cr, px + h, py - h);
      cairo_stroke(cr);
      break;
    case 4: cairo_arc(cr, px, py, h, 0, 2 * kPi); cairo_stroke(cr); break;
    case 5: cairo_rectangle(cr, px - h, py - h, 2 * h, 2 * h); cairo_stroke(cr); break;
    case 6: case 9:
      cairo_move_to(cr, px, py - h); cairo_line_to(cr, px + h, py + h); cairo_line_to(cr, px - h, py + h);
      cairo_close_path(cr);
      if (m == 6) cairo_stroke(cr); else cairo_fill(cr);
      break;
    case 7: cairo_arc(cr, px, py, h, 0, 2 * kPi); cairo_fill(cr); break;
    case 8: cairo_rectangle(cr, px - h, py - h, 2 * h, 2 * h); cairo_fill(cr); break;
    default:
      cairo_arc(cr, px, py, h, 0, 2 * kPi);
      cairo_move_to(cr, px - h, py); cairo_line_to(cr, px + h, py);
      cairo_move_to(cr, px, py - h); cairo_line_to(cr, px, py + h);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

// Texts: the base point, the text's angle and size go to pixels; the
// glyphs are laid out in pixel space at that angle.
void Raster::text(const Call& c, Ctx& x) {
  // The two argument layouts differ: a centred text has no end point, so its font is argument 7
  // and its colour 8, against 9 and 10 for the others. The font argument must hold at least
  // sizeof(OsgFont) bytes, as it is copied whole.
  const bool centred = c.op == Op::CsymbEx || c.op == Op::CsymbSpEx;
  const bool spread = c.op == Op::SymbSpEx || c.op == Op::CsymbSpEx;
  const std::string& s = c.S(0);
  OsgFont font;
  int fk = centred ? 7 : 9;
  std::memcpy(&font, c.S(size_t(fk)).data(), sizeof font);
  double px, py, dir, size, ratio;
  bool italic;
  double ex = 0, ey = 0;
  if (centred) {
    px = c.R(1); py = c.R(2); dir = c.R(3); size = c.R(4); ratio = c.R(5); italic = c.I(6) != 0;
  } else {
    px = c.R(1); py = c.R(2); ex = c.R(3); ey = c.R(4); dir = c.R(5); size = c.R(6);
    italic = c.I(7) != 0; ratio = c.R(8);
  }
  int16_t code = int16_t(c.I(size_t(fk + 1)));
  // From here on each way out has to restore the context, as begin has already saved it.
  if (!(size > 0)) return void(cairo_restore(x.cr));
  if (!(ratio > 0)) ratio = 1;
  // A string's direction is its characters' angle against its base line,
  // which may itself be turned; a centred string's is the text's angle.
  double angle = dir;
  // With a base line from (0,0) to (0,10) and dir 0 the text runs at pi/2. When both points
  // coincide there is no base line and dir alone counts.
  if (!centred && (ex != px || ey != py)) angle += std::atan2(ey - py, ex - px);
  double ux = std::cos(angle), uy = std::sin(angle);
  double dx = px, dy = py;
  cairo_user_to_device(x.cr, &dx, &dy);
  // Sending a unit vector through the matrix gives both the angle in pixel space and, from its
  // length, the pixels per drawing unit along the text. A window matrix that flips y thus turns
  // the angle the right way too.
  cairo_user_to_device_distance(x.cr, &ux, &uy);
  double scale = std::hypot(ux, uy);
  double ang = std::atan2(uy, ux);
  double size_px = size * scale;
  cairo_identity_matrix(x.cr);
  colour(x.cr, code);
  // Text under half a pixel is left out, and so is text beyond 10000 pixels.
  if (size_px < 0.5 || size_px > 10000) return void(cairo_restore(x.cr));
  if (!spread || centred) {
    draw_text(x.cr, s, &font, size_px, ang, ratio, italic, dx, dy, centred ? 1 : 0);
  } else {
    // Characters spread evenly from the start to the end point.
    std::vector<std::string> chars;
    for (size_t k = 0; k < s.size();) {
      unsigned char b = static_cast<unsigned char>(s[k]);
      // A lead byte and the byte after it form one character and must not be split. A lead byte at
      // the very end of the string is taken alone, so the read stays inside the string.
      size_t n = qor::is_lead(b) && k + 1 < s.size() ? 2 : 1;
      chars.push_back(s.substr(k, n));
      k += n;
    }
    double qx = ex, qy = ey;
    cairo_save(x.cr);
    // The matrix was set to the identity above, so the drawing matrix is put back for a moment to
    // convert the end point.
    world(x, true);
    cairo_user_to_device(x.cr, &qx, &qy);
    cairo_restore(x.cr);
    size_t n = chars.size();
    for (size_t k = 0; k < n; ++k) {
      // Three characters start at 0, 0.5 and 1 of the way, so the last one begins at the end point
      // and runs past it. A single character sits at the start, which avoids dividing by zero.
      double t = n > 1 ? double(k) / double(n - 1) : 0.0;
      draw_text(x.cr, chars[k], &font, size_px, ang, ratio, italic, dx + (qx - dx) * t, dy + (qy - dy) * t, 0);
    }
  }
  cairo_restore(x.cr);
}

// One part record of a fill shape added to the current path.
void Raster::part_path(cairo_t* cr, const std::string& p, bool& first) {
  // A record is a 16-bit kind followed by doubles from byte 2 on, without padding.
  auto rd = [&](size_t k) { return qor::ld_f64(p.data() + 2 + 8 * k); };
  int16_t kind = qor::ld_i16(p.data());
  // Links a part to the one before it: the first point of an outline moves, later ones draw a
  // line, so gaps between parts are bridged.
  auto to = [&](double x, double y) {
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  };
  double v[8];
  // Number of doubles each kind uses; the largest, kind 27 with 8, fills 2 + 64 = 66 bytes. An
  // unknown kind reads nothing and adds nothing. One non-finite value drops the whole part, since
  // cairo must not be given it.
  size_t need = kind == 2 ? 4 : kind == 3 ? 6 : kind == 4 ? 3 : kind == 6 ? 2 : kind == 26 ? 7 : kind == 27 ? 8 : 0;
  for (size_t k = 0; k < need; ++k) {
    v[k] = rd(k);
    if (!std::isfinite(v[k])) return;
  }
  switch (kind) {
    case 2: to(v[0], v[1]); cairo_line_to(cr, v[2], v[3]); break;
    case 3: to(v[0], v[1]); arc3(cr, v); break;
    case 4:
      cairo_new_sub_path(cr);
      cairo_arc(cr, v[0], v[1], std::fabs(v[2]), 0, 2 * kPi);
      cairo_close_path(cr);
      // A full circle is an outline of its own, so the next part has to start a new one rather
      // than be joined to it by a line.
      first = true;
      break;
    case 6: to(v[0], v[1]); break;
    case 26: {
      // A zero half axis would make the scaled matrix singular and put the context in error.
      if (std::fabs(v[2]) < 1e-12 || std::fabs(v[3]) < 1e-12) break;
      cairo_matrix_t m;
      cairo_get_matrix(cr, &m);
      // Start point of the arc in drawing coordinates: (a cos t, b sin t) turned by the ellipse's
      // rotation and moved to its centre. It is worked out by hand so that the joining line is
      // added before the matrix is changed.
      double sx = v[0] + v[2] * std::cos(v[5]) * std::cos(v[4]) - v[3] * std::sin(v[5]) * std::sin(v[4]);
      double sy = v[1] + v[2] * std::cos(v[5]) * std::sin(v[4]) + v[3] * std::sin(v[5]) * std::cos(v[4]);
      to(sx, sy);
      cairo_translate(cr, v[0], v[1]);
      cairo_rotate(cr, v[4]);
      cairo_scale(cr, v[2], v[3]);
      cairo_arc(cr, 0, 0, 1, v[5], v[6]);
      // Puts the matrix back for the next part; the arc already added keeps its place.
      cairo_set_matrix(cr, &m);
      break;
    }
    case 27: to(v[0], v[1]); cairo_curve_to(cr, v[2], v[3], v[4], v[5], v[6], v[7]); break;
    default: break;
  }
}

// Hatch families of the region, clipped to its area (the current path).
void Raster::hatch(Ctx& x) {
  const std::string& g = hatch_geometry_;
  const std::string& st = hatch_styles_;
  int16_t kind = qor::ld_i16(g.data());
  double x0, y0, x1, y1;
  // The extents come back in drawing units, because the drawing matrix is in force, so they can be
  // compared directly with the hatch's origin and gap.
  cairo_clip_extents(x.cr, &x0, &y0, &x1, &y1);
  double diag = std::hypot(x1 - x0, y1 - y0);
  if (kind == 2) {
    int n = qor::ld_i16(g.data() + 2);
    int ns = qor::ld_i16(st.data());
    for (int f = 0; f < n; ++f) {
      const char* r = g.data() + 4 + 32 * f;
      double ox = qor::ld_f64(r), oy = qor::ld_f64(r + 8), ang = qor::ld_f64(r + 16), gap = qor::ld_f64(r + 24);
      if (!std::isfinite(ox) || !std::isfinite(oy) || !std::isfinite(ang) || !(gap > 0) || !std::isfinite(gap))
        continue;
      // Used for a family without a style record: colour 1, solid, 0.13 mm wide.
      int16_t code = 1;
      OsgLineType t{};
      double w = 0.13;
      uint8_t unit = 1;
      if (f < ns) {
        // Style records follow a 16-bit count and are 55 bytes each, packed: colour at 0, line
        // type at 2, width at 46, unit at 54. Hence the copies instead of a cast to a struct.
        const char* s = st.data() + 2 + 55 * f;
        code = qor::ld_i16(s);
        std::memcpy(&t, s + 2, sizeof t);
        w = qor::ld_f64(s + 46);
        unit = uint8_t(s[54]);
      }
      double ux = std::cos(ang), uy = std::sin(ang), nx = -uy, ny = ux;
      // Range of line numbers that crosses the clip box.
      double lo = 1e300, hi = -1e300;
      for (double cx : {x0, x1})
        for (double cy : {y0, y1}) {
          double d = ((cx - ox) * nx + (cy - oy) * ny) / gap;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
      if (hi - lo > kMaxHatchLines) continue;
      double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
      // Centres each line on the box's middle instead of on the origin, which may be far away.
      // Running one full diagonal each way then crosses the whole box.
      double along = (mx - ox) * ux + (my - oy) * uy;
      cairo_new_path(x.cr);
      for (long k = long(std::floor(lo)); k <= long(std::ceil(hi)); ++k) {
        double bx = ox + nx * gap * double(k) + ux * along, by = oy + ny * gap * double(k) + uy * along;
        cairo_move_to(x.cr, bx - ux * diag, by - uy * diag);
        cairo_line_to(x.cr, bx + ux * diag, by + uy * diag);
      }
      // stroke restores once, so it is given a save of its own here. That also brings back the
      // drawing matrix for the next family, while the clip stays.
      cairo_save(x.cr);
      // stroke takes its width and dashes from the library's pen, so the family's style is lent to
      // it and the caller's pen put back after.
      Pen keep = lib().pen;
      lib().pen.type = t;
      lib().pen.width = std::isfinite(w) ? w : 0.13;
      lib().pen.unit = unit;
      stroke(x, t.number, code);  // restores the saved state
      lib().pen = keep;
    }
  } else if (kind == 3 && g.size() >= 4 + 16 + 56) {
    double bx = qor::ld_f64(g.data() + 4), by = qor::ld_f64(g.data() + 12);
    double px = qor::ld_f64(g.data() + 20), py = qor::ld_f64(g.data() + 28);
    int16_t code = st.size() >= 4 ? qor::ld_i16(st.data() + 2) : 1;
    if (!(px > 0) || !(py > 0) || !std::isfinite(bx) || !std::isfinite(by)) return;
    double nx = (x1 - x0) / px, ny = (y1 - y0) / py;
    // Written as a negation so that NaN stops here too; at most 200000 dots pass.
    if (!(nx * ny < kMaxHatchLines * 10.0)) return;
    colour(x.cr, code);
    // Starts on the last grid column at or before the left edge, so the dots stay tied to the
    // origin: origin 1, pitch 4 and edge 10 give 9.
    for (double gx = bx + std::floor((x0 - bx) / px) * px; gx <= x1; gx += px)
      for (double gy = by + std::floor((y0 - by) / py) * py; gy <= y1; gy += py) {
        double dx = gx, dy = gy;
        cairo_user_to_device(x.cr, &dx, &dy);
        cairo_save(x.cr);
        cairo_identity_matrix(x.cr);
        cairo_rectangle(x.cr, std::floor(dx), std::floor(dy), 1, 1);
        cairo_fill(x.cr);
        cairo_restore(x.cr);
      }
  }
}

void Raster::region_end(const Call& c) {
  Ctx x;
  if (!rgn_ || !begin(c, x)) return;
  // Where shapes overlap an even number of times nothing is filled, so a shape lying inside
  // another cuts a hole whichever way either was drawn.
  cairo_set_fill_rule(x.cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const Part& s : shapes_) {
    // the path keeps device coordinates: placing a shape's parts and
    // restoring the matrix leaves them placed
    cairo_save(x.cr);
    if (s.placed) {
      cairo_matrix_t v;
      cairo_matrix_init(&v, s.view[0], s.view[2], s.view[1], s.view[3], s.view[4], s.view[5]);
      cairo_transform(x.cr, &v);
    }
    bool first = true;
    for (const std::string& p : s.parts) part_path(x.cr, p, first);
    cairo_close_path(x.cr);
    cairo_restore(x.cr);
  }
  // Clipping and filling both use up the path, but the outline needs it again. The copy is in
  // drawing units, so it has to be appended under the same matrix; the save around hatch sees to
  // that.
  cairo_path_t* area = cairo_copy_path(x.cr);
  if (rgn_pattern_ == -1) {
    if (hatch_set_) {
      cairo_save(x.cr);
      cairo_clip(x.cr);
      hatch(x);
      // Lifts the clip before the outline is drawn; otherwise the outer half of its width would be
      // cut off.
      cairo_restore(x.cr);
    }
  } else {
    colour(x.cr, rgn_fill_);
    cairo_fill(x.cr);
  }
  cairo_new_path(x.cr);
  cairo_append_path(x.cr, area);
  cairo_path_destroy(area);
  stroke(x, rgn_type_, rgn_outline_);
}

void Raster::bitblt(const Call& c) {
  Surface* src = lib().find(int32_t(c.I(0)));
  Surface* dst = lib().find(int32_t(c.I(1)));
  // A surface is not copied on to itself, and an unknown number on either side makes the call do
  // nothing.
  if (!src || !dst || src == dst) return;
  double sx = double(c.I(2)), sy = double(c.I(3)), sw = double(c.I(4)), sh = double(c.I(5));
  double dx = double(c.I(6)), dy = double(c.I(7)), dw = sw, dh = sh;
  if (c.op != Op::Bitblt3) {
    dw = double(c.I(8));
    dh = double(c.I(9));
  }
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  // Pixels written directly into the image, as hairline does, and drawing still pending must be
  // settled before the image is read.
  cairo_surface_flush(src->image);
  cairo_t* cr = dst->cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  // Places the source so that its pixel (sx, sy) falls on the target's (dx, dy). The clip set
  // above keeps the rest of the source out.
  cairo_set_source_surface(cr, src->image, -sx, -sy);
  // Replaces the target's pixels instead of blending over them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A solid line one pixel wide straight into the image (the common case
// of long redraws): its ends to pixels, clipped to the image, stepped
// pixel by pixel. False when the line needs the general path.
bool Raster::hairline(const Call& c) {
  const Pen& p = lib().pen;
  // A view transform, a dashed style or a pen wider than one pixel needs cairo. At 96 pixels per
  // inch, millimetre widths up to about 0.26 qualify.
  if (width_px() > 1.0 || p.view_mode != 0 || (c.I(4) != 0 && p.type.count > 0)) return false;
  Surface* s = lib().find(c.rec->surface);
  if (!s) return false;
  auto dev = [&](double wx, double wy, double& px, double& py) {
    px = s->m[0] * wx + s->m[1] * wy + s->m[2] - s->ox;
    py = s->m[3] * wx + s->m[4] * wy + s->m[5] - s->oy;
  };
  double x0, y0, x1, y1;
  dev(c.R(0), c.R(1), x0, y0);
  dev(c.R(2), c.R(3), x1, y1);
  // Clip (Liang-Barsky) to the image, half a pixel inside its edges.
  const double lo_x = 0, lo_y = 0, hi_x = s->width - 0.5, hi_y = s->height - 0.5;
  double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
  // Narrows the kept stretch t0 to t1 against one edge; q is the movement towards the edge and r
  // the room left. From x -10 to 10 the left edge has q = -20 and r = -10, so t0 becomes 0.5 and
  // the line starts at 0. A line parallel to the edge passes or fails as a whole.
  auto clip = [&](double q, double r) {
    if (q == 0) return r >= 0;
    double t = r / q;
    if (q < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
    return true;
  };
  // True means dealt with, not drawn: a line with non-finite ends or one wholly outside the image
  // needs no second try through cairo.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return true;
  if (!clip(-dx, x0 - lo_x) || !clip(dx, hi_x - x0) || !clip(-dy, y0 - lo_y) || !clip(dy, hi_y - y0)) return true;
  long ax = std::lround(std::floor(x0 + t0 * dx)), ay = std::lround(std::floor(y0 + t0 * dy));
  long bx = std::lround(std::floor(x0 + t1 * dx)), by = std::lround(std::floor(y0 + t1 * dy));
  double rgb[3];
  colour_rgb(int32_t(c.I(5)), rgb);
  const uint32_t argb = 0xFF000000u | uint32_t(std::lround(rgb[0] * 255)) << 16 |
                        uint32_t(std::lround(rgb[1] * 255)) << 8 | uint32_t(std::lround(rgb[2] * 255));
  // cairo must finish its own drawing before the pixels are changed behind its back, and be told
  // afterwards with cairo_surface_mark_dirty.
  cairo_surface_flush(s->image);
  unsigned char* data = cairo_image_surface_get_data(s->image);
  const long stride = cairo_image_surface_get_stride(s->image);
  const long w = s->width, h = s->height;
  // Integer line stepping, with ddy kept negative so that one error term serves both axes. From
  // (0,0) to (4,2) it sets (0,0), (1,1), (2,1), (3,2), (4,2); both ends are drawn, and a line of
  // no length sets one pixel.
  long ddx = std::labs(bx - ax), ddy = -std::labs(by - ay), sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  long err = ddx + ddy;
  for (;;) {
    if (ax >= 0 && ay >= 0 && ax < w && ay < h) std::memcpy(data + ay * stride + ax * 4, &argb, 4);
    if (ax == bx && ay == by) break;
    long e2 = 2 * err;
    if (e2 >= ddy) {
      err += ddy;
      ax += sx;
    }
    if (e2 <= ddx) {
      err += ddx;
      ay += sy;
    }
  }
  cairo_surface_mark_dirty(s->image);
  return true;
}

void Raster::clothoid(cairo_t* cr, const double* v) {
  double A = v[0], pax = v[1], pay = v[2], r1 = v[3], pbx = v[5], pby = v[6], r2 = v[7];
  // The two radii become start and end positions l1 and l2 along one spiral, which is then sampled
  // in its own coordinates.
  const qor::ClothoidSpan span = qor::clothoid_span(A, r1, r2);
  A = span.A;
  const double l1 = span.l1, l2 = span.l2;
  const int d = span.d;
  double x1, y1, x2, y2, tau;
  qor::clothoid_point(l1, A, d, x1, y1, tau);
  qor::clothoid_point(l2, A, d, x2, y2, tau);
  // Turns the spiral so that its chord points from the first point to the second. The curve is
  // moved and turned but not scaled, so its size comes from A and the radii alone.
  double rot = std::atan2(pby - pay, pbx - pax) - std::atan2(y2 - y1, x2 - x1);
  double cr_ = std::cos(rot), sr = std::sin(rot);
  const int steps = 64;
  for (int k = 0; k <= steps; ++k) {
    double L = l1 + (l2 - l1) * k / steps, X, Y;
    qor::clothoid_point(L, A, d, X, Y, tau);
    X -= x1;
    Y -= y1;
    double wx = pax + cr_ * X - sr * Y, wy = pay + sr * X + cr_ * Y;
    if (k == 0) cairo_move_to(cr, wx, wy);
    else cairo_line_to(cr, wx, wy);
  }
}

// The calls that set the library state, the palette, the pen and the view,
// and the copies between surfaces; false for a call of another family.
bool Raster::state_call(const Call& c) {
  Library& l = lib();
  Pen& pen = l.pen;
  switch (c.op) {
    // These leave nothing on the image but still count as handled, so the other families are not
    // asked.
    case Op::AccessStt: case Op::AccessWdrwset: case Op::AccessEnd: case Op::DspScaleRead: case Op::SetDispDetail:
      if (c.op == Op::SetDispDetail) pen.detail = int32_t(c.I(0));
      return true;
    case Op::DbidSet: l.dbid.store(int32_t(c.I(0)), std::memory_order_relaxed); return true;
    case Op::PlaneChange: pen.plane = {uint8_t(c.I(0)), uint8_t(c.I(1)), uint8_t(c.I(2))}; return true;
    case Op::PaletSet: {
      int32_t n = int32_t(c.I(0)), count = int32_t(c.I(1)), stride = int32_t(c.I(2));
      if (n != 1 && n != 2) return true;
      const std::string& e = c.S(3);
      // Takes the first three bytes of each stride-long entry. Palette 2 follows palette 1 in the
      // same table, so its entry 5 is stored at 256 + 5 = 261.
      for (int32_t k = 0; k < count; ++k)
        for (int j = 0; j < 3; ++j) l.palette[size_t((n - 1) * 256 + k)][size_t(j)] = uint8_t(e[size_t(k * stride + j)]);
      l.palette_set[n - 1] = true;
      return true;
    }
    case Op::SetLineType:
      pen.unit = int16_t(c.I(0));
      // Zero, negative and NaN widths all become 0.13, in whatever unit the call gave.
      pen.width = c.R(1) > 0 ? c.R(1) : 0.13;
      pen.type.number = int16_t(c.I(2));
      pen.type.count = int16_t(c.I(3));
      for (int k = 0; k < 10; ++k) pen.type.segs[k] = float(c.R(size_t(4 + k)));
      return true;
    case Op::SetViewMode:
      // The six values are kept even when the mode is 0; world reads them when the mode is not.
      for (int k = 0; k < 6; ++k) pen.view[k] = c.R(size_t(k));
      pen.view_mode = int16_t(c.I(6));
      return true;
    case Op::ArrowAng: pen.arrow_angle = c.R(0); return true;
    case Op::Erase: {
      Surface* s = l.find(c.rec->surface);
      cairo_save(s->cr);
      cairo_identity_matrix(s->cr);
      cairo_set_source_rgb(s->cr, 1, 1, 1);
      // With the identity matrix and this operator the whole image turns opaque white, whatever it
      // held.
      cairo_set_operator(s->cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(s->cr);
      cairo_restore(s->cr);
      return true;
    }
    case Op::Bitblt3: bitblt(c); return true;
    case Op::Bitblt: case Op::Bitblt2: case Op::BitbltColor: scaled_copy(c); return true;
    default:
      return false;
  }
}

// The calls that draw points, lines, curves, texts, marks, symbols and
// dimensions; false for a call of another family.
bool Raster::shape_call(const Call& c) {
  Ctx x;
  switch (c.op) {
    case Op::Point:
      if (!begin(c, x)) return true;
      {
        double px = c.R(0), py = c.R(1);
        cairo_user_to_device(x.cr, &px, &py);
        cairo_identity_matrix(x.cr);
        // A block of 3 by 3 whole pixels around the one that holds the point: x = 10.7 covers
        // columns 9 to 11. The pen width plays no part.
        cairo_rectangle(x.cr, std::floor(px) - 1, std::floor(py) - 1, 3, 3);
        fill(x, int16_t(c.I(2)));
      }
      return true;
    case Op::Line:
      // The quick way comes first; it answers false before touching anything, so the line can
      // still go through cairo.
      if (hairline(c)) return true;
      if (!begin(c, x)) return true;
      cairo_move_to(x.cr, c.R(0), c.R(1));
      cairo_line_to(x.cr, c.R(2), c.R(3));
      return stroke(x, int16_t(c.I(4)), int16_t(c.I(5))), true;
    case Op::Arc: {
      if (!begin(c, x)) return true;
      double v[6];
      for (int k = 0; k < 6; ++k) v[k] = c.R(size_t(k));
      arc3(x.cr, v);
      return stroke(x, int16_t(c.I(6)), int16_t(c.I(7))), true;
    }
    case Op::Arc2:
      if (!begin(c, x)) return true;
      cairo_new_sub_path(x.cr);
      // Runs with rising angles; cairo adds full turns to the end angle while it is less than the
      // start.
      cairo_arc(x.cr, c.R(0), c.R(1), std::fabs(c.R(2)), c.R(3), c.R(4));
      return stroke(x, int16_t(c.I(5)), int16_t(c.I(6))), true;
    case Op::Circle:
      if (!begin(c, x)) return true;
      cairo_new_sub_path(x.cr);
      cairo_arc(x.cr, c.R(0), c.R(1), std::fabs(c.R(2)), 0, 2 * kPi);
      cairo_close_path(x.cr);
      return stroke(x, int16_t(c.I(3)), int16_t(c.I(4))), true;
    case Op::Ellipse:
      // The half axes are tested before begin, so this exit leaves no save open. They become scale
      // factors below, where zero would give a singular matrix.
      if (std::fabs(c.R(2)) < 1e-12 || std::fabs(c.R(3)) < 1e-12 || !begin(c, x)) return true;
      cairo_translate(x.cr, c.R(0), c.R(1));
      cairo_rotate(x.cr, c.R(4));
      cairo_scale(x.cr, c.R(2), c.R(3));
      cairo_new_sub_path(x.cr);
      cairo_arc(x.cr, 0, 0, 1, c.R(5), c.R(6));
      return stroke(x, int16_t(c.I(7)), int16_t(c.I(8))), true;
    case Op::Bezier:
      if (!begin(c, x)) return true;
      cairo_move_to(x.cr, c.R(0), c.R(1));
      cairo_curve_to(x.cr, c.R(2), c.R(3), c.R(4), c.R(5), c.R(6), c.R(7));
      return stroke(x, int16_t(c.I(8)), int16_t(c.I(9))), true;
    case Op::Clothoid: {
      if (!begin(c, x)) return true;
      double v[9];
      for (int k = 0; k < 9; ++k) v[k] = c.R(size_t(k));
      clothoid(x.cr, v);
      return stroke(x, int16_t(c.I(9)), int16_t(c.I(10))), true;
    }
    case Op::Conta: {
      int32_t n = int32_t(c.I(0));
      if (n < 2 || !begin(c, x)) return true;
      // Five values per point after the count: x, y, tangent angle, then the tangent lengths at
      // the start and end of the segment that leaves this point. With 3 points the style is
      // argument 16 and the colour 17.
      auto v = [&](int32_t k, int j) { return c.R(size_t(1 + 5 * k + j)); };
      cairo_move_to(x.cr, v(0, 0), v(0, 1));
      for (int32_t k = 0; k + 1 < n; ++k) {
        double s0 = v(k, 3), s1 = v(k, 4), a0 = v(k, 2), a1 = v(k + 1, 2);
        // Turns end points and tangents into a Bezier curve, whose control points lie a third of
        // the tangent length from the ends: from (0,0) with angle 0 and length 3 the first is
        // (1,0).
        cairo_curve_to(x.cr, v(k, 0) + s0 * std::cos(a0) / 3, v(k, 1) + s0 * std::sin(a0) / 3,
                       v(k + 1, 0) - s1 * std::cos(a1) / 3, v(k + 1, 1) - s1 * std::sin(a1) / 3, v(k + 1, 0),
                       v(k + 1, 1));
      }
      return stroke(x, int16_t(c.I(size_t(1 + 5 * n))), int16_t(c.I(size_t(2 + 5 * n)))), true;
    }
    case Op::SymbEx: case Op::SymbSpEx: case Op::CsymbEx: case Op::CsymbSpEx:
      if (!begin(c, x)) return true;
      return text(c, x), true;
    case Op::Mark: case Op::MarkSp: case Op::MarkSysplot: {
      if (!begin(c, x)) return true;
      double px = c.R(0), py = c.R(1);
      cairo_user_to_device(x.cr, &px, &py);
      bool sys = c.op == Op::MarkSysplot;
      // MarkSysplot carries no size, so it gets 3 mm and its mark number and colour sit one
      // argument earlier.
      double size = sys ? 3.0 : c.R(2);
      mark(x.cr, px, py, size * kPxPerMm, int(c.I(sys ? 2 : 3)), int16_t(c.I(sys ? 3 : 4)));
      cairo_restore(x.cr);
      return true;
    }
    case Op::Usymbol: {
      // No symbol definitions live here: the symbol's square with its
      // diagonals marks its place.
      if (!begin(c, x)) return true;
      double h = std::fabs(c.R(4)) / 2;
      cairo_translate(x.cr, c.R(1), c.R(2));
      cairo_rotate(x.cr, c.R(3));
      cairo_rectangle(x.cr, -h, -h, 2 * h, 2 * h);
      cairo_move_to(x.cr, -h, -h);
      cairo_line_to(x.cr, h, h);
      cairo_move_to(x.cr, -h, h);
      cairo_line_to(x.cr, h, -h);
      return stroke(x, 0, int16_t(c.I(5))), true;
    }
    case Op::DimLine: {
      if (!begin(c, x)) return true;
      double xs = c.R(0), ys = c.R(1), xe = c.R(2), ye = c.R(3);
      int16_t code = int16_t(c.I(11));
      // Both arrows come before the line, since drawing an arrow clears the path. Each points
      // outwards, away from the other end.
      arrow_at(x, xs, ys, xs - xe, ys - ye, int(c.I(4)), c.R(5), c.R(6), code);
      arrow_at(x, xe, ye, xe - xs, ye - ys, int(c.I(7)), c.R(8), c.R(9), code);
      cairo_move_to(x.cr, xs, ys);
      cairo_line_to(x.cr, xe, ye);
      return stroke(x, int16_t(c.I(10)), code), true;
    }
    case Op::DimArc: {
      if (!begin(c, x)) return true;
      double cx = c.R(0), cy = c.R(1), r = std::fabs(c.R(2)), a0 = c.R(3), a1 = c.R(4);
      int16_t code = int16_t(c.I(12));
      // The directions are the circle's tangents leading out of the arc: backwards at the start,
      // forwards at the end. For a0 = 0 the start arrow arrives along (0,-1).
      arrow_at(x, cx + r * std::cos(a0), cy + r * std::sin(a0), std::sin(a0), -std::cos(a0), int(c.I(5)), c.R(6),
               c.R(7), code);
      arrow_at(x, cx + r * std::cos(a1), cy + r * std::sin(a1), -std::sin(a1), std::cos(a1), int(c.I(8)), c.R(9),
               c.R(10), code);
      cairo_new_sub_path(x.cr);
      cairo_arc(x.cr, cx, cy, r, a0, a1);
      return stroke(x, int16_t(c.I(11)), code), true;
    }
    default:
      return false;
  }
}

// The calls that gather and draw polylines, fills, fill regions, hatch
// settings, shapes and the grid; false for a call of another family.
bool Raster::area_call(const Call& c) {
  Ctx x;
  switch (c.op) {
    case Op::PolySet: poly_.emplace_back(c.R(0), c.R(1)); return true;
    case Op::PolyDraw: case Op::PolyDraw2: {
      // The points are used up even when there are too few of them or the surface is missing, so
      // they cannot leak into the next polyline.
      auto pts = std::move(poly_);
      poly_.clear();
      if (pts.size() < 2 || !begin(c, x)) return true;
      bool arrows = c.op == Op::PolyDraw2;
      // PolyDraw2 puts six arrow arguments, three per end, in front of the style and colour.
      size_t si = arrows ? 6 : 0;
      int16_t code = int16_t(c.I(si + 1));
      if (arrows) {
        const auto &p0 = pts[0], &p1 = pts[1], &q0 = pts[pts.size() - 1], &q1 = pts[pts.size() - 2];
        arrow_at(x, p0.first, p0.second, p0.first - p1.first, p0.second - p1.second, int(c.I(0)), c.R(1), c.R(2),
                 code);
        arrow_at(x, q0.first, q0.second, q0.first - q1.first, q0.second - q1.second, int(c.I(3)), c.R(4), c.R(5),
                 code);
      }
      cairo_move_to(x.cr, pts[0].first, pts[0].second);
      for (size_t k = 1; k < pts.size(); ++k) cairo_line_to(x.cr, pts[k].first, pts[k].second);
      return stroke(x, int16_t(c.I(si)), code), true;
    }
    case Op::FillStart:
      fill_pattern_ = int16_t(c.I(0));
      fill_colour_ = int16_t(c.I(1));
      fill_outline_ = int16_t(c.I(2));
      fillpts_.clear();
      return true;
    case Op::FillMidle: fillpts_.emplace_back(c.R(0), c.R(1)); return true;
    case Op::FillEnd: {
      auto pts = std::move(fillpts_);
      fillpts_.clear();
      if (pts.size() < 3 || !begin(c, x)) return true;
      cairo_set_fill_rule(x.cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_move_to(x.cr, pts[0].first, pts[0].second);
      for (size_t k = 1; k < pts.size(); ++k) cairo_line_to(x.cr, pts[k].first, pts[k].second);
      cairo_close_path(x.cr);
      colour(x.cr, fill_colour_);
      // Keeps the path so that the outline can follow it. The outline is drawn last, over the edge
      // of the fill.
      cairo_fill_preserve(x.cr);
      return stroke(x, 0, fill_outline_), true;
    }
    case Op::FillStartRgn:
      rgn_ = true;
      rgn_pattern_ = int16_t(c.I(0));
      rgn_fill_ = int16_t(c.I(1));
      rgn_outline_ = int16_t(c.I(2));
      rgn_type_ = int16_t(c.I(3));
      shapes_.clear();
      return true;
    case Op::FillEndRgn:
      region_end(c);
      rgn_ = false;
      shapes_.clear();
      return true;
    case Op::HatchSet:
      hatch_styles_ = c.S(1);
      hatch_geometry_ = c.S(2);
      hatch_set_ = true;
      return true;
    case Op::HatchRelease:
      hatch_set_ = false;
      hatch_styles_.clear();
      hatch_geometry_.clear();
      return true;
    case Op::ShapeS: {
      shape_ = Part{};
      shape_open_ = true;
      const Pen& p = lib().pen;
      // The transform is copied now because the pen's may have changed by the time the region is
      // filled.
      if (p.view_mode != 0) {
        shape_.placed = true;
        std::copy(p.view, p.view + 6, shape_.view);
      }
      return true;
    }
    case Op::ShapeM:
      if (shape_open_) shape_.parts.push_back(c.S(0));
      return true;
    case Op::ShapeEFlame: case Op::ShapeENuki:
      if (!shape_open_) return true;
      shape_.hole = c.op == Op::ShapeENuki;
      if (rgn_) shapes_.push_back(std::move(shape_));
      shape_ = Part{};
      shape_open_ = false;
      return true;
    case Op::GridDsp: {
      double px = c.R(2), py = c.R(3);
      if (!(px > 0) || !(py > 0) || !begin(c, x)) return true;
      double x0, y0, x1, y1;
      cairo_clip_extents(x.cr, &x0, &y0, &x1, &y1);
      // Stops a grid of a million points or more, or one whose count is NaN. fill is not reached
      // here, so the save from begin is undone by hand.
      if (!((x1 - x0) / px * (y1 - y0) / py < 1e6)) return cairo_restore(x.cr), true;
      for (double gx = c.R(0) + std::floor((x0 - c.R(0)) / px) * px; gx <= x1; gx += px)
        for (double gy = c.R(1) + std::floor((y0 - c.R(1)) / py) * py; gy <= y1; gy += py) {
          double dx = gx, dy = gy;
          cairo_user_to_device(x.cr, &dx, &dy);
          cairo_save(x.cr);
          cairo_identity_matrix(x.cr);
          cairo_rectangle(x.cr, std::floor(dx), std::floor(dy), 1, 1);
          // The square stays in the path at its pixel position after the restore. All points are
          // thus collected in one path and filled together in one go.
          cairo_restore(x.cr);
        }
      return fill(x, int16_t(c.I(4))), true;
    }
    default:
      return false;
  }
}

void Raster::call(const Call& c) {
  // An operation that no family knows does nothing, as the last result is not looked at.
  if (!state_call(c) && !shape_call(c)) area_call(c);
}

}  // namespace

// The caller owns the device. Each one gathers points and shapes on its own, but all share the pen
// and surfaces held by lib().
std::unique_ptr<Device> make_raster() { return std::make_unique<Raster>(); }

}  // namespace osg
