// The drawing primitives of the metafile libraries: drawing units (0.01 mm,
// y up) through the coordinate pipeline into records of an enhanced
// metafile, with the pens, brushes and fonts of the resources, dashed
// lines through the dash walker, fills as filled paths and the polyline
// buffer. Two forms share it: the clipboard server's put face and the GDI
// metafile drawing library (Form::GdiMeta), which differ where the Form
// says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "metafile/emf.h"
#include "metafile/lineattr.h"
#include "metafile/resources.h"
#include "metafile/styled.h"

namespace metafile {

enum class Form {
  PutFace,  // clipboard server: device factor then 16-bit scaling, 2000-point buffer
  GdiMeta,  // drawing library: 16-bit scaling then device factor, 500-point buffer
};

// What the drawing library adds to colours and widths per layer.
class Conditions {
 public:
  virtual ~Conditions() = default;
  virtual int32_t style_mode() const = 0;
  virtual int32_t width_mode() const = 0;
  // The pen colour of (layer, colour number) given its palette colour.
  virtual uint32_t pen_color(int32_t layer, int32_t k, uint32_t palette) const = 0;
  virtual uint32_t paint_color(int32_t layer, int32_t k, uint32_t palette) const = 0;
  // The pen width of (layer, colour number) given the width so far.
  virtual int32_t pen_width(int32_t layer, int32_t k, int32_t w) const = 0;
};

struct PainterSetup {
  Form form = Form::GdiMeta;
  RefDevice device;
  int32_t width = 0, height = 0;  // the drawing, in drawing units
  // PutFace: the caller's drawing rectangle (the frame is it grown by
  // 100 units on every side; the centre line is its middle).
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool switch16 = false;          // 16-bit coordinates wanted
  ColorTable pen, paint;
  std::vector<Pattern> patterns;
  PatternSource pattern_source = nullptr;
  const Conditions* conditions = nullptr;  // GdiMeta only
  bool monochrome = false;
  int32_t display_mode = 0;                // PutFace only
};

class Painter {
 public:
  explicit Painter(const PainterSetup& setup);

  // ---- geometry of the metafile
  bool scaled16() const { return flag16_; }
  double s() const { return s_; }
  double kx() const { return kx_; }
  double ky() const { return ky_; }
  Point map(double x, double y) const;        // the whole pipeline
  int32_t length(double l) const;             // a length: device factor only
  int32_t height_of(double h) const;          // a character height

  // ---- colour tables (the palette exports)
  Resources& resources() { return res_; }
  // The display mode of the put face (0, 1, 2).
  void set_display_mode(int32_t mode) { set_.display_mode = mode; }
  // The number of the first paint pattern of kind 1 (bitmap), 0 for none.
  int32_t first_bitmap_pattern() const;

  // ---- drawing (colours as layer and colour number; `t` the line type
  // of the plain operations)
  void line(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void point_arc(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t cx, int32_t cy, int32_t r,
                 int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir);
  void rect_arc(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t x, int32_t y, int32_t w,
                int32_t h, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir);
  void full_arc(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t cx, int32_t cy, int32_t r);
  void polyline_start(int32_t layer, int32_t k, int32_t t, const LINEATTR* a);
  void polyline_point(int32_t x, int32_t y);
  void polyline_end();
  // `face` and `text` code page 932, zero-terminated (a longer text than
  // kMaxText bytes is cut at a character).
  void string(int32_t layer, int32_t k, const char* face, int32_t height, int32_t ratio, bool italic,
              int32_t angle, int32_t x, int32_t y, const char* text, bool ex_form);
  int32_t marker(int32_t layer, int32_t k, int32_t x, int32_t y);
  // A fill with a paint colour, or with a pen colour (`pen_color`).
  void paint_start(int32_t layer, int32_t k, int32_t pattern, bool pen_color);
  void paint_end();

  // Ends the metafile and answers its bytes (every object released).
  std::string finish();

  static constexpr size_t kMaxText = 1024;
  EmfWriter& writer() { return *w_; }

 private:
  struct PenChoice {
    bool dashed = false;
  };
  void select_line_pen(int32_t layer, int32_t k, int32_t t, const LINEATTR* a);
  bool dashed(const LINEATTR* a) const;
  uint32_t pen_rgb(int32_t layer, int32_t k) const;
  void move_start(Point p);
  void flush_polyline(bool at_end);

  PainterSetup set_;
  std::unique_ptr<EmfWriter> w_;
  Resources res_;
  Dasher dash_;
  double c_ = 0, s_ = 1, kx_ = 1, ky_ = 1;
  bool flag16_ = false;
  bool painting_ = false, path_start_ = true;
  int32_t paint_layer_ = 0;
  // polyline
  std::vector<Point> buf_;
  size_t cap_ = 500;
  bool started_ = false, poly_dashed_ = false, poly_open_ = false;
  bool ex_current_ = false;  // an _EX operation is under way (user-style pens)
  LINEATTR attr_{};
};

}  // namespace metafile
