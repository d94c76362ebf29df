// Number memo and previous-line memo (module NUM_MEMO).
#include "num_memo.h"

#include <cstring>

#include "triple_blocks.h"

namespace fbdbedit {
namespace {

// Entries are reached by the number n they were filed under, in blocks of a fixed number. This
// store and g_before below are independent: clearing one leaves the other as it was.
TripleBlocks<EMEM_BLOCKS> g_memo;

constexpr size_t kNameMax = 40;
struct Names {
  char backsight[kNameMax + 1];
  char instrument[kNameMax + 1];
  char target[kNameMax + 1];
};
Names g_before{"#", "#", "#"};

// Needs a target of 41 bytes. A null source gives an empty name, and a longer one is cut: of 45
// bytes the first 40 are kept and the zero goes to to[40].
void copy_name(char* to, const char* from) {
  size_t n = from ? std::strlen(from) : 0;
  if (n > kNameMax) n = kNameMax;
  if (n) std::memcpy(to, from, n);
  to[n] = '\0';
}

}  // namespace

void EMEM_INIT() { g_memo.clear(); }

void EMEM_FINI() { g_memo.clear(); }

void EMEM_POSCAL(int32_t n, int32_t* block, int32_t* place) {
  TripleBlocks<EMEM_BLOCKS>::poscal(n, block, place);
}

bool EMEM_DEF(int32_t n, int32_t backsight, int32_t instrument, int32_t target) {
  // The memo has room for EMEM_MAX entries; anything beyond is refused
  // rather than written past the last block.
  return g_memo.put(n, {backsight, instrument, target});
}

// The three outputs are written in either case, so a missing entry reads as 0, 0, 0 with false.
bool EMEM_REP(int32_t n, int32_t* backsight, int32_t* instrument, int32_t* target) {
  const auto* t = g_memo.at(n);
  *backsight = t ? t->first : 0;
  *instrument = t ? t->second : 0;
  *target = t ? t->third : 0;
  return t != nullptr;
}

bool EMEM_BLOCK_USED(int32_t b) { return g_memo.used(b); }

// Back to the state g_before has at program start, "#" in all three places.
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

// Each caller buffer must hold 41 bytes, since a full name is 40 plus its zero.
void BFOR_MEMO_GET(char* backsight, char* instrument, char* target) {
  copy_name(backsight, g_before.backsight);
  copy_name(instrument, g_before.instrument);
  copy_name(target, g_before.target);
}

}  // namespace fbdbedit
