// Our pattern bitmaps: six kinds of 8 x 8 patterns taken in turn by the
// pattern number (dots, horizontal lines, vertical lines, a grid, diagonal
// lines, a checker board).
#include "y1stqd/pattern_bitmap.h"

#include <map>
#include <mutex>

namespace velmar {

const VelmarBitmap* pattern_bitmap(int32_t b) {
  static std::mutex mu;
  static std::map<int32_t, VelmarBitmap> made;
  std::lock_guard<std::mutex> g(mu);
  auto it = made.find(b);
  if (it != made.end()) return &it->second;
  VelmarBitmap bm{8, 8, {}};
  const int32_t kind = int32_t((b < 0 ? -int64_t(b) : int64_t(b)) % 6);
  for (int r = 0; r < 8; ++r) {
    uint16_t v = 0;
    switch (kind) {
      case 0: v = r % 4 == 0 ? 0x88 : 0x00; break;
      case 1: v = r % 4 == 0 ? 0xFF : 0x00; break;
      case 2: v = 0x88; break;
      case 3: v = r % 4 == 0 ? 0xFF : 0x88; break;
      case 4: v = uint16_t(0x80 >> r); break;
      default: v = r % 2 ? 0x55 : 0xAA; break;
    }
    bm.rows[r] = v;
  }
  return &made.emplace(b, bm).first->second;
}

}  // namespace velmar
