// Module NEXTKIND: the pick-kind list, the further kinds in which a name
// is looked for and which a picked entity may have.
#include <array>
#include <memory>

#include "y4appkit/entity_input.h"

namespace {

constexpr int kPairs = 20;

struct Pair {
  int16_t jk;
  uint8_t fk;
};

// Allocated at the first add; null until then.
std::unique_ptr<std::array<Pair, kPairs>> g_pairs;
int g_count = 0;
int g_cursor = 0;

}  // namespace

extern "C" {

// A second start without an end releases what the first kept.
void EDB_NEXT_KIND_INIT(void*) {
  g_pairs.reset();
  g_count = 0;
  g_cursor = 0;
}

void EDB_NEXT_KIND_FINI(void*) {
  g_pairs.reset();
  g_count = 0;
  g_cursor = 0;
}

void EDB_SET_NEXT_KIND(void*, int16_t jk, uint8_t fk) {
  if (!g_pairs) g_pairs = std::make_unique<std::array<Pair, kPairs>>();
  if (g_count >= kPairs) return;
  (*g_pairs)[size_t(g_count++)] = Pair{jk, fk};
}

void EDB_NEXT_KIND_CLEAR(void*) { g_count = 0; }

void EDB_NEXT_KIND_REP_STT(void*) { g_cursor = 0; }

bool EDB_NEXT_KIND_REP(void*, int32_t* jk, int32_t* fk) {
  if (!g_pairs || g_cursor >= g_count) return false;
  const Pair& p = (*g_pairs)[size_t(g_cursor++)];
  *jk = p.jk;
  *fk = int8_t(p.fk);
  return true;
}

}  // extern "C"
