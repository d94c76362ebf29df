// The cairo port: ARGB32 images (PNG out) and PDF pages. Faces come from
// y4strcal's font names, drawn by cairo over freetype.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <map>
#include <mutex>

#include "meta_play.h"
#include "qcore/text.h"
#include "y4shtgfx/port.h"
#include "y4strcal/y4strcal.h"

namespace shtgfx {

namespace {

// Lies outside the object table, whose handles count up from 1, so select() has to test for it
// before looking a handle up.
constexpr uint32_t kNullBrush = 0x80000001u;
constexpr double kPi = 3.14159265358979323846;

// Cairo faces by face file, kept for the life of the process.
cairo_font_face_t* cairo_face(const std::string& name) {
  static std::mutex mu;
  static std::map<std::string, cairo_font_face_t*>* faces = new std::map<std::string, cairo_font_face_t*>;
  static FT_Library ft = nullptr;
  const y4strcal::Face& f = y4strcal::resolve_face(name);
  if (f.file.empty()) return nullptr;
  std::lock_guard<std::mutex> g(mu);
  // One font file can hold several faces, so the index is part of the key: face 1 of a.ttc is
  // "a.ttc#1".
  std::string key = f.file + '#' + std::to_string(f.index);
  auto it = faces->find(key);
  if (it != faces->end()) return it->second;
  // A null result is stored in the map too, so a face that failed to open is not tried again.
  cairo_font_face_t* cf = nullptr;
  FT_Face ftf = nullptr;
  if ((ft || FT_Init_FreeType(&ft) == 0) && FT_New_Face(ft, f.file.c_str(), f.index, &ftf) == 0) {
    // Cairo does not take over the FreeType face. It is attached as user data so that it is closed
    // when cairo drops the last reference to the font face, not earlier.
    cf = cairo_ft_font_face_create_for_ft_face(ftf, 0);
    static const cairo_user_data_key_t done{};
    if (cairo_font_face_set_user_data(cf, &done, ftf, [](void* p) { FT_Done_Face(FT_Face(p)); }) !=
        CAIRO_STATUS_SUCCESS) {
      // The cairo face goes first because it still refers to the FreeType face.
      cairo_font_face_destroy(cf);
      FT_Done_Face(ftf);
      cf = nullptr;
    }
  }
  (*faces)[key] = cf;
  return cf;
}

// The glyph a character takes in vertical writing: the face's vertical
// form ("vert") where it has one. 0 when the face gives none.
uint32_t vertical_glyph(const std::string& name, const std::string& utf8) {
  static std::mutex mu;
  static std::map<std::string, hb_font_t*>* fonts = new std::map<std::string, hb_font_t*>;
  const y4strcal::Face& f = y4strcal::resolve_face(name);
  if (f.file.empty()) return 0;
  std::lock_guard<std::mutex> g(mu);
  std::string key = f.file + '#' + std::to_string(f.index);
  auto it = fonts->find(key);
  if (it == fonts->end()) {
    hb_blob_t* blob = hb_blob_create_from_file(f.file.c_str());
    hb_face_t* face = hb_face_create(blob, unsigned(f.index));
    // The face holds its own reference to the blob and the font its own to the face, so after
    // these releases the font in the map keeps all three alive.
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    it = fonts->emplace(key, font).first;
  }
  hb_buffer_t* b = hb_buffer_create();
  hb_buffer_add_utf8(b, utf8.c_str(), int(utf8.size()), 0, int(utf8.size()));
  hb_buffer_guess_segment_properties(b);
  // Set after the guess, which would otherwise settle on the script's usual direction, for
  // Japanese a horizontal one.
  hb_buffer_set_direction(b, HB_DIRECTION_TTB);
  hb_feature_t vert;
  hb_feature_from_string("vert", -1, &vert);
  hb_shape(it->second, b, &vert, 1);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
  // Only a character that shapes to exactly one glyph counts. In the other cases, and when the
  // face lacks the glyph (index 0), text() falls back to drawing the plain string.
  uint32_t glyph = n == 1 ? info[0].codepoint : 0;
  hb_buffer_destroy(b);
  return glyph;
}

// Colours carry red in the low byte: 0x000000FF is pure red, 0x00FF0000 pure blue.
void set_rgb(cairo_t* cr, uint32_t c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c >> 16 & 0xFF) / 255.0);
}

