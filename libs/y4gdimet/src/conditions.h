// The drawing conditions of the GDI metafile drawing library: modes, width
// table, pen and paint colour overrides per layer and colour, brightness.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "metafile/painter.h"

namespace gdimet {

class DrawingConditions : public metafile::Conditions {
 public:
  static constexpr size_t kTableSize = 32;
  static constexpr size_t kSectionBytes = 4096;

  struct Width {
    int32_t layer, color, width;
  };
  struct Override {
    int32_t layer, color, r, g, b;
  };

  // Empties the tables and sets the brightness to 100; then, with a file,
  // reads its sections. The modes keep their values unless the file sets
  // them.
  void read(const char* file);
  void read_text(std::string_view text);

  int32_t color_mode() const { return color_mode_; }
  int32_t style_mode() const override { return style_mode_; }
  int32_t width_mode() const override { return width_mode_; }
  int32_t brightness() const { return brightness_; }
  uint32_t pen_color(int32_t layer, int32_t k, uint32_t palette) const override;
  uint32_t paint_color(int32_t layer, int32_t k, uint32_t palette) const override;
  int32_t pen_width(int32_t layer, int32_t k, int32_t w) const override;

 private:
  int32_t color_mode_ = 0, style_mode_ = 0, width_mode_ = 0, brightness_ = 100;
  std::vector<Width> widths_;
  std::vector<Override> pens_, paints_;
};

// The pattern bitmap of pattern number b from the image library of the
// program folder; false when it cannot be had.
bool library_pattern(int32_t b, uint16_t rows[8]);

}  // namespace gdimet
