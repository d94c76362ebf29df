// Drawing resources of the metafile libraries: the pen and paint colour
// tables and their palettes, the paint-pattern table, and the caches of
// pens, brushes and fonts made in the metafile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "metafile/emf.h"

namespace metafile {

// A colour table of up to 256 colours, 0x00BBGGRR.
struct ColorTable {
  int32_t count = 0;
  uint32_t rgb[256] = {};
};

// GPALET.FIL: a 32-bit count then 256 entries of red, green, blue (772
// bytes). A file of another size or a count above 256 gives an empty table.
ColorTable parse_gpalet(std::string_view bytes);
// HPCPAINT.CLR: lines of at least 15 characters, entry number in columns
// 1-3, red 5-7, green 9-11, blue 13-15; the count is the last line's entry
// number + 1. Entry numbers outside 0..255 are skipped, components are
// taken modulo 256 as a byte holds them.
ColorTable parse_hpcpaint(std::string_view text);

// One paint pattern (a 25-byte record of PPATTERN.FIL).
struct Pattern {
  uint8_t kind = 0;     // 1 bitmap, 2 line hatch, 3 cross hatch, other solid
  double angle = 0;     // kinds 2, 3: radians
  int16_t bitmap = 0;   // kind 1: bitmap pattern number
};
// At most 200 records; a short last record is not read.
std::vector<Pattern> parse_patterns(std::string_view bytes);

// The file a suite path names, or empty.
std::string read_suite_file(const std::string& name);

// Hatch sector (0..8) of a hatch angle: trunc(angle x 100 / 1.7444 + 22.5)
// degrees (less 360 above 360) / 45; a non-finite angle or a negative
// sector gives 0.
int32_t hatch_sector(double angle);
// The hatch style of a pattern of kind 2 or 3 for its angle.
uint32_t hatch_style(uint8_t kind, double angle);

// The built-in 8 x 8 halftone of density b percent (one row a word).
void halftone_rows(int32_t b, uint16_t rows[8]);

// Palette entry of colour number k for the current table of n colours and
// a palette of `entries` entries: out of 0..n it is |k| mod n, a result of
// 0 the default (`entries`).
int32_t color_entry(int64_t k, int32_t n, int32_t entries);

enum class BrushKind { Solid, Hatched, Bitmap };

// A pattern bitmap for a bitmap pattern number: false when none can be had
// (the built-in halftone is used then).
using PatternSource = bool (*)(int32_t b, uint16_t rows[8]);

class Resources {
 public:
  static constexpr size_t kCacheSize = 1024;

  void reset(EmfWriter* w, const ColorTable& pen, const ColorTable& paint, std::vector<Pattern> patterns);
  // Deletes every palette, pen, brush and font made.
  void release();

  ColorTable& pen_table() { return pen_; }
  ColorTable& paint_table() { return paint_; }
  const std::vector<Pattern>& patterns() const { return patterns_; }
  Pattern pattern(int64_t number) const;

  // The palette entries: pen palette black then the table, paint palette the table.
  std::vector<uint32_t> palette_entries(bool pen) const;
  // RGB of palette entry k (0 beyond the palette buffer of 257 entries).
  uint32_t entry_rgb(bool pen, int32_t k) const;
  // Colour lookup of colour number k in a table.
  uint32_t lookup(bool pen, int64_t k) const;
  // Selects the table's palette (made on first use) unless it is the one
  // last selected.
  void select_palette(bool pen);

  // Cached objects, selected when not already selected.
  void select_pen(uint32_t style, int32_t width, uint32_t color, const std::vector<uint32_t>& user = {});
  BrushKind select_paint_brush(int64_t pattern, uint32_t color, PatternSource source);
  void select_hollow_brush();
  void select_font(const Font& f);
  // Forgets the selected pen (a caller that selected another object).
  void forget_pen() { cur_pen_ = 0; }

  // Objects in the caches (tests).
  size_t pens() const { return pen_cache_.size(); }

 private:
  struct Entry {
    std::string key;
    uint32_t index;
  };
  uint32_t cached(std::vector<Entry>& cache, const std::string& key, uint32_t& current, bool& made);
  void drop(std::vector<Entry>& cache, uint32_t& current);

  EmfWriter* w_ = nullptr;
  ColorTable pen_, paint_;
  std::vector<Pattern> patterns_;
  uint32_t pal_[2] = {0, 0};
  int last_pal_ = -1;
  std::vector<Entry> pen_cache_, brush_cache_, font_cache_;
  uint32_t cur_pen_ = 0, cur_brush_ = 0, cur_font_ = 0;
};

}  // namespace metafile
