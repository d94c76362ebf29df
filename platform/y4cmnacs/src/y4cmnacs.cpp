// Mode items and selection buffers, read from the session's state.
#include "y4cmnacs/y4cmnacs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "oplogsrv/oplogsrv.h"

extern "C" {

void DRFB_MODE_GET(int32_t item, int32_t* value) {
  *value = 0;
  // The range test must come before the cast: narrowed first, 0x10010 would become 16 and answer
  // with item 16's value.
  if (item < INT16_MIN || item > INT16_MAX) return;
  oplogsrv::State s = oplogsrv::load();
  auto it = s.modes.find(static_cast<int16_t>(item));
  if (it != s.modes.end()) *value = it->second;
}

namespace {
constexpr size_t kModeRecord = 128;
}

void DRFB_MSUB_GET(int32_t mode, uint8_t* record) {
  std::memset(record, 0, kModeRecord);
  oplogsrv::State s = oplogsrv::load();
  auto it = s.mode_subs.find(mode);
  if (it == s.mode_subs.end()) return;
  // A stored record shorter than 128 bytes keeps the zeros set above as its tail; a longer one is
  // cut.
  std::memcpy(record, it->second.data(), std::min(it->second.size(), kModeRecord));
}

void DRFB_MSUB_PUT(int32_t mode, const uint8_t* record) {
  // The explicit length takes all 128 bytes, zero bytes included.
  std::string r(reinterpret_cast<const char*>(record), kModeRecord);
  oplogsrv::edit_state([&](oplogsrv::State& s) {
    s.mode_subs[mode] = r;
    return true;
  });
}

void SB_CNT(int8_t kind, int32_t* count) {
  oplogsrv::State s = oplogsrv::load();
  // The kind is looked up as an unsigned byte, so -1 means key 255.
  auto it = s.sel.find(static_cast<uint8_t>(kind));
  *count = it == s.sel.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void SB_REP(int8_t kind, int32_t index, uint8_t* item) {
  constexpr size_t kItem = 32;
  std::memset(item, 0, kItem);
  oplogsrv::State s = oplogsrv::load();
  auto it = s.sel.find(static_cast<uint8_t>(kind));
  // Index 0 has to be refused by itself: it would pass the size test, and the subtraction below
  // would then wrap around.
  if (it == s.sel.end() || index < 1 || static_cast<size_t>(index) > it->second.size()) return;
  const std::string& stored = it->second[static_cast<size_t>(index) - 1];
  std::memcpy(item, stored.data(), stored.size() < kItem ? stored.size() : kItem);
}

}  // extern "C"
