// Raster layers: the images that raster elements (kind 20) and the
// background image refer to, held per open drawing in one table of at most
// 257 entries. Each image lives in memory (colour-table indexes for a
// monochrome image, 0xRRGGBB for a colour one, rows bottom-up as the
// bitmap stores them) and, for drawing, as a surface of the graphics
// library made from it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dbeng {

inline constexpr int kRasterMax = 257;
inline constexpr int32_t kRasterSizeLimit = 3750;  // wider or higher: a reduced copy too
inline constexpr int kEraseMax = 512;
inline constexpr int kRasterBodySize = 319;       // the element's body after its 8-byte head
inline constexpr int kRasterNameOff = 62;         // file name in the body

// One image in memory (the stand-in of a memory device context with its
// bitmap). Pixel (x, y) counts y from the bottom row.
struct RasterImage {
  int32_t w = 0, h = 0;
  bool mono = false;
  std::vector<uint8_t> idx;    // monochrome: colour-table index 0 or 1
  std::vector<uint32_t> rgb;   // colour: 0xRRGGBB
  uint32_t pal[2] = {0x000000, 0xFFFFFF};  // monochrome colour table
  uint32_t brush = 0xFFFFFF;   // the brush its context holds (white when new)
  int32_t surface = 0;         // surface of the graphics library, 0 none
  bool surface_stale = true;   // pixels changed since the surface was made

  RasterImage() = default;
  RasterImage(const RasterImage&) = delete;
  RasterImage& operator=(const RasterImage&) = delete;
  ~RasterImage();

  bool make(int32_t width, int32_t height, bool monochrome);  // false: no memory
  size_t at(int32_t x, int32_t y) const { return size_t(y) * size_t(w) + size_t(x); }
  // Colour of a pixel as drawn.
  uint32_t colour(int32_t x, int32_t y) const { return mono ? pal[idx[at(x, y)] & 1] : rgb[at(x, y)]; }
  // The colour-table index a brush of colour c paints (the nearest entry).
  uint8_t nearest(uint32_t c) const;
  // Fills the pixels inside the polygons (pixel coordinates, y up) with
  // the brush, nonzero winding over all of them as one path, inside the
  // image only.
  void fill_path(const std::vector<std::vector<std::array<double, 2>>>& rings);
  // The drawing surface, made again when the pixels changed.
  int32_t surface_get();
};

// The clip of a raster in drawing lengths: kind -1 none, 0 a rectangle
// given by two corners (x0, y0) and (x1, y1), 1 a circle (x0, y0, r).
struct RasterClip {
  int16_t kind = -1;
  double v[5] = {};
};

struct RasterEntry {
  std::string name;                       // image file (suite path)
  int32_t id = -1;                        // element id; 0 the background image
  bool loaded = false;
  std::shared_ptr<RasterImage> full, reduced;
  double nat_w = 0, nat_h = 0;            // millimetres
  uint16_t colour_kind = 0;               // 1 monochrome
  int32_t w = 0, h = 0, rw = 0, rh = 0;   // pixels: full and reduced
  int32_t xres = 0, yres = 0;             // pixels per metre
  int32_t src_xres = 0, src_yres = 0;     // a converted source's own resolution, 0 none
  double ox = 0, oy = 0;                  // origin
  RasterClip clip;
  uint8_t mono = 0;                       // the element's monochrome switch
  uint8_t r = 0, g = 0, b = 0;            // the element's colour
  double scale1 = 1, scale2 = 1;          // height and width scales
  double angle = 0;
  uint8_t invert = 0;
  uint8_t ropt1 = 1, ropt2 = 0;
  int16_t rval = 0;
  int16_t white_entry = 1;

  // Resolutions for lengths: the source's when it logged one.
  int32_t res_x() const { return src_xres != 0 ? src_xres : xres; }
  int32_t res_y() const { return src_yres != 0 ? src_yres : yres; }
  bool image() const { return full != nullptr; }
};

// What placing a raster gives: the rectangle (x, y, w, h) in drawing
// units; `placed` false for a circle clip, which makes no rectangle.
struct RasterRect {
  double x = 0, y = 0, w = 0, h = 0;
  bool placed = false;
};

struct RasterLayers {
  std::vector<RasterEntry> table;         // entries 1..count at 0..count-1
  bool on = false;                        // open mode 1..5
  uint8_t trans[3] = {255, 255, 255};     // the transparent colour of the next image made
  uint8_t ropt1 = 1, ropt2 = 0;           // read options of the next load
  int16_t rval = 0;
  int32_t last_error = 0;
  std::optional<std::vector<RasterEntry>> reorder;
  // the erase list
  std::optional<int32_t> erase_entry;     // internal id of the raster being erased
  std::vector<std::array<uint8_t, 50>> erase;
};

// Placement of a raster (RASTER_PLACE).
RasterRect raster_place(bool clip_on, const RasterClip& clip, double ox, double oy, double nat_w, double nat_h,
                        double angle, double scale1, double scale2);
inline RasterRect raster_place(const RasterEntry& e) {
  return raster_place(true, e.clip, e.ox, e.oy, e.nat_w, e.nat_h, e.angle, e.scale1, e.scale2);
}
// Pixels and lengths (millimetres at a resolution in pixels per metre).
double raster_pixel_to_len(double a, int32_t res);
int32_t raster_len_to_pixel(double l, int32_t res);
// The element's 26-byte clip (pixels) in lengths.
RasterClip raster_clip_to_len(const uint8_t clip[26], int32_t xres, int32_t yres);
// Intersection of two rectangles given as (x, y, w, h) with w, h not
// negative; false when they do not meet.
bool raster_rect_meet(const double a[4], const double b[4], double out[4]);

}  // namespace dbeng
