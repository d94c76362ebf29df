// Glyphs of user-defined characters: installed with VIOSETFONT, shown by
// the snapshots and the terminal for their codes.
#include <cstring>
#include <string>
#include <vector>

#include "internal.h"
#include "qcore/record.h"

namespace qor::con {

using namespace detail;

namespace {

constexpr int kRows = 30;
constexpr int kRowBytes = 4;
constexpr int kWidth = 28;
constexpr int kIndexBase = 9092;
constexpr int kPerLead = 188;

// The code of a glyph index (lead bytes 0xF0 to 0xF9), 0 when none.
uint16_t code_of_index(int index) {
  const int i = index - kIndexBase;
  if (i < 0 || i >= 10 * kPerLead) return 0;
  const int col = i % kPerLead;
  const int trail = col < 0x7F - 0x40 ? col + 0x40 : col + 0x41;
  return uint16_t(((0xF0 + i / kPerLead) << 8) | trail);
}

}  // namespace

std::vector<std::string> user_glyph(uint16_t code) {
  Lock l(st().mu);
  auto it = st().glyphs.find(code);
  if (it == st().glyphs.end()) return {};
  std::vector<std::string> rows;
  for (int r = 0; r < kRows; ++r) {
    std::string row;
    for (int x = 0; x < kWidth; ++x)
      row += (it->second[size_t(r * kRowBytes + x / 8)] >> (7 - x % 8)) & 1 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace qor::con

using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

int32_t VIOSETFONT(const void* record, int32_t handle) {
  Lock l(st().mu);
  if (!record) return 1;
  VioFontRecord r;
  std::memcpy(&r, record, sizeof r);
  st().add_log("VIOSETFONT " + std::to_string(handle) + ' ' + std::to_string(r.cell_width) + 'x' +
               std::to_string(r.cell_height));
  if (!r.block || r.block_size < 32) return 1;
  const int data = qor::ld_u16(r.block + 16);
  const uint16_t code = code_of_index(qor::ld_u16(r.block + 20));
  if (code == 0 || data < kRows * kRowBytes || r.block_size < 32 + data) return 1;
  st().glyphs[code].assign(r.block + 32, r.block + 32 + kRows * kRowBytes);
  return 0;
}

}  // extern "C"
