// The break-point table made from the bytes of "BRAKIPNT.DAT".
#include <cstring>

#include "qcore/record.h"
#include "roadcmn/stations.h"

namespace road {

bool brakipnt::table_from(std::span<const uint8_t> file, uint8_t* table) {
  if (table == nullptr || file.size() < static_cast<size_t>(kBreakFileSize)) return false;
  const uint8_t n = file[0];
  if (n > kMaxBreakPoints) return false;
  std::memset(table, 0, kBreakTableSize);
  table[0] = n;
  for (int i = 1; i <= n; ++i) {
    qor::st_f64(table + 1 + 16 * (i - 1), qor::ld_i32(file.data() + 1 + 8 * (i - 1)) / 1000.0);
    qor::st_f64(table + 9 + 16 * (i - 1), qor::ld_i32(file.data() + 5 + 8 * (i - 1)) / 1000.0);
  }
  return true;
}

}  // namespace road
