// The drawing port of the sheet graphics: the few GDI-like operations page
// drawing uses (objects made, selected and deleted by handle, lines,
// rectangles, ellipses, per-character text, stretched images, metafiles
// played, raster modes), and its three back ends: a recording port (one
// line per call, for tests), a cairo port (ARGB32 images, PNG and PDF
// surfaces) and a page-metafile port (our EMF writer).
//
// Coordinates are device dots, colours 0x00BBGGRR. The exports of the
// library take a port as their device context (`SHTDC`).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shtgfx {

// Pen styles as GDI numbers them.
enum PenStyle : int32_t { kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5 };
// Raster operations: copy, not-XOR (rubber bands), invert.
enum Rop2 : int32_t { kR2Not = 6, kR2NotXorPen = 10, kR2CopyPen = 13 };

// A logical font. Height < 0 is the character height (the em), width 0
// the face's natural width, escapement in tenths of a degree counter-
// clockwise. A face beginning with "@" sets double-byte characters upright
// along a vertical line.
struct FontSpec {
  std::string face;  // code page 932
  int32_t height = 0, width = 0, escapement = 0, weight = 400;
  bool italic = false, underline = false, strike = false;
  bool operator==(const FontSpec&) const = default;
};

class Port {
 public:
  Port();
  virtual ~Port();
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  // A number no other port of the process has had.
  uint64_t serial() const { return serial_; }
  // The port of a serial while it exists, else null (a tool set outlives
  // the ports it drew on).
  static Port* alive(uint64_t serial);

  // ---- objects: handles from 1, 0 when none could be made
  virtual uint32_t create_pen(int32_t style, int32_t width, uint32_t colour) = 0;
  virtual uint32_t create_solid_brush(uint32_t colour) = 0;
  virtual uint32_t null_brush() = 0;  // a stock object, never deleted
  // An 8 x 8 pattern brush: `rgb` holds 64 pixels, top row first.
  virtual uint32_t create_pattern_brush(const uint32_t rgb[64]) = 0;
  virtual uint32_t create_font(const FontSpec& f) = 0;
  // Selects the object; answers the one of its kind it replaces.
  virtual uint32_t select(uint32_t handle) = 0;
  virtual void delete_object(uint32_t handle) = 0;

  // ---- state
  virtual void set_text_colour(uint32_t colour) = 0;
  virtual void set_bk_transparent(bool transparent) = 0;
  virtual int32_t set_rop2(int32_t rop) = 0;

  // ---- drawing (the pen's line, the brush's fill)
  virtual void move_to(int32_t x, int32_t y) = 0;
  virtual void line_to(int32_t x, int32_t y) = 0;
  virtual void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) = 0;
  virtual void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) = 0;
  // A closed polygon of n points (x, y pairs), filled and outlined.
  virtual void polygon(const int32_t* xy, size_t n) = 0;
  // Fills (l, t)-(r, b) in one colour (no pen).
  virtual void fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) = 0;
  // One character (one or two code page 932 bytes) in the selected font,
  // (x, y) the top left of its cell before the escapement turns it.
  virtual void text(int32_t x, int32_t y, std::string_view ch) = 0;
  // The whole image (0xAARRGGBB, w x h, top row first) stretched into the
  // rectangle.
  virtual void stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                             int32_t h) = 0;
  // Plays the metafile file bytes (enhanced or Windows) into the rectangle.
  virtual void play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) = 0;

  // ---- device
  // The printable area's offsets on a printer (dots), 0 elsewhere.
  virtual int32_t physical_offset_x() const { return 0; }
  virtual int32_t physical_offset_y() const { return 0; }

 private:
  uint64_t serial_;
};