// One record for every tool; kind tells which fields count. Copying it copies only the pattern
// pointer. The copy in the object table is the owner, and its surface is released by
// delete_object() or by the destructor of Impl.
struct Object {
  enum Kind { Pen, Brush, Pattern, Font } kind = Pen;
  int32_t style = 0, width = 0;
  uint32_t colour = 0;
  cairo_surface_t* pattern = nullptr;
  FontSpec font;
};

}  // namespace

struct CairoPort::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool pdf = false;
  std::map<uint32_t, Object> objects;
  uint32_t next = 1;
  // Zero stands for nothing selected: stroke() then uses its default pen, and text() draws
  // nothing.
  uint32_t pen = 0, brush = kNullBrush, font = 0;
  uint32_t text_colour = 0;
  int32_t rop = kR2CopyPen;
  // The pen position is kept here and not in cairo's path, because each stroke clears the path.
  double cx = 0, cy = 0;

  ~Impl() {
    for (auto& [h, o] : objects)
      if (o.pattern) cairo_surface_destroy(o.pattern);
    // Either pointer may be null when a factory gives up half way. The context holds its own
    // reference to the surface, so it is dropped first.
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  // The raster operation as a cairo operator: not-XOR and invert become
  // the difference with white, which inverts what lies below.
  bool inverting() const { return rop == kR2NotXorPen || rop == kR2Not; }
  void source(uint32_t colour) {
    if (inverting()) {
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      // Not-XOR with colour c equals XOR with ~c, and for channels of 0 or 255 the difference
      // gives the same result as XOR. A black pen becomes white and inverts the ground (255 - 0 =
      // 255, 255 - 255 = 0); a white pen becomes black and changes nothing. kR2Not ignores the
      // pen's colour.
      set_rgb(cr, rop == kR2Not ? 0xFFFFFF : (~colour & 0xFFFFFF));
    } else {
      // Set on every call, since an earlier inverting call may have left the difference operator
      // in place.
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      set_rgb(cr, colour);
    }
  }

  const Object* pen_obj() const {
    auto it = objects.find(pen);
    return it == objects.end() ? nullptr : &it->second;
  }

  // Strokes the current path with the selected pen (the default pen is
  // black, solid, one dot).
  void stroke() {
    const Object* p = pen_obj();
    int32_t style = p ? p->style : kPsSolid;
    if (style == kPsNull) {
      // The path must go even when nothing is drawn: fill_preserve() keeps it, and it would
      // otherwise join the next figure.
      cairo_new_path(cr);
      return;
    }
    double w = p ? std::max(1, p->width) : 1;
    source(p ? p->colour : 0);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Lengths of dash and gap in turn, the same for all pen widths.
    static const double dash[] = {18, 6}, dot[] = {3, 3}, dashdot[] = {9, 6, 3, 6},
                        dashdotdot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
      case kPsDash: cairo_set_dash(cr, dash, 2, 0); break;
      case kPsDot: cairo_set_dash(cr, dot, 2, 0); break;
      case kPsDashDot: cairo_set_dash(cr, dashdot, 4, 0); break;
      case kPsDashDotDot: cairo_set_dash(cr, dashdotdot, 6, 0); break;
      default: cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_stroke(cr);
    // text() strokes its underlines directly, without setting a dash, so none may be left behind.
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  // Fills the current path and keeps it for the stroke() that follows. With the null brush the
  // path is left as it is, and only the outline gets drawn.
  void fill_preserve() {
    auto it = objects.find(brush);
    if (brush == kNullBrush || it == objects.end()) return;
    const Object& b = it->second;
    if (b.kind == Object::Pattern && b.pattern) {
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      cairo_pattern_t* pat = cairo_pattern_create_for_surface(b.pattern);
      // The 8 by 8 tile repeats from the origin of the coordinates, not from the figure's corner,
      // so neighbouring areas join without a seam. The nearest filter keeps its dots sharp.
      cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, pat);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(pat);
    } else {
      source(b.colour);
      cairo_fill_preserve(cr);
    }
  }
};

