// One character of an outline font drawn into a memory bitmap, as the
// print system's logical fonts ask for it: faces found through the suite's
// font aliases, glyphs rendered by FreeType in one bit (print output has
// no grey edges), placed by the top-left corner of the character cell and
// turned by the escapement.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "prntools/text_raster.h"
#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace {

struct Fonts {
  std::mutex mu;
  FT_Library lib = nullptr;
  std::map<std::string, FT_Face> faces;  // by file and index
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

FT_Face face_for(const char* name) {
  const y4strcal::Face& f = y4strcal::resolve_face(name);
  if (f.file.empty()) return nullptr;
  Fonts& fs = fonts();
  if (fs.lib == nullptr && FT_Init_FreeType(&fs.lib) != 0) return nullptr;
  const std::string key = f.file + "#" + std::to_string(f.index);
  auto it = fs.faces.find(key);
  if (it != fs.faces.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(fs.lib, f.file.c_str(), f.index, &face) != 0) face = nullptr;
  fs.faces[key] = face;
  return face;
}

// The first character of a code page 932 text as a code point.
uint32_t code_point(const char* ch) {
  const size_t n = (qor::is_lead(static_cast<uint8_t>(ch[0])) && ch[1] != 0) ? 2 : 1;
  std::string u;
  if (!qor::cp932_to_utf8(std::string_view(ch, n), u) || u.empty()) return 0x3000;
  const auto* p = reinterpret_cast<const uint8_t*>(u.data());
  if (p[0] < 0x80) return p[0];
  if ((p[0] & 0xE0) == 0xC0 && u.size() >= 2) return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
  if ((p[0] & 0xF0) == 0xE0 && u.size() >= 3) return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
  return 0x3000;
}

// The pixel value of a colour in the bitmap's format.
uint32_t pixel_value(const TqdBmpDesc& d, const uint8_t rgb[3]) {
  const int bits = d.header.bit_count;
  if (bits == 24) return rgb[2] | (rgb[1] << 8) | (static_cast<uint32_t>(rgb[0]) << 16);
  const int32_t n = TqdBmp_TableEntries(&d);
  if (bits == 1) {
    // The darker entry for a dark colour, else the lighter one.
    const auto dk = [&](int i) { return TqdBmp_Darkness(d.table[i].red, d.table[i].green, d.table[i].blue); };
    const int darker = (n >= 2 && dk(1) > dk(0)) ? 1 : 0;
    return TqdBmp_Darkness(rgb[0], rgb[1], rgb[2]) > 50 ? darker : 1 - darker;
  }
  int32_t best = 0;
  long best_d = -1;
  for (int32_t i = 0; i < n; ++i) {
    const long dr = d.table[i].red - rgb[0], dg = d.table[i].green - rgb[1], db = d.table[i].blue - rgb[2];
    const long dist = dr * dr + dg * dg + db * db;
    if (best_d < 0 || dist < best_d) {
      best_d = dist;
      best = i;
    }
  }
  return static_cast<uint32_t>(best);
}

void put(TqdMemBitmap* b, int32_t x, int32_t top_row, uint32_t v) {
  const int32_t h = b->desc.header.height;
  uint8_t* row = b->bits + static_cast<int64_t>(h - 1 - top_row) * b->row_bytes;
  switch (b->desc.header.bit_count) {
    case 1: {
      const uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = v ? (row[x >> 3] | m) : (row[x >> 3] & ~m);
      break;
    }
    case 8: row[x] = static_cast<uint8_t>(v); break;
    default:
      row[3 * x] = static_cast<uint8_t>(v);
      row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
  }
}

// The em of a logical font in pixels: the character height, or the cell
// height scaled by the face's ascent and descent.
double em_of(FT_Face face, int32_t height) {
  double em = std::abs(height);
  if (height > 0 && face->units_per_EM > 0 && face->ascender - face->descender > 0)
    em = height * static_cast<double>(face->units_per_EM) / (face->ascender - face->descender);
  return em < 1 ? 1 : em;
}

}  // namespace