// Recording port: every call as one line ("create_pen 0 2 255 -> 1",
// "line_to 10 20", ...), the device log of tests.
class RecordPort : public Port {
 public:
  uint32_t create_pen(int32_t style, int32_t width, uint32_t colour) override;
  uint32_t create_solid_brush(uint32_t colour) override;
  uint32_t null_brush() override;
  uint32_t create_pattern_brush(const uint32_t rgb[64]) override;
  uint32_t create_font(const FontSpec& f) override;
  uint32_t select(uint32_t handle) override;
  void delete_object(uint32_t handle) override;
  void set_text_colour(uint32_t colour) override;
  void set_bk_transparent(bool transparent) override;
  int32_t set_rop2(int32_t rop) override;
  void move_to(int32_t x, int32_t y) override;
  void line_to(int32_t x, int32_t y) override;
  void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void polygon(const int32_t* xy, size_t n) override;
  void fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) override;
  void text(int32_t x, int32_t y, std::string_view ch) override;
  void stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                     int32_t h) override;
  void play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) override;
  int32_t physical_offset_x() const override { return offset_x; }
  int32_t physical_offset_y() const override { return offset_y; }

  std::vector<std::string> lines;  // texts as code page 932
  int32_t offset_x = 0, offset_y = 0;

 private:
  void put(std::string s) { lines.push_back(std::move(s)); }
  uint32_t next_ = 1;
  int32_t rop_ = kR2CopyPen;
};

// Cairo port over an image (ARGB32, painted white) or a PDF surface.
class CairoPort : public Port {
 public:
  // An image of w x h dots (1..16384 each); null when it cannot be made.
  static std::unique_ptr<CairoPort> image(int32_t w, int32_t h);
  // A PDF file (host path) of pages w x h points; dots are points.
  static std::unique_ptr<CairoPort> pdf(const std::string& host_path, double w_pt, double h_pt);
  // Draws on a surface someone else owns and pages (a print job's PDF or
  // PostScript surface, a `cairo_surface_t*`); dots are the surface's units.
  static std::unique_ptr<CairoPort> on_surface(void* cairo_surface);
  // Draws on an image surface someone else owns (a window's backing
  // image) as the image port does: without antialiasing, so that not-XOR
  // marks drawn twice leave the pixels as they were.
  static std::unique_ptr<CairoPort> on_image_surface(void* cairo_surface);
  ~CairoPort() override;

  uint32_t create_pen(int32_t style, int32_t width, uint32_t colour) override;
  uint32_t create_solid_brush(uint32_t colour) override;
  uint32_t null_brush() override;
  uint32_t create_pattern_brush(const uint32_t rgb[64]) override;
  uint32_t create_font(const FontSpec& f) override;
  uint32_t select(uint32_t handle) override;
  void delete_object(uint32_t handle) override;
  void set_text_colour(uint32_t colour) override;
  void set_bk_transparent(bool transparent) override;
  int32_t set_rop2(int32_t rop) override;
  void move_to(int32_t x, int32_t y) override;
  void line_to(int32_t x, int32_t y) override;
  void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void polygon(const int32_t* xy, size_t n) override;
  void fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) override;
  void text(int32_t x, int32_t y, std::string_view ch) override;
  void stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                     int32_t h) override;
  void play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) override;

  // The image as a PNG file (host path); false when it cannot be written.
  bool write_png(const std::string& host_path);
  // A pixel of an image (0x00BBGGRR; 0xFFFFFFFF outside).
  uint32_t pixel(int32_t x, int32_t y) const;
  // PDF: ends the page and starts the next; finish ends the file.
  void next_page();
  bool finish();

  struct Impl;

 private:
  explicit CairoPort(std::unique_ptr<Impl> d);
  std::unique_ptr<Impl> d_;
};

// Page-metafile port: the calls as records of our EMF writer on the
// reference device, dots as logical units; the frame in 0.01 mm.
class EmfPort : public Port {
 public:
  EmfPort(int32_t frame_w, int32_t frame_h);
  ~EmfPort() override;

  uint32_t create_pen(int32_t style, int32_t width, uint32_t colour) override;
  uint32_t create_solid_brush(uint32_t colour) override;
  uint32_t null_brush() override;
  uint32_t create_pattern_brush(const uint32_t rgb[64]) override;
  uint32_t create_font(const FontSpec& f) override;
  uint32_t select(uint32_t handle) override;
  void delete_object(uint32_t handle) override;
  void set_text_colour(uint32_t colour) override;
  void set_bk_transparent(bool transparent) override;
  int32_t set_rop2(int32_t rop) override;
  void move_to(int32_t x, int32_t y) override;
  void line_to(int32_t x, int32_t y) override;
  void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
  void polygon(const int32_t* xy, size_t n) override;
  void fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) override;
  void text(int32_t x, int32_t y, std::string_view ch) override;
  void stretch_image(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                     int32_t h) override;
  void play_metafile(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) override;

  // The finished metafile's bytes (the port draws nothing afterwards).
  std::string finish();

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace shtgfx
