// Texts of the raster: the faces y4strcal resolves for a font name, laid
// out by cairo over freetype.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

#include "internal.h"
#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace osg {

namespace {

struct Faces {
  FT_Library ft = nullptr;
  std::map<std::string, cairo_font_face_t*> by_file;  // file + index
};

Faces& faces() {
  static Faces* f = new Faces;  // kept to the end of the process
  return *f;
}

std::string trimmed(const char* p, size_t n) {
  std::string s(p, n);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// The cairo face of a font record: its name, else its face name, resolved
// by y4strcal; null when no face is found.
cairo_font_face_t* face_of(const OsgFont* font) {
  std::string name = font ? trimmed(font->name, sizeof font->name) : std::string();
  if (name.empty() && font) name = trimmed(font->face, sizeof font->face);
  const y4strcal::Face& f = y4strcal::resolve_face(name);
  if (f.file.empty()) return nullptr;
  Faces& fs = faces();
  std::string key = f.file + '#' + std::to_string(f.index);
  auto it = fs.by_file.find(key);
  if (it != fs.by_file.end()) return it->second;
  if (!fs.ft && FT_Init_FreeType(&fs.ft) != 0) return nullptr;
  FT_Face ftf = nullptr;
  cairo_font_face_t* cf = nullptr;
  if (FT_New_Face(fs.ft, f.file.c_str(), f.index, &ftf) == 0) {
    cf = cairo_ft_font_face_create_for_ft_face(ftf, 0);
    static const cairo_user_data_key_t key_done{};
    // The freetype face lives as long as the cairo face.
    if (cairo_font_face_set_user_data(cf, &key_done, ftf, [](void* p) { FT_Done_Face(FT_Face(p)); }) !=
        CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(cf);
      FT_Done_Face(ftf);
      cf = nullptr;
    }
  }
  fs.by_file[key] = cf;
  return cf;
}

}  // namespace

void draw_text(cairo_t* cr, const std::string& cp932, const OsgFont* font, double size_px, double angle_dev,
               double ratio, bool italic, double x, double y, int align) {
  std::string utf8 = qor::cp932_to_utf8(cp932);
  if (utf8.empty()) return;
  cairo_font_face_t* face = face_of(font);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle_dev);
  cairo_scale(cr, ratio, 1.0);
  if (italic) {
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1, 0, -0.25, 1, 0, 0);
    cairo_transform(cr, &shear);
  }
  if (face) cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size_px);
  // Whole pixels, as lines are drawn: a text erased (drawn again in the
  // background colour) then leaves no faint edge behind.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  double ox = 0, oy = 0;
  if (align == 1) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    ox = -e.x_advance / 2;
    oy = size_px * 0.4;
  }
  cairo_move_to(cr, ox, oy);
  cairo_show_text(cr, utf8.c_str());
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace osg
