/*
 * Turns a caller's colour record into a colour table, and finds the palette entry closest to a
 * colour. The two functions share no state.
 */
#include "colors.h"

#include <algorithm>

#include "metafile/emf.h"
#include "qcore/record.h"

namespace mfs {

metafile::ColorTable from_record(const uint8_t* rec, bool pen) {
  metafile::ColorTable t;
  if (!rec) return t;
  int32_t n = qor::ld_u16(rec);
  if (pen) n -= 1;  // entry 0 of the pen palette is black
  // A pen record with count 17 gives 16 colours; a count of 0 gives -1, which the clamp turns into
  // an empty table.
  n = std::clamp(n, 0, 256);
  t.count = n;
  for (int32_t k = 0; k < n; ++k) {
    const uint8_t* e = rec + 4 + 3 * k;
    t.rgb[k] = metafile::rgb(e[2], e[1], e[0]);
  }
  return t;
}

// Compares squared distances; on a tie the lowest index wins, and an empty palette gives -1.
int32_t nearest_entry(const std::vector<uint32_t>& palette, uint32_t rgb) {
  int32_t best = -1;
  int64_t best_d = 0;
  for (size_t i = 0; i < palette.size(); ++i) {
    const uint32_t p = palette[i];
    const int64_t dr = int64_t(p & 255) - (rgb & 255), dg = int64_t(p >> 8 & 255) - (rgb >> 8 & 255),
                  db = int64_t(p >> 16 & 255) - (rgb >> 16 & 255);
    const int64_t d = dr * dr + dg * dg + db * db;
    if (best < 0 || d < best_d) best = int32_t(i), best_d = d;
  }
  return best;
}

}  // namespace mfs
