// Our enhanced-metafile writer: the records the suite's metafile libraries
// draw with, kept in memory in the order they are made and closed with the
// header (bounds, frame, reference device, description) and the end
// record. Object indices are handed out as the system does: the lowest
// free index from 1, freed again by delete_object.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "metafile/device.h"

namespace metafile {

// Record types used by the writer, the readers and the record dump.
namespace emr {
enum : uint32_t {
  Header = 1, PolyBezier = 2, Polygon = 3, Polyline = 4, PolyBezierTo = 5, PolylineTo = 6, Eof = 14,
  SetPixelV = 15, SetMapMode = 17, SetBkMode = 18, SetPolyFillMode = 19, SetRop2 = 20, SetTextAlign = 22,
  SetTextColor = 24, SetBkColor = 25, MoveToEx = 27, SetWindowExtEx = 9, SetWindowOrgEx = 10,
  SetViewportExtEx = 11, SetViewportOrgEx = 12, SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39,
  DeleteObject = 40, Ellipse = 42, Rectangle = 43, Arc = 45, SelectPalette = 48, CreatePalette = 49,
  RealizePalette = 52, LineTo = 54, ArcTo = 55, BeginPath = 59, EndPath = 60, CloseFigure = 61, FillPath = 62,
  GdiComment = 70, ExtCreateFontIndirectW = 82, ExtTextOutW = 84, Polygon16 = 86, Polyline16 = 87,
  CreateMonoBrush = 93, ExtCreatePen = 95, StretchDIBits = 81, CreateDibPatternBrushPt = 94,
};
}  // namespace emr

// GDI constants the libraries use.
namespace gdi {
enum : uint32_t {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_USERSTYLE = 7,
  PS_ENDCAP_FLAT = 0x200, PS_JOIN_MITER = 0x2000, PS_GEOMETRIC = 0x10000,
  BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3,
  HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5,
  MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8, TRANSPARENT = 1, ALTERNATE = 1, WINDING = 2,
  R2_MASKPEN = 9, R2_COPYPEN = 13, TA_BOTTOM = 8, TA_LEFT = 0, PC_RESERVED = 1,
  SHIFTJIS_CHARSET = 128, FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_MODERN = 0x30, FF_ROMAN = 0x10,
};
}  // namespace gdi

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A font as LOGFONT holds it; the face in UTF-16, at most 31 characters.
struct Font {
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strike_out = 0, charset = 0;
  uint8_t out_precision = 0, clip_precision = 0, quality = 0, pitch_family = 0;
  std::u16string face;
};

// 0x00BBGGRR from red, green and blue.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return (r & 255) | (g & 255) << 8 | (b & 255) << 16; }

class EmfWriter {
 public:
  // Starts a metafile made on `dev` with the frame (l, t, r, b) in
  // hundredths of a millimetre and the description.
  EmfWriter(const RefDevice& dev, int32_t l, int32_t t, int32_t r, int32_t b, std::u16string_view description);

  // ---- state
  void set_map_mode(uint32_t mode);
  void set_window_ext(int32_t x, int32_t y);
  void set_window_org(int32_t x, int32_t y);
  void set_viewport_ext(int32_t x, int32_t y);
  void set_viewport_org(int32_t x, int32_t y);
  void set_bk_mode(uint32_t mode);
  void set_poly_fill_mode(uint32_t mode);
  void set_rop2(uint32_t rop);
  void set_text_align(uint32_t align);
  void set_text_color(uint32_t color);
  void set_bk_color(uint32_t color);

  // ---- objects (answers the object index)
  uint32_t create_pen(uint32_t style, int32_t width, uint32_t color);
  uint32_t ext_create_pen(uint32_t style, int32_t width, uint32_t color, const std::vector<uint32_t>& user_style);
  uint32_t create_brush(uint32_t style, uint32_t color, uint32_t hatch);
  // A brush of an 8 x 8 monochrome pattern, one row a word (low byte).
  uint32_t create_mono_brush(const uint16_t rows[8]);
  // A brush of an 8 x 8 colour pattern (0x00BBGGRR, top row first).
  uint32_t create_pattern_brush(const uint32_t rgb[64]);
  uint32_t create_font(const Font& f);
  // A logical palette of colours 0x00BBGGRR, each entry flagged `flags`.
  uint32_t create_palette(const std::vector<uint32_t>& colors, uint8_t flags);
  void select_object(uint32_t index);
  void select_palette(uint32_t index);
  void realize_palette();
  void delete_object(uint32_t index);

