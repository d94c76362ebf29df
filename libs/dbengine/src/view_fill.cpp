// View output: region fills (solid or with the hatch or point pattern kept
// in an element's extended data item -6) and the fill shapes that give
// their outline.
#include <cstring>
#include <vector>

#include "engine.h"
#include "y4newosg/y4newosg.h"

namespace dbeng {

namespace {

// Opens, outlines and closes region fills, and turns an element's stored pattern into the style
// and geometry tables that the hatch call takes. A caller starts the region, sends its boundary as
// one or more shapes (start, parts, end) and then ends the region. When the start answers false no
// region was opened, so the caller must draw no shapes and make no end call. The drawing calls
// share the view record in vo_, so these steps may not be interleaved with another fill.
constexpr int32_t kPatternItem = -6;
constexpr int kPatternItemLen = 141;
constexpr int16_t kPatternFromItem = 300;
constexpr int kFamilyLen = 34;
constexpr int kStyleLen = 55;
// Works out to (141 - 5) / 34 = 4 families, which fill the item to its last byte.
constexpr int kMaxFamilies = (kPatternItemLen - 5) / kFamilyLen;  // what the item holds

}  // namespace

// One 55-byte style of the hatch tables.
void Engine::vo_hatch_style(uint8_t* s, int16_t layer, int16_t line_attr, bool point_attr) {
  // These defaults stand when the line attribute cannot be loaded: pen 1, type 0 and no segments.
  int16_t pen = 1, type = 0, name_no = 0;
  int n = 0;
  float segs[10] = {};
  if (point_attr) {
    pen = atr_get_pnt(line_attr);
  } else if (atr_load(drawfile::kAttLine, line_attr)) {
    atr_get_line(line_attr, pen, type, n, segs, name_no);
  }
  qor::st_i16(s, vo_color_get(layer, pen));
  qor::st_i16(s + 2, type);
  qor::st_i16(s + 4, int16_t(n));
  std::memcpy(s + 6, segs, 40);
  // Width 0.13 with unit 1 stands unless bit 0 of the detail digit is set and the pen decodes to a
  // width number from 1 to width_count_.
  double width = 0.13;
  uint8_t unit = 1;
  if (!point_attr && (vo_.detail_digit & 1)) {
    int16_t colour = 0, wno = 0;
    if (pen_decode(pen, colour, wno) && wno >= 1 && wno <= width_count_) {
      width = double(widths_[wno]);
      unit = width_units_[wno];
    }
  }
  qor::st_f64(s + 46, width);
  s[54] = unit;
}

bool Engine::vo_fill_rgn_start(int32_t element, int16_t layer, int16_t line_attr, int16_t face_attr, double base_x,
                               double base_y, const uint8_t header[50]) {
  int16_t type = 0;
  const int16_t outline = vo_line_style_set(layer, line_attr, type);
  int16_t pen = 1, pattern = 0;
  atr_get_face(face_attr, pen, pattern);
  if (pattern < 0) pattern = 1;
  int16_t fill = 1;
  uint8_t item[kPatternItemLen];
  if (pattern <= 200) {
    fill = vo_color_raw_get(pen, layer);
  } else if (pattern == kPatternFromItem) {
    // The tables below read the item at fixed offsets, so a short item is refused here, before the
    // region is opened.
    if (pex_get(element, kPatternItem, item, kPatternItemLen) != kPatternItemLen) return false;
  }
  if (pattern != kPatternFromItem) {
    OSG_FILL_START_RGN(pattern, fill, outline, type, &vo_.rec);
    return true;
  }
  // The tables of the item's pattern; kinds other than 2 and 3 leave them
  // empty.
  const int16_t kind = qor::ld_i16(item + 2);
  // Sized for four families whatever the item holds: 2 + 55 * 4 = 222 bytes of styles and 4 + 32 *
  // 4 + 76 = 208 of geometry, zeroed so that unused entries stay empty.
  std::vector<uint8_t> styles(2 + kStyleLen * kMaxFamilies, 0), geometry(4 + 32 * kMaxFamilies + 76, 0);
  qor::st_i16(geometry.data(), kind);
  if (kind == 2) {
    int n = item[4] > kMaxFamilies ? kMaxFamilies : item[4];
    qor::st_i16(styles.data(), int16_t(n));
    qor::st_i16(geometry.data() + 2, int16_t(n));
    for (int f = 0; f < n; ++f) {
      const uint8_t* r = item + 5 + kFamilyLen * f;
      uint8_t* g = geometry.data() + 4 + 32 * f;
      // A family's origin is stored relative to the fill's base point; the 16 bytes after it are
      // copied unchanged.
      qor::st_f64(g, qor::ld_f64(r + 2) + base_x);
      qor::st_f64(g + 8, qor::ld_f64(r + 10) + base_y);
      std::memcpy(g + 16, r + 18, 16);
      vo_hatch_style(styles.data() + 2 + kStyleLen * f, layer, qor::ld_i16(r), false);
    }
  } else if (kind == 3) {
    qor::st_i16(styles.data(), 1);
    vo_hatch_style(styles.data() + 2, layer, qor::ld_i16(item + 4), true);
    qor::st_i16(geometry.data() + 2, qor::ld_i16(item + 6));
    qor::st_f64(geometry.data() + 4, base_x);
    qor::st_f64(geometry.data() + 12, base_y);
    std::memcpy(geometry.data() + 20, item + 8, 56);
  }
  uint8_t bound[26];
  std::memcpy(bound, header, 26);
  // The bound is a copy of the header's first 26 bytes with its leading word set to 1; the
  // caller's header stays as it was.
  qor::st_i16(bound, 1);
  OSG_FILL_START_RGN(-1, fill, outline, type, &vo_.rec);
  const bool transformed = vo_trans_mode() != 0;
  if (transformed) vo_view_mode_set(1);
  OSG_HATCH_PATTERN_SET(bound, styles.data(), geometry.data(), &vo_.rec);
  if (transformed) vo_view_mode_set(0);
  return true;
}

void Engine::vo_fill_rgn_end() {
  OSG_FILL_END_RGN(&vo_.rec);
  // The release follows every region, including those started without a pattern table.
  OSG_HATCH_PATTERN_RELEASE(&vo_.rec);
  vo_batch_tick();
  vo_.drawn = true;
}

void Engine::vo_fill_shape_start() { OSG_FILL_SHAPE_S(&vo_.rec); }
void Engine::vo_fill_shape_part(const uint8_t* part) { OSG_FILL_SHAPE_M(part, &vo_.rec); }
void Engine::vo_fill_shape_end(bool hole) {
  if (hole) OSG_FILL_SHAPE_E_NUKI(&vo_.rec);
  else OSG_FILL_SHAPE_E_FLAME(&vo_.rec);
}

}  // namespace dbeng