extern "C" int32_t TqdText_MeasureChar(const TqdLogFont* font, const char* ch, double* cx, double* cy) {
  if (font == nullptr || ch == nullptr || ch[0] == 0 || cx == nullptr || cy == nullptr || font->height == 0) return -2;
  std::lock_guard<std::mutex> lock(fonts().mu);
  FT_Face face = face_for(font->face);
  if (face == nullptr || face->units_per_EM == 0) return -1;
  const double em = em_of(face, font->height);
  const double sx = font->width != 0 ? std::abs(font->width) / (em / 2) : 1.0;
  const FT_UInt glyph = FT_Get_Char_Index(face, code_point(ch));
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
  const double unit = em / face->units_per_EM;
  *cx = face->glyph->advance.x * unit * sx;
  *cy = (face->ascender - face->descender > 0 ? face->ascender - face->descender : face->units_per_EM) * unit;
  return 0;
}

extern "C" int32_t TqdText_OutChar(TqdMemBitmap* bitmap, const TqdLogFont* font, int32_t x, int32_t y, const char* ch,
                                   const uint8_t rgb[3], TqdRect* box) {
  if (box) *box = TqdRect{{0, 0}, {-1, -1}};
  if (bitmap == nullptr || bitmap->bits == nullptr || font == nullptr || ch == nullptr || rgb == nullptr ||
      font->height == 0 || ch[0] == 0)
    return -2;
  const int bits = bitmap->desc.header.bit_count;
  if (bits != 1 && bits != 8 && bits != 24) return -2;
  std::lock_guard<std::mutex> lock(fonts().mu);
  FT_Face face = face_for(font->face);
  if (face == nullptr) return -1;
  const double em = em_of(face, font->height);
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(em * 64 + 0.5), 72, 72) != 0) return -1;
  const double sx = font->width != 0 ? std::abs(font->width) / (em / 2) : 1.0;
  const double a = font->escapement * M_PI / 1800.0;
  const double ca = std::cos(a), sa = std::sin(a);
  const double shear = font->italic ? 0.2 : 0.0;
  // Matrix in the face's y-up space: rotate(a) · shear · scale(sx, 1).
  FT_Matrix m;
  m.xx = static_cast<FT_Fixed>(std::lround(ca * sx * 65536));
  m.xy = static_cast<FT_Fixed>(std::lround((ca * shear - sa) * 65536));
  m.yx = static_cast<FT_Fixed>(std::lround(sa * sx * 65536));
  m.yy = static_cast<FT_Fixed>(std::lround((sa * shear + ca) * 65536));
  FT_Set_Transform(face, &m, nullptr);
  const FT_UInt glyph = FT_Get_Char_Index(face, code_point(ch));
  const FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
  if (FT_Load_Glyph(face, glyph, flags) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
    FT_Set_Transform(face, nullptr, nullptr);
    return 0;
  }
  FT_Set_Transform(face, nullptr, nullptr);
  // The base line's origin: the cell's top-left corner moved down by the
  // ascent, across the text's direction (rows grow downwards).
  const double ascent = face->size->metrics.ascender / 64.0;
  const double ox = x + ascent * sa, oy = y + ascent * ca;
  const FT_Bitmap& g = face->glyph->bitmap;
  const int32_t left = static_cast<int32_t>(std::lround(ox)) + face->glyph->bitmap_left;
  const int32_t top = static_cast<int32_t>(std::lround(oy)) - face->glyph->bitmap_top;
  const uint32_t v = pixel_value(bitmap->desc, rgb);
  const int32_t w = bitmap->desc.header.width, h = bitmap->desc.header.height;
  int32_t painted = 0;
  TqdRect b{{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}};
  for (unsigned r = 0; r < g.rows; ++r) {
    const uint8_t* src = g.buffer + static_cast<int64_t>(r) * g.pitch;
    for (unsigned c = 0; c < g.width; ++c) {
      if (((src[c >> 3] >> (7 - (c & 7))) & 1) == 0) continue;
      const int32_t px = left + static_cast<int32_t>(c), py = top + static_cast<int32_t>(r);
      if (px < 0 || py < 0 || px >= w || py >= h) continue;
      put(bitmap, px, py, v);
      ++painted;
      b.from.x = std::min(b.from.x, px);
      b.from.y = std::min(b.from.y, py);
      b.to.x = std::max(b.to.x, px);
      b.to.y = std::max(b.to.y, py);
    }
  }
  if (box && painted > 0) *box = b;
  return painted;
}