CairoPort::CairoPort(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
CairoPort::~CairoPort() = default;

// Gives null for a side outside 1 to 16384 or when cairo fails.
std::unique_ptr<CairoPort> CairoPort::image(int32_t w, int32_t h) {
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return nullptr;
  auto d = std::make_unique<Impl>();
  d->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  d->cr = cairo_create(d->surface);
  if (cairo_status(d->cr) != CAIRO_STATUS_SUCCESS) return nullptr;
  // A new ARGB32 surface is transparent, so it is painted white first; inverting operations then
  // have an opaque ground to work on.
  cairo_set_source_rgb(d->cr, 1, 1, 1);
  cairo_paint(d->cr);
  cairo_set_antialias(d->cr, CAIRO_ANTIALIAS_NONE);
  return std::unique_ptr<CairoPort>(new CairoPort(std::move(d)));
}

// The page size is in points of 1/72 inch, so an A4 sheet is about 595 by 842. The file is
// complete only after finish().
std::unique_ptr<CairoPort> CairoPort::pdf(const std::string& host_path, double w_pt, double h_pt) {
  auto d = std::make_unique<Impl>();
  d->pdf = true;
  d->surface = cairo_pdf_surface_create(host_path.c_str(), w_pt, h_pt);
  if (cairo_surface_status(d->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  d->cr = cairo_create(d->surface);
  return std::unique_ptr<CairoPort>(new CairoPort(std::move(d)));
}

std::unique_ptr<CairoPort> CairoPort::on_surface(void* cairo_surface) {
  if (cairo_surface == nullptr) return nullptr;
  auto d = std::make_unique<Impl>();
  // The port takes a reference of its own, so the caller keeps its reference and still has to
  // release it.
  d->surface = cairo_surface_reference(static_cast<cairo_surface_t*>(cairo_surface));
  d->cr = cairo_create(d->surface);
  if (cairo_status(d->cr) != CAIRO_STATUS_SUCCESS) return nullptr;
  return std::unique_ptr<CairoPort>(new CairoPort(std::move(d)));
}

// Like on_surface(), but without antialiasing, so that edges come out as in image(). A null port
// is passed on.
std::unique_ptr<CairoPort> CairoPort::on_image_surface(void* cairo_surface) {
  auto port = on_surface(cairo_surface);
  if (port) cairo_set_antialias(port->d_->cr, CAIRO_ANTIALIAS_NONE);
  return port;
}

uint32_t CairoPort::create_pen(int32_t style, int32_t width, uint32_t colour) {
  Object o;
  o.kind = Object::Pen;
  o.style = style;
  o.width = width;
  o.colour = colour;
  // All create functions draw handles from this one counter, so a pen and a font never share a
  // number. Creating a tool does not select it.
  d_->objects[d_->next] = o;
  return d_->next++;
}

uint32_t CairoPort::create_solid_brush(uint32_t colour) {
  Object o;
  o.kind = Object::Brush;
  o.colour = colour;
  d_->objects[d_->next] = o;
  return d_->next++;
}

uint32_t CairoPort::null_brush() { return kNullBrush; }

uint32_t CairoPort::create_pattern_brush(const uint32_t rgb[64]) {
  Object o;
  o.kind = Object::Pattern;
  o.pattern = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  cairo_surface_flush(o.pattern);
  unsigned char* data = cairo_image_surface_get_data(o.pattern);
  int stride = cairo_image_surface_get_stride(o.pattern);
  // Rows are addressed through cairo's stride, which may be wider than the pixels need. The flush
  // before and the mark after are required around direct pixel access.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Red and blue change places for cairo: 0x00112233 becomes 0xFF332211.
      uint32_t c = rgb[y * 8 + x];  // 0x00BBGGRR
      reinterpret_cast<uint32_t*>(data + y * stride)[x] =
          0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
  cairo_surface_mark_dirty(o.pattern);
  d_->objects[d_->next] = o;
  return d_->next++;
}

uint32_t CairoPort::create_font(const FontSpec& f) {
  Object o;
  o.kind = Object::Font;
  o.font = f;
  d_->objects[d_->next] = o;
  return d_->next++;
}

// Returns the handle that was in the same slot, so that the caller can select it again later.
// Solid and pattern brushes share one slot. An unknown handle, 0 included, changes nothing and
// returns 0.
uint32_t CairoPort::select(uint32_t handle) {
  uint32_t* slot = nullptr;
  if (handle == kNullBrush) slot = &d_->brush;
  else {
    auto it = d_->objects.find(handle);
    if (it == d_->objects.end()) return 0;
    switch (it->second.kind) {
      case Object::Pen: slot = &d_->pen; break;
      case Object::Brush:
      case Object::Pattern: slot = &d_->brush; break;
      case Object::Font: slot = &d_->font; break;
    }
  }
  uint32_t old = *slot;
  *slot = handle;
  return old;
}

void CairoPort::delete_object(uint32_t handle) {
  auto it = d_->objects.find(handle);
  if (it == d_->objects.end()) return;
  if (it->second.pattern) cairo_surface_destroy(it->second.pattern);
  d_->objects.erase(it);
  // A tool deleted while selected gives way to the default: the black pen, the null brush, or no
  // font.
  if (d_->pen == handle) d_->pen = 0;
  if (d_->brush == handle) d_->brush = kNullBrush;
  if (d_->font == handle) d_->font = 0;
}

void CairoPort::set_text_colour(uint32_t colour) { d_->text_colour = colour; }
void CairoPort::set_bk_transparent(bool) {}  // text cells are never filled

int32_t CairoPort::set_rop2(int32_t rop) {
  int32_t old = d_->rop;
  d_->rop = rop;
  return old;
}

void CairoPort::move_to(int32_t x, int32_t y) { d_->cx = x, d_->cy = y; }

void CairoPort::line_to(int32_t x, int32_t y) {
  const Object* p = d_->pen_obj();
  // An odd width is centred on the middle of a dot, an even one on the edge between two. At y = 10
  // a width of 1 runs along 10.5 and covers row 10; a width of 2 runs along 10 and covers rows 9
  // and 10.
  double off = (p ? std::max(1, p->width) : 1) % 2 ? 0.5 : 0;
  cairo_move_to(d_->cr, d_->cx + off, d_->cy + off);
  cairo_line_to(d_->cr, x + off, y + off);
  d_->stroke();
  d_->cx = x, d_->cy = y;
}

void CairoPort::rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  // The right and bottom edges are exclusive. For 0, 0, 10, 10 the path runs from 0.5 to 9.5, and
  // an outline one dot wide covers dots 0 to 9.
  cairo_rectangle(d_->cr, l + 0.5, t + 0.5, r - l - 1, b - t - 1);
  d_->fill_preserve();
  d_->stroke();
}

void CairoPort::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  // An empty box would give a scale of zero, which puts the cairo context into a lasting error
  // state.
  if (r - l < 1 || b - t < 1) return;
  cairo_save(d_->cr);
  cairo_translate(d_->cr, (l + r) / 2.0, (t + b) / 2.0);
  // A unit circle is stretched to the box: 0, 0, 20, 10 gives the centre 10, 5 and half axes of 10
  // and 5.
  cairo_scale(d_->cr, (r - l) / 2.0, (b - t) / 2.0);
  cairo_arc(d_->cr, 0, 0, 1, 0, 2 * kPi);
  // Restored before drawing: the path survives the restore, while the pen would otherwise be
  // stretched along with the circle.
  cairo_restore(d_->cr);
  d_->fill_preserve();
  d_->stroke();
}

// n counts points, so xy holds 2 * n values. The figure is closed back to its first point.
void CairoPort::polygon(const int32_t* xy, size_t n) {
  if (n < 2 || !xy) return;
  cairo_move_to(d_->cr, xy[0] + 0.5, xy[1] + 0.5);
  for (size_t i = 1; i < n; ++i) cairo_line_to(d_->cr, xy[2 * i] + 0.5, xy[2 * i + 1] + 0.5);
  cairo_close_path(d_->cr);
  d_->fill_preserve();
  d_->stroke();
}

// Uses neither the selected pen nor the brush, but does follow the raster operation through
// source(). No half dot is added, as a fill reaches exactly to its edges.
void CairoPort::fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) {
  cairo_rectangle(d_->cr, l, t, r - l, b - t);
  d_->source(colour);
  cairo_fill(d_->cr);
}

