// Work tables of the load: the composing points, boundary shapes,
// triangles and observations of one lot or route. Entries refer to each
// other by 1-based index, 0 meaning no link. Each table holds at most 3500
// entries in pages of 100, allocated on first write and kept for reuse
// across sections.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace sima {

constexpr int32_t kWorkCapacity = 3500;

struct PointEntry {  // P
  int32_t id = 0;          // figure id; after the build, the segment id
  int16_t boundary = 0;    // into L
  int16_t side_obs = 0;    // into R
  int16_t addition = 0;    // into R
};
struct ShapeEntry {  // L
  uint8_t kind = 0;        // 5 arc, 26 clothoid
  uint8_t side = 0;        // arc
  double radius = 0;       // arc
  double a = 0, r1 = 0, r2 = 0;  // clothoid
};
struct TriangleEntry {  // S
  int32_t corner[3] = {0, 0, 0};  // corner[0] becomes the triangle id
  int16_t obs = 0;                // into R
};
struct ObsEntry {  // R
  uint8_t kind = 0;  // 1 length and direction, 2 one distance, 3 five reals
  double v[5] = {0, 0, 0, 0, 0};
};

template <class Entry>
class WorkTable {
 public:
  int32_t count() const { return count_; }
  // Appends; at the capacity the entry is dropped (counted in dropped()).
  void add(const Entry& e) {
    if (count_ >= kWorkCapacity) {
      ++dropped_;
      return;
    }
    ++count_;
    slot(count_) = e;
  }
  // Stores at an index (1..capacity) without changing the count.
  void define(int32_t i, const Entry& e) {
    if (i >= 1 && i <= kWorkCapacity) slot(i) = e;
  }
  // The entry at an index; an index never written reads as an empty entry.
  Entry read(int32_t i) const {
    if (i < 1 || i > kWorkCapacity) return Entry{};
    const auto& page = pages_[(i - 1) / 100];
    return page ? (*page)[(i - 1) % 100] : Entry{};
  }
  void clear() { count_ = 0; }
  void release() {
    for (auto& p : pages_) p.reset();
    count_ = 0;
  }
  // Entries refused at the capacity since the last reset_dropped().
  int32_t dropped() const { return dropped_; }
  void reset_dropped() { dropped_ = 0; }

 private:
  Entry& slot(int32_t i) {
    auto& page = pages_[(i - 1) / 100];
    if (!page) page = std::make_unique<std::array<Entry, 100>>();
    return (*page)[(i - 1) % 100];
  }
  std::array<std::unique_ptr<std::array<Entry, 100>>, kWorkCapacity / 100> pages_;
  int32_t count_ = 0;
  int32_t dropped_ = 0;
};

struct WorkTables {
  WorkTable<PointEntry> P;
  WorkTable<ShapeEntry> L;
  WorkTable<TriangleEntry> S;
  WorkTable<ObsEntry> R;
};

// The load's tables (one per process).
WorkTables& work();
// Page and slot (1-based) of entry i.
void MEM_POSCAL(int32_t i, int32_t& page, int32_t& slot);
// Counts 0, pages empty, dropped counts 0.
void ALL_MEM_INIT();
// Counts 0; pages kept.
void ALL_MEM_CLR();
// Frees every page.
void ALL_MEM_FINI();

// The operations by table letter.
inline void P_MEM_CNT(int32_t& n) { n = work().P.count(); }
inline void P_MEM_REP(int32_t i, PointEntry& e) { e = work().P.read(i); }
inline void P_MEM_DEF(int32_t i, const PointEntry& e) { work().P.define(i, e); }
inline void P_MEM_ADD(const PointEntry& e) { work().P.add(e); }
inline void L_MEM_CNT(int32_t& n) { n = work().L.count(); }
inline void L_MEM_REP(int32_t i, ShapeEntry& e) { e = work().L.read(i); }
inline void L_MEM_DEF(int32_t i, const ShapeEntry& e) { work().L.define(i, e); }
inline void L_MEM_ADD(const ShapeEntry& e) { work().L.add(e); }
inline void S_MEM_CNT(int32_t& n) { n = work().S.count(); }
inline void S_MEM_REP(int32_t i, TriangleEntry& e) { e = work().S.read(i); }
inline void S_MEM_DEF(int32_t i, const TriangleEntry& e) { work().S.define(i, e); }
inline void S_MEM_ADD(const TriangleEntry& e) { work().S.add(e); }
inline void R_MEM_CNT(int32_t& n) { n = work().R.count(); }
inline void R_MEM_REP(int32_t i, ObsEntry& e) { e = work().R.read(i); }
inline void R_MEM_DEF(int32_t i, const ObsEntry& e) { work().R.define(i, e); }
inline void R_MEM_ADD(const ObsEntry& e) { work().R.add(e); }

}  // namespace sima