  // ---- drawing, in logical coordinates
  void move_to(Point p);
  void line_to(Point p);
  void polyline_to(const Point* p, size_t n);
  void polyline(const Point* p, size_t n);
  void polygon(const Point* p, size_t n);
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
  void arc(int32_t l, int32_t t, int32_t r, int32_t b, Point start, Point end);
  void arc_to(int32_t l, int32_t t, int32_t r, int32_t b, Point start, Point end);
  void set_pixel(Point p, uint32_t color);
  // Text at p in the selected font; `advance` per character (logical).
  // The record's bounds, and the picture's, hold the whole character
  // cells: along the baseline by the advances, across it by the font's
  // height, on the sides the text alignment gives.
  void text_out(Point p, std::u16string_view text, const std::vector<int32_t>& advance);
  void comment(const void* data, size_t n);
  // A picture (0xAARRGGBB, w x h, top row first) stretched into the
  // rectangle as a 24-bit device-independent bitmap (source copy). False,
  // and nothing written, for an empty or too large picture.
  bool stretch_dib(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w, int32_t h);
  void begin_path();
  void end_path();
  void close_figure();
  void fill_path();

  // Ends the metafile (end record, header filled in) and answers its
  // bytes. The writer is finished afterwards. A writer that streams
  // (stream_to) writes the rest and the header to its file instead and
  // answers nothing.
  std::string finish();

  // From now on the records go to the file `fd` (positioned at its start,
  // nothing written yet) as they are made, in pieces of about
  // kStreamPiece bytes, and finish() writes the header at the start last:
  // the metafile's bytes are the same, and memory stays that of one piece
  // whatever the picture's size.
  void stream_to(int fd);
  // False once a write to the file failed (the file is then no metafile).
  bool stream_ok() const { return stream_ok_; }
  static constexpr size_t kStreamPiece = size_t(1) << 20;

  size_t records() const { return records_; }
  size_t bytes() const { return written_ + buf_.size(); }
  uint32_t handles() const { return uint32_t(used_.size()); }

 private:
  std::string& rec(uint32_t type, size_t size);
  void put_u32(uint32_t v);
  void put_i32(int32_t v) { put_u32(uint32_t(v)); }
  void points(uint32_t type, const Point* p, size_t n);
  uint32_t new_object();
  void bound(Point p);
  void bound_box(int32_t l, int32_t t, int32_t r, int32_t b) { bound({l, t}), bound({r, b}); }
  int64_t dev_x(int64_t x) const;
  int64_t dev_y(int64_t y) const;

  RefDevice dev_;
  std::string buf_;
  size_t records_ = 0;
  std::vector<bool> used_{true};  // index 0 is the metafile itself
  int32_t wex_ = 1, wey_ = 1, wox_ = 0, woy_ = 0, vex_ = 1, vey_ = 1, vox_ = 0, voy_ = 0;
  bool mapped_ = false;
  // What the text's character cells need: the height and escapement of
  // each font made (by object index), of the font selected, and the
  // text alignment.
  struct CellFont {
    int32_t height = 0, escapement = 0;
  };
  std::map<uint32_t, CellFont> fonts_;
  CellFont font_;
  uint32_t align_ = 0;
  void bound_device(int64_t x, int64_t y);
  bool any_ = false;
  int64_t bl_ = 0, bt_ = 0, br_ = 0, bb_ = 0;
  bool finished_ = false;
  // streaming
  void flush();
  void fill_header(char* h, size_t total) const;
  int fd_ = -1;
  bool stream_ok_ = true;
  size_t written_ = 0;     // bytes already in the file
  std::string header_;     // the header record, once it went to the file
};

// UTF-16 of code page 932 text (an unconvertible byte becomes U+FFFD).
std::u16string cp932_to_utf16(std::string_view s);
// Code page 932 of UTF-16 text ('?' for what has no form).
std::string utf16_to_cp932(std::u16string_view s);

}  // namespace metafile