void CairoPort::text(int32_t x, int32_t y, std::string_view ch) {
  auto it = d_->objects.find(d_->font);
  if (it == d_->objects.end() || ch.empty()) return;
  const FontSpec& f = it->second.font;
  std::string utf8 = qor::cp932_to_utf8(ch);
  if (utf8.empty() || utf8 == " ") return;
  // A leading '@' marks a face for vertical writing; the face itself is looked up without it.
  bool at = !f.face.empty() && f.face[0] == '@';
  cairo_font_face_t* face = cairo_face(at ? f.face.substr(1) : f.face);
  double em = std::abs(f.height);
  if (em < 1) return;
  // The natural width of a half-width cell is half the height. With height 20, a width of 10 gives
  // the scale 1 and a width of 5 gives 0.5; width 0 leaves the face's own proportions.
  double xs = f.width ? f.width / (em / 2) : 1.0;
  cairo_t* cr = d_->cr;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The escapement is in tenths of a degree, counterclockwise. Cairo turns clockwise for positive
  // angles as y grows downward, hence the minus sign: 900 makes the line run upward.
  cairo_rotate(cr, -f.escapement / 10.0 * kPi / 180);
  if (face) cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, em);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // y is the top of the cell, so the baseline is placed by fitting ascent and descent into the em.
  // With em 20, ascent 18 and descent 6 it lies at 18 * 20 / 24 = 15.
  double ascent = fe.ascent * em / (fe.ascent + fe.descent);
  cairo_text_extents_t te;
  cairo_text_extents(cr, utf8.c_str(), &te);
  d_->source(d_->text_colour);
  // Only two-byte characters are set upright; single-byte ones stay turned with the line.
  const bool upright = at && ch.size() == 2;
  if (upright) {
    // an upright character in a vertical line: turned back about its
    // cell, in the face's vertical form
    cairo_translate(cr, te.x_advance * xs / 2, em / 2);
    // With an escapement of 2700 the line runs downward, turned 90 degrees clockwise, and this
    // quarter turn back sets the character upright.
    cairo_rotate(cr, -kPi / 2);
    cairo_scale(cr, xs, 1);
    if (uint32_t glyph = vertical_glyph(f.face.substr(1), utf8)) {
      // The origin is now the middle of the cell, so the glyph starts half its advance to the left
      // and its baseline is measured from half the em.
      cairo_glyph_t gl{glyph, -te.x_advance / 2, ascent - em / 2};
      cairo_show_glyphs(cr, &gl, 1);
      cairo_new_path(cr);
      cairo_restore(cr);
      return;
    }
    cairo_move_to(cr, -te.x_advance / 2, ascent - em / 2);
  } else {
    cairo_scale(cr, xs, 1);
    if (f.italic) {
      cairo_matrix_t shear;
      // Slants by a quarter: x becomes x - y / 4, so a point 20 above the baseline lies 5 further
      // right than one on it.
      cairo_matrix_init(&shear, 1, 0, -0.25, 1, 0, 0);
      cairo_transform(cr, &shear);
    }
    cairo_move_to(cr, 0, ascent);
  }
  cairo_show_text(cr, utf8.c_str());
  // Bold is imitated by a second pass 0.6 to the right. Upright characters are left out.
  if (f.weight >= 700) {
    cairo_move_to(cr, 0.6, ascent);
    if (!upright) cairo_show_text(cr, utf8.c_str());
  }
  // Showing text leaves a current point behind, which must not run into the lines below.
  cairo_new_path(cr);
  if (f.underline || f.strike) {
    cairo_set_line_width(cr, std::max(1.0, em / 16));
    // The underline lies 1 below the baseline, the strike line at half the cell. When both are
    // wanted, this stroke is the underline and the strike line follows.
    double yy = f.underline ? ascent + 1 : em / 2;
    cairo_move_to(cr, 0, yy);
    cairo_line_to(cr, te.x_advance, yy);
    cairo_stroke(cr);
    if (f.underline && f.strike) {
      cairo_move_to(cr, 0, em / 2);
      cairo_line_to(cr, te.x_advance, em / 2);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// The edges may be reversed, which mirrors the picture: with l = 100, r = 0 and w = 50 the scale
// is -2, and column 0 lands between 98 and 100.
void CairoPort::stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                              int32_t h) {
  if (w < 1 || h < 1 || r == l || b == t || !argb) return;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = argb[size_t(y) * size_t(w) + size_t(x)] | 0xFF000000u;
  cairo_surface_mark_dirty(img);
  cairo_t* cr = d_->cr;
  cairo_save(cr);
  // The pixels replace what lies below, whatever operator an earlier call left. The clip confines
  // the paint, which would otherwise reach over the whole surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t));
  cairo_clip(cr);
  cairo_translate(cr, l, t);
  cairo_scale(cr, double(r - l) / w, double(b - t) / h);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

void CairoPort::play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) {
  cairo_save(d_->cr);
  cairo_rectangle(d_->cr, std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t));
  cairo_clip(d_->cr);
  // Playing goes through this port and may change its selections. They are put back straight into
  // the fields, as select() cannot set a slot to 0, and cairo_restore() does not know of them.
  uint32_t pen = d_->pen, brush = d_->brush, font = d_->font, ink = d_->text_colour;
  play_on_port(*this, l, t, r, b, bytes);
  d_->pen = pen, d_->brush = brush, d_->font = font, d_->text_colour = ink;
  cairo_restore(d_->cr);
}

