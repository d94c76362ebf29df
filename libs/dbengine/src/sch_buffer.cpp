// Search buffer of hidden texts: ids of elements kept out of the drawing
// (negative kinds), collected by the redraw so their texts can still be
// picked (command 431).
#include <algorithm>
#include <cstdlib>

#include "engine.h"

namespace dbeng {

void Engine::sch_buffer_reset() {
  schbuf_.allocated = false;
  schbuf_.ids.clear();
}

void Engine::sch_buffer_free() {
  schbuf_.allocated = false;
  std::vector<int32_t>().swap(schbuf_.ids);
}

// Ids only grow: a redraw that starts again at low ids adds only those
// above the last one held.
void Engine::sch_buffer_add(int32_t id) {
  SchBuffer& b = schbuf_;
  if (!b.allocated) {
    b.allocated = true;
    b.ids.reserve(SchBuffer::kCapacity);
    b.ids.assign(1, id);
  } else if (b.ids.size() < SchBuffer::kCapacity && id > b.ids.back()) {
    b.ids.push_back(id);
  }
}

// The next hidden string or centred string after the number at 328 under
// the region at 286; its number, or -1, goes back to 328.
void Engine::sch_pick(uint8_t* block) {
  const PickRegion region = qor::ld_rec<PickRegion>(block + kArg);
  const int32_t k = id_conv(qor::ld_i32(block + 328), 1);
  const uint8_t zuban = qor::ld_rec<PrmCb>(block + kDbcbOff + kCbOff).zuban;
  int32_t found = -1;
  const std::vector<int32_t>& ids = schbuf_.ids;
  if (schbuf_.allocated && !ids.empty()) {
    auto it = std::upper_bound(ids.begin(), ids.end(), k);
    for (; it != ids.end() && found < 0; ++it) {
      const int32_t id = *it;
      if (id <= 0 || id > dir_.count) continue;
      Entry e{};
      prm_entry_get(id, e);
      if (e.page == 0 || (e.deleted & 1) || e.kind >= 0) continue;
      const int8_t vf = int8_t(e.b15);
      if (zuban != 0 && vf != 0 && std::abs(int(vf)) != zuban) continue;
      const int kind = -e.kind;
      if (kind != 7 && kind != 8) continue;
      const int need = kind == 7 ? 8 + 32 : 8 + 16;
      if (e.len < need) continue;
      uint8_t r[8 + 32];
      int32_t p = e.page, o = e.off;
      area_read(p, o, need, r, 3);
      int16_t pen, font;
      double size, ratio, slant, spacing;
      int base;
      atr_get_symb_detail(qor::ld_i16(r + 6), pen, font, size, ratio, slant, base, spacing);
      PickShape s;
      if (kind == 7) {
        s.code = kShapeText;
        for (int j = 0; j < 4; ++j) s.v[j] = qor::ld_f64(r + 8 + 8 * j);
        s.v[4] = size;
      } else {
        s.code = kShapeDisc;
        s.v[0] = qor::ld_f64(r + 8);
        s.v[1] = qor::ld_f64(r + 16);
        s.v[2] = size / 2;
      }
      if (pick_shape_hit(region, s)) found = id;
    }
  }
  qor::st_i32(block + 328, found < 0 ? -1 : id_conv(found, 2));
}

}  // namespace dbeng
