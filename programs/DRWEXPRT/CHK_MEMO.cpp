// The check order: which entries are marked, in the order their marks were
// set. A bit per entry index says whether the index is in the list; the
// list itself is kept in pages of 256 slots, allocated when first written.
#include <array>
#include <memory>
#include <vector>

#include "memo.h"

namespace drwexprt {
namespace {

struct ChkMemo {
  std::vector<uint8_t> bits;  // kChkBitBytes once started
  std::array<std::unique_ptr<int32_t[]>, kChkPages> pages;
  int32_t used = 0;
  int32_t removed = 0;
  int32_t read = 0;
};
ChkMemo g;

bool bit(int32_t index) {
  if (g.bits.empty() || index < 0 || index >= kChkBitBytes * 8) return false;
  return (g.bits[index >> 3] >> (index & 7)) & 1;
}

void set_bit(int32_t index, bool on) {
  if (g.bits.empty()) g.bits.assign(kChkBitBytes, 0);
  if (index < 0 || index >= kChkBitBytes * 8) return;
  if (on) {
    g.bits[index >> 3] |= uint8_t(1u << (index & 7));
  } else {
    g.bits[index >> 3] &= uint8_t(~(1u << (index & 7)));
  }
}

void CHKMEM_PUT(int32_t position, int32_t value) {
  int32_t page = 0, slot = 0;
  CHKMEM_POS(position, &page, &slot);
  auto& p = g.pages[page - 1];
  if (!p) p = std::make_unique<int32_t[]>(kChkSlotsPerPage);
  p[slot - 1] = value;
}

void CHKMEM_GET(int32_t position, int32_t* value) {
  int32_t page = 0, slot = 0;
  CHKMEM_POS(position, &page, &slot);
  const auto& p = g.pages[page - 1];
  *value = p ? p[slot - 1] : -1;
}

// The list is full: drop the removed slots, keeping the order of the rest,
// so that a new mark never lands on a slot still in use.
void compact() {
  int32_t k = 0;
  for (int32_t p = 1; p <= g.used; ++p) {
    int32_t v = -1;
    CHKMEM_GET(p, &v);
    if (v != -1) CHKMEM_PUT(++k, v);
  }
  g.used = k;
  g.removed = 0;
}

}  // namespace

void CHKMEM_POS(int32_t position, int32_t* page, int32_t* slot) {
  *page = (position - 1) / kChkSlotsPerPage + 1;
  *slot = (position - 1) % kChkSlotsPerPage + 1;
  if (position < 1 || *page > kChkPages) {
    *page = 1;
    *slot = 1;
  }
}

void CHKMEM_INIT() {
  g.bits.assign(kChkBitBytes, 0);
  g.used = g.removed = g.read = 0;
}

void CHKMEM_FINI() {
  for (auto& p : g.pages) p.reset();
  g.bits.clear();
  g.bits.shrink_to_fit();
  g.used = g.removed = g.read = 0;
}

void CHKMEM_CLEAR() {
  if (!g.bits.empty()) std::fill(g.bits.begin(), g.bits.end(), 0);
  g.used = 0;
  g.removed = 0;
}

bool CHKMEM_SERCH(int32_t index, int32_t* position) {
  *position = -1;
  if (!bit(index)) return false;
  // An index is in the list once at most; the newest marks are the ones
  // most often taken back, so the search runs from the end.
  for (int32_t p = g.used; p >= 1; --p) {
    int32_t v = -1;
    CHKMEM_GET(p, &v);
    if (v == index) {
      *position = p;
      return true;
    }
  }
  return false;
}

void CHKMEM_ON(int32_t index) {
  if (bit(index)) return;
  if (g.used >= kChkSlots) compact();
  if (g.used >= kChkSlots) return;  // every slot holds a live index
  CHKMEM_PUT(++g.used, index);
  set_bit(index, true);
}

void CHKMEM_OFF(int32_t index) {
  int32_t position = -1;
  if (!CHKMEM_SERCH(index, &position)) return;
  set_bit(index, false);
  CHKMEM_PUT(position, -1);
  if (++g.removed == g.used) CHKMEM_CLEAR();
}

void CHKMEM_READ_START() { g.read = 0; }

bool CHKMEM_READING(int32_t* index) {
  while (g.read < g.used) {
    int32_t v = -1;
    CHKMEM_GET(++g.read, &v);
    if (v != -1) {
      *index = v;
      return true;
    }
  }
  return false;
}

int32_t CHKMEM_USED() { return g.used; }
int32_t CHKMEM_REMOVED() { return g.removed; }

}  // namespace drwexprt
