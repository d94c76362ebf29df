// The get face's record interpreter: the graphic state an enhanced
// metafile's records build up (objects, pen, brush, font, colours,
// position, path, transforms, mapping) and at most one shape per record,
// with the points of polylines, Bezier curves and fills in their buffers.
// A shape is converted to drawing units (0.01 mm, y up) when it is made.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "metafile/device.h"
#include "metafile/resources.h"

namespace mfs {

inline constexpr int kShapeBytes = 340;  // the caller's buffer of the full form
inline constexpr size_t kMaxItems = 2000;
inline constexpr int kFillItemBytes = 34;

struct FillItem {
  int16_t kind = 0;  // 2 line, 6 point, 17 ellipse, 31 Bezier segment
  int32_t v[8] = {};
};

// What the reading needs of the metafile's header.
struct MetaHeader {
  int32_t bounds[4] = {};                  // device pixels: left, top, right, bottom
  int32_t dev_px[2] = {}, dev_mm[2] = {};  // reference device
  uint32_t records = 0;
  bool own = false;  // made by the suite (its description)
};
// The header of enhanced-metafile bytes; false when they are none.
bool read_header(const std::string& emf, MetaHeader& h);

class Interp {
 public:
  void reset(const metafile::ColorTable& pen, const metafile::ColorTable& paint, const MetaHeader& h,
             const metafile::RefDevice& screen);
  // One record (its bytes from the type on, `size` of them, checked by
  // the caller against the file): the shape's kind is cleared first.
  void record(const uint8_t* rec, uint32_t size);

  int16_t kind() const { return kind_; }
  // The shape in the full form (answers its length).
  int encode(uint8_t* out) const;
  // The compact form of a shape in the full form; answers its length.
  static int compact_of(const uint8_t* full, uint8_t* out);
  const std::vector<std::array<int32_t, 2>>& points() const { return out_points_; }
  const std::vector<std::array<int32_t, 8>>& segments() const { return out_segments_; }
  const std::vector<FillItem>& items() const { return out_items_; }

 private:
  struct Pen {
    int32_t color = -1, type = 0, width = 1;
  };
  struct Brush {
    int32_t color = -1, pattern = 1;
  };
  struct Font {
    std::string face;
    int32_t height = 0, ratio = 1000, angle = 0;
    uint8_t italic = 0;
  };
  struct Object {
    uint32_t index = 0;
    int kind = 0;  // 1 brush, 2 pen, 3 font
    Pen pen;
    Brush brush;
    Font font;
  };
  struct Mapping {
    uint32_t mode = 1;
    int32_t wox = 0, woy = 0, wex = 1, wey = 1, vox = 0, voy = 0, vex = 1, vey = 1;
  };
  struct Xform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  };
  using P = std::array<int32_t, 2>;

  // ---- colours
  int32_t color_number(uint32_t rgb, bool pen) const;
  // ---- coordinates
  P rec_point(int32_t x, int32_t y) const;
  void device(double x, double y, double& dx, double& dy) const;
  P convert(P p) const;
  int32_t length(int32_t l) const;
  // ---- shapes
  void line_shape(P a, P b);
  void polyline_shape(const std::vector<P>& pts);
  void fill_shape(int16_t mode, int32_t fill, int32_t pattern, int32_t outline);
  void bezier(const std::vector<P>& pts, bool to);
  void polygon(const std::vector<P>& pts, bool sixteen);
  void polyline(const std::vector<P>& pts, bool sixteen, bool to);
  void rect_fill(int32_t l, int32_t t, int32_t r, int32_t b, int16_t mode, int32_t fill, int32_t outline);
  void ellipse(const uint8_t* rec);
  void arc(const uint8_t* rec);
  // The three families of records (interp.cpp); false for a record of
  // another family.
  bool shape_record(uint32_t type, const uint8_t* rec, uint32_t size);
  bool object_record(uint32_t type, const uint8_t* rec, uint32_t size);
  bool state_record(uint32_t type, const uint8_t* rec, uint32_t size);
  void text(const uint8_t* rec, uint32_t size, bool wide);
  void comment(const uint8_t* rec, uint32_t size);
  void add_item(const FillItem& f);
  void clear_items();
  void emit();  // converts the shape and its items
  bool no_pen() const { return pen_.color < 0; }
  bool hollow() const { return brush_.color < 0; }

  std::vector<uint32_t> pen_pal_, paint_pal_;
  int32_t default_count_[2] = {0, 0};  // pen, paint
  MetaHeader head_;
  metafile::RefDevice screen_;
  double kx_ = 1, ky_ = 1;

  Pen pen_;
  Brush brush_;
  Font font_;
  int32_t text_color_ = 2;
  uint32_t text_align_ = 0, rop2_ = 13;
  int32_t last_paint_pattern_ = 1;
  bool paint_comment_ = false;
  P pos_{0, 0}, figure_{0, 0};
  bool path_ = false, empty_items_ = false, mono_brush_ = false;
  int32_t arc_ccw_ = 1;
  std::vector<Object> objects_;
  Xform xf_;
  bool apply_xf_ = false;
  std::vector<Xform> xf_stack_;
  Mapping map_;
  std::vector<Mapping> map_stack_;

  // the current shape in logical units
  int16_t kind_ = 0;
  int32_t f_[16] = {};  // the kind's integer fields in the order of the full form
  int16_t fill_mode_ = 0;
  Font s_font_;
  std::string s_text_;
  std::vector<P> points_;
  std::vector<std::array<int32_t, 8>> segments_;
  std::vector<FillItem> items_;
  // converted at emission
  std::vector<P> out_points_;
  std::vector<std::array<int32_t, 8>> out_segments_;
  std::vector<FillItem> out_items_;
};

}  // namespace mfs
