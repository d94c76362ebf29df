// Processed-number flags (module SYORIFLG).
#include <memory>

#include "sima/flags.h"

namespace sima {

namespace {
// Keeps one bit per number from 1 to kFlagNumbers, for a set that can be walked in rising order.
// Nothing can be flagged before SYORI_SUMI_STT or after SYORI_SUMI_END; numbers out of range are
// ignored.
struct Flags {
  std::unique_ptr<uint32_t[]> bits;
  int32_t highest = 0;
  int32_t walk = 0;
};
Flags g;

bool inside(int32_t n) { return g.bits && n >= 1 && n <= kFlagNumbers; }
}  // namespace

void SYORI_SUMI_STT() {
  g.bits = std::make_unique<uint32_t[]>(kFlagNumbers / 32);  // zeroed
  g.highest = 0;
  g.walk = 0;
}

void SYORI_SUMI_END() { g = Flags{}; }

void SYORI_SUMI_DEF(int32_t n) {
  if (!inside(n)) return;
  // Number 33 is bit 0 of word 1.
  g.bits[(n - 1) / 32] |= 1u << ((n - 1) % 32);
  if (n > g.highest) g.highest = n;
}

void SYORI_SUMI_CLR(int32_t n) {
  // highest stays, so a walk merely passes the cleared number.
  if (inside(n)) g.bits[(n - 1) / 32] &= ~(1u << ((n - 1) % 32));
}

bool SYORI_SUMI_CHK(int32_t n) {
  return inside(n) && (g.bits[(n - 1) / 32] >> ((n - 1) % 32) & 1u) != 0;
}

void SYORI_SUMI_READ_START() { g.walk = 0; }

bool SYORI_SUMI_READING(int32_t& n) {
  n = 0;
  while (g.walk < g.highest) {
    ++g.walk;
    if (SYORI_SUMI_CHK(g.walk)) {
      n = g.walk;
      return true;
    }
  }
  return false;
}

}  // namespace sima
