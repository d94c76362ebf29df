// The memory of a page store's chunks.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "drawfile/store.h"

namespace drawfile {

namespace {
constexpr size_t kHuge = size_t(2) << 20;  // the huge page the system may give a mapping
}  // namespace

ChunkArena::~ChunkArena() {
  for (const Region& r : regions_) ::munmap(r.base, r.bytes);
}

void ChunkArena::map_region(size_t chunks) {
  // Whole huge pages, placed on a huge-page boundary: the slack of the
  // mapping before and after is given back.
  const size_t want = (chunks * kChunkBytes + kHuge - 1) / kHuge * kHuge;
  void* m = ::mmap(nullptr, want + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  auto* raw = static_cast<uint8_t*>(m);
  auto* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(raw) + kHuge - 1) / kHuge * kHuge);
  if (base > raw) ::munmap(raw, size_t(base - raw));
  const size_t after = size_t(raw + want + kHuge - (base + want));
  if (after > 0) ::munmap(base + want, after);
  ::madvise(base, want, MADV_HUGEPAGE);  // a hint; without huge pages the mapping works all the same
  regions_.push_back(Region{base, want / kChunkBytes, want});
}

void ChunkArena::reserve(size_t more) {
  size_t have = 0;
  for (const Region& r : regions_) have += r.chunks;
  if (next_ + more > have) map_region(std::max(more, next_ + more - have));
}

uint8_t* ChunkArena::take(bool zeroed) {
  size_t i = next_, first = 0;
  for (const Region& r : regions_) {
    if (i < first + r.chunks) {
      uint8_t* p = r.base + (i - first) * kChunkBytes;
      // Memory never handed out is zero as the system maps it.
      if (zeroed && i < touched_) std::memset(p, 0, kChunkBytes);
      ++next_;
      touched_ = std::max(touched_, next_);
      return p;
    }
    first += r.chunks;
  }
  map_region(std::max<size_t>(1, kHuge / kChunkBytes));
  return take(zeroed);
}

}  // namespace drawfile