bool CairoPort::write_png(const std::string& host_path) {
  if (d_->pdf) return false;
  cairo_surface_flush(d_->surface);
  return cairo_surface_write_to_png(d_->surface, host_path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Gives the colour in the byte order of the drawing calls, red lowest. 0xFFFFFFFF means no pixel
// (a PDF port or a point outside) and cannot be a colour, whose top byte is 0.
uint32_t CairoPort::pixel(int32_t x, int32_t y) const {
  if (d_->pdf) return 0xFFFFFFFFu;
  cairo_surface_flush(d_->surface);
  int w = cairo_image_surface_get_width(d_->surface), h = cairo_image_surface_get_height(d_->surface);
  if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFFu;
  const unsigned char* data = cairo_image_surface_get_data(d_->surface);
  uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(d_->surface))[x];
  return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
}

// Belongs between pages only, since finish() emits the last one itself. On an image it does
// nothing.
void CairoPort::next_page() {
  if (d_->pdf) cairo_show_page(d_->cr);
}

bool CairoPort::finish() {
  if (!d_->pdf) return false;
  cairo_show_page(d_->cr);
  cairo_destroy(d_->cr);
  d_->cr = nullptr;
  cairo_surface_finish(d_->surface);
  // The end of the file is written by the finish above, so the status is read after it, and before
  // the surface is released.
  bool ok = cairo_surface_status(d_->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(d_->surface);
  d_->surface = nullptr;
  // further calls draw into a scratch image
  d_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  d_->cr = cairo_create(d_->surface);
  // From here the port counts as an image: a second finish() returns false and next_page() does
  // nothing.
  d_->pdf = false;
  return ok;
}

}  // namespace shtgfx
