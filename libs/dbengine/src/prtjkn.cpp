// Print conditions: eight pages of 2048 bytes that the printing programs
// keep in the drawing, and the switch that says they are set (commands
// 971-975). The 12-byte header lies in the drawing header (first page,
// page count 8, the value 4096, the switch, a reserved word); one page at
// a time is held in memory.
#include <cstring>

#include "engine_tables.h"

namespace dbeng {

namespace {
constexpr int kPrtPages = 8;
constexpr int32_t kPrtMark = 4096;
constexpr int kPrtData = 292;                     // data of 973 and 974 in the block
constexpr int kPrtRoom = kBlockSize - kPrtData;  // 444 bytes
}  // namespace

// PRTJKN_INIT.
void EngineTables::prt_open(const uint8_t hdr[12]) {
  std::memcpy(prt_.hdr, hdr, 12);
  prt_.ready = qor::ld_u16(hdr) != 0 && qor::ld_u16(hdr + 2) == kPrtPages && qor::ld_i32(hdr + 4) == kPrtMark;
  prt_.held = 0;
  prt_.dirty = false;
}

// Writes the held page back and gives the header to the drawing header.
// Every save does both, so a saved file holds what was written
// (PRTJKN_HEAD_GET at save, PRTJKN_FREE at close).
void EngineTables::prt_store() {
  if (prt_.ready && prt_.held != 0 && prt_.dirty) {
    page_put(qor::ld_u16(prt_.hdr) + prt_.held - 1, 1, 2048, prt_.buf);
    prt_.dirty = false;
  }
  std::memcpy(hdr_ + 66, prt_.hdr, 12);
}

// A new block of eight pages, all zero bytes, page 1 held. False when the
// page map has no room (the drawing then has no block).
bool EngineTables::prt_create() {
  int32_t first = page_new();
  if (first <= 0) return false;
  for (int i = 1; i < kPrtPages; ++i)
    if (page_new() != first + i) return false;
  uint8_t h[12] = {};
  qor::st_u16(h, uint16_t(first));
  qor::st_u16(h + 2, kPrtPages);
  qor::st_i32(h + 4, kPrtMark);
  std::memcpy(prt_.hdr, h, 12);
  std::memset(prt_.buf, 0, sizeof prt_.buf);
  for (int i = 0; i < kPrtPages; ++i) page_put(first + i, 1, 2048, prt_.buf);
  prt_.ready = true;
  prt_.held = 1;
  prt_.dirty = false;
  drawing_changed_ = true;
  return true;
}

void EngineTables::prt_hold(int n) {
  if (n == prt_.held) return;
  int32_t first = qor::ld_u16(prt_.hdr);
  if (prt_.held != 0 && prt_.dirty) page_put(first + prt_.held - 1, 1, 2048, prt_.buf);
  prt_.dirty = false;
  page_get(first + n - 1, 1, 2048, prt_.buf);
  prt_.held = n;
}

void EngineTables::prt_command(int16_t code, uint8_t* a) {
  if (!loaded_) return;
  if (!prt_.ready && !prt_create()) {
    if (code == 971) a[0] = 0;
    return;
  }
  switch (code) {
    case 971: a[0] = qor::ld_u16(prt_.hdr + 8) == 1 ? 1 : 0; break;
    case 972: case 975:
      qor::st_u16(prt_.hdr + 8, code == 972 ? 1 : 0);
      drawing_changed_ = true;
      break;
    case 973: case 974: {
      int page = a[1];
      int32_t off = qor::ld_u16(a + 2), len = qor::ld_u16(a + 4);
      // Only what the block's data area holds travels.
      if (page < 1 || page > kPrtPages || off + len > 2048 || len > kPrtRoom) break;
      prt_hold(page);
      if (code == 973) {
        std::memcpy(prt_.buf + off, a + 6, size_t(len));
        prt_.dirty = true;
        drawing_changed_ = true;
      } else {
        std::memcpy(a + 6, prt_.buf + off, size_t(len));
      }
      break;
    }
    default: break;
  }
}

}  // namespace dbeng
