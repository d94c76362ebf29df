// LAYBUF: the drawing's standard layers as the edit window lists them.
#include "laybuf.h"

#include <cstring>
#include <memory>

#include "laysrv.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace {

// Upper limit of the list; POOLLAYERBUFFER stops there, and higher layers are left out.
constexpr int32_t kMaxEntries = 999;

struct QOR_PACKED Entry {
  int16_t layer;
  uint8_t name[256];
};
QOR_RECORD(Entry, 258);

std::unique_ptr<Entry[]> g_block;
int32_t g_count = 0;

}  // namespace

extern "C" {

void INITLAYERBUFFER() {
  // A second call keeps the existing block and its entries.
  if (g_block) return;
  g_count = 0;
  g_block.reset(new Entry[kMaxEntries]);
}

void FINILAYERBUFFER() {
  if (!g_block) return;
  g_block.reset();
  g_count = 0;
}

void POOLLAYERBUFFER() {
  if (!g_block) return;
  // Refilled from the start each time, so entries come in ascending layer number. Layers that
  // cannot be read or lack a standard header are skipped.
  g_count = 0;
  const int16_t max = GETMAXLAYERNO();
  for (int32_t l = 1; l <= max && g_count < kMaxEntries; ++l) {
    LAYER_INFO info;
    if (!GETLAYERINFO(int16_t(l), &info) || !ISCALSLAYERINFO(info.laynam)) continue;
    Entry& e = g_block[g_count++];
    e.layer = int16_t(l);
    std::memcpy(e.name, info.laynam, sizeof e.name);
  }
}

int32_t GETLAYERCOUNT() { return g_block ? g_count : 0; }
bool LAYERBUFFERLIVE() { return g_block != nullptr; }

bool GETLAYERBUFFER(int32_t index, int16_t* layer, uint8_t* name) {
  // The index counts from 1, up to GETLAYERCOUNT.
  if (!g_block || index < 1 || index > g_count) return false;
  const Entry& e = g_block[index - 1];
  *layer = e.layer;
  // Copies the length byte and the text, so "ABC" moves 4 bytes and the rest of the caller's
  // buffer keeps its old content.
  std::memcpy(name, e.name, qor::pstr_view(e.name).size() + 1);
  return true;
}

}  // extern "C"
