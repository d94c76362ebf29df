// Module SHTDBBUF: the write buffers of the sheet-database client. Item
// writes and record writes are collected per sheet slot (0 to 10) in a
// 5120-byte block and sent in one flush request (code 97, then the whole
// block, then the reply).
#include <cstring>
#include <memory>

#include "qcore/record.h"
#include "sheets/sheet_internal.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

namespace {

constexpr int kSlots = shtdbmgr::kSlots;
constexpr int kBlock = shtdbmgr::kBlockSize;

struct Slot {
  std::unique_ptr<uint8_t[]> block;  // allocated at the first entry
  int16_t count = 0;
  int16_t used = 0;
  int32_t refused = 0;  // result of a flush the server refused, until reported
};

bool g_on = false;
Slot g_slots[kSlots];

bool in_range(int32_t slot) { return slot >= 0 && slot < kSlots; }

// SHTDBMGR_BUFF_CHK: room for size more bytes.
bool room(int32_t slot, int32_t size) {
  return in_range(slot) && size >= 0 && g_slots[slot].used + size <= kBlock;
}

// SHTDBMGR_BUFF_PUT: the caller has checked the room.
void put(int32_t slot, const uint8_t* header, const void* data, int32_t length) {
  Slot& s = g_slots[slot];
  if (!s.block) s.block = std::make_unique<uint8_t[]>(kBlock);
  ++s.count;
  std::memcpy(s.block.get() + s.used, header, shtdbmgr::kEntryHeader);
  if (length > 0) std::memcpy(s.block.get() + s.used + shtdbmgr::kEntryHeader, data, size_t(length));
  s.used = int16_t(s.used + shtdbmgr::kEntryHeader + length);
}

}  // namespace

void sheet_buffers_init() {
  g_on = false;
  for (Slot& s : g_slots) s = Slot{};
}

void sheet_buffers_fini() {
  for (int i = kSlots - 1; i >= 0; --i) {
    g_slots[i].block.reset();
    g_slots[i].count = 0;
    g_slots[i].used = 0;
    g_slots[i].refused = 0;
  }
}

bool sheet_buffering() { return g_on; }

void SHTDBMGR_BUFF_DRAW(void* link, int32_t slot) {
  if (!in_range(slot) || g_slots[slot].count <= 0) return;
  Slot& s = g_slots[slot];
  SHTDBMGR_REQ r = sheet_request(shtdbmgr::code::kFlush);
  qor::st_i16(r.b + shtdbmgr::req::kSheet, s.count);
  // Bytes past the used part go out as zeros, never as an earlier block's
  // leftovers.
  std::memset(s.block.get() + s.used, 0, size_t(kBlock - s.used));
  TCB* t = static_cast<TCB*>(link);
  SRVLCK(t);
  int32_t rc = C_SEND(t, r.b, shtdbmgr::kReqSize);
  if (rc == 0) rc = C_SEND(t, s.block.get(), kBlock);
  if (rc == 0) rc = C_RECV(t, r.b, shtdbmgr::kReqSize);
  SRVUNLCK(t);
  s.used = 0;
  s.count = 0;
  // A refused block is remembered for the sheet's next request, so the
  // writer learns that its writes were not stored.
  int32_t result = rc == 0 ? r.b[shtdbmgr::req::kResult] : 1;
  if (result != 0 && s.refused == 0) s.refused = result;
}

int32_t sheet_flush(const uint8_t* handle) {
  int32_t slot = sheet_slot(handle);
  if (!in_range(slot)) return 0;
  SHTDBMGR_BUFF_DRAW(sheet_link(), slot);
  int32_t refused = g_slots[slot].refused;
  g_slots[slot].refused = 0;
  return refused;
}

int32_t sheet_buffer_put(int32_t slot, const uint8_t* header14, const void* data,
                         int32_t length) {
  int32_t size = length + shtdbmgr::kEntryHeader;
  if (in_range(slot) && g_slots[slot].refused != 0) {
    int32_t refused = g_slots[slot].refused;
    g_slots[slot].refused = 0;
    return refused;
  }
  if (room(slot, size)) {
    put(slot, header14, data, length);
    return 0;
  }
  if (!in_range(slot)) return 1;
  SHTDBMGR_BUFF_DRAW(sheet_link(), slot);
  if (int32_t refused = g_slots[slot].refused; refused != 0) {
    g_slots[slot].refused = 0;
    return refused;
  }
  if (!room(slot, size)) return 1;
  put(slot, header14, data, length);
  return 0;
}

}  // namespace appkit

using namespace appkit;

extern "C" {

void SHTDBMGR_ALL_BUFF_DRAW(void* link) {
  for (int32_t i = 0; i < kSlots; ++i) SHTDBMGR_BUFF_DRAW(link, i);
}

void SHTDBMGR_BUFF_MDSET(void* link, bool on) {
  if (!on) SHTDBMGR_ALL_BUFF_DRAW(link);
  g_on = on;
}

bool SHTDBMGR_BUFF_MDGET(void*) { return g_on; }

}  // extern "C"
