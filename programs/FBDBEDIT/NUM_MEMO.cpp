// Number memo and previous-line memo (module NUM_MEMO).
#include "num_memo.h"

#include <array>
#include <cstring>
#include <memory>

namespace fbdbedit {
namespace {

struct Triple {
  int32_t backsight, instrument, target;
};
using Block = std::array<Triple, EMEM_BLOCK_ENTRIES>;
static_assert(sizeof(Block) == 60000);

std::array<std::unique_ptr<Block>, EMEM_BLOCKS> g_blocks;

constexpr size_t kNameMax = 40;
struct Names {
  char backsight[kNameMax + 1];
  char instrument[kNameMax + 1];
  char target[kNameMax + 1];
};
Names g_before{"#", "#", "#"};

void copy_name(char* to, const char* from) {
  size_t n = from ? std::strlen(from) : 0;
  if (n > kNameMax) n = kNameMax;
  if (n) std::memcpy(to, from, n);
  to[n] = '\0';
}

}  // namespace

void EMEM_INIT() {
  for (auto& b : g_blocks) b.reset();
}

void EMEM_FINI() {
  for (int32_t b = EMEM_BLOCKS; b >= 1; --b) g_blocks[b - 1].reset();
}

void EMEM_POSCAL(int32_t n, int32_t* block, int32_t* place) {
  *block = (n - 1) / EMEM_BLOCK_ENTRIES + 1;
  *place = (n - 1) % EMEM_BLOCK_ENTRIES + 1;
}

bool EMEM_DEF(int32_t n, int32_t backsight, int32_t instrument, int32_t target) {
  // The memo has room for EMEM_MAX entries; anything beyond is refused
  // rather than written past the last block.
  if (n < 1 || n > EMEM_MAX) return false;
  int32_t block = 0, place = 0;
  EMEM_POSCAL(n, &block, &place);
  auto& b = g_blocks[block - 1];
  if (!b) {
    if (place != 1) return false;  // entries are written in order
    b = std::make_unique<Block>();
  }
  (*b)[place - 1] = Triple{backsight, instrument, target};
  return true;
}

bool EMEM_REP(int32_t n, int32_t* backsight, int32_t* instrument, int32_t* target) {
  *backsight = *instrument = *target = 0;
  if (n < 1 || n > EMEM_MAX) return false;
  int32_t block = 0, place = 0;
  EMEM_POSCAL(n, &block, &place);
  const auto& b = g_blocks[block - 1];
  if (!b) return false;
  const Triple& t = (*b)[place - 1];
  *backsight = t.backsight;
  *instrument = t.instrument;
  *target = t.target;
  return true;
}

bool EMEM_BLOCK_USED(int32_t b) { return b >= 1 && b <= EMEM_BLOCKS && g_blocks[b - 1] != nullptr; }

void BFOR_MEMO_INT() {
  copy_name(g_before.backsight, "#");
  copy_name(g_before.instrument, "#");
  copy_name(g_before.target, "#");
}

void BFOR_MEMO_PUT(const char* backsight, const char* instrument, const char* target) {
  copy_name(g_before.backsight, backsight);
  copy_name(g_before.instrument, instrument);
  copy_name(g_before.target, target);
}

void BFOR_MEMO_GET(char* backsight, char* instrument, char* target) {
  copy_name(backsight, g_before.backsight);
  copy_name(instrument, g_before.instrument);
  copy_name(target, g_before.target);
}

}  // namespace fbdbedit
