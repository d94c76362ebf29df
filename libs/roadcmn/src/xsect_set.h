// What the FX and SO cross-section sets share: their slots in the common
// area, the opening and closing of their tables, and the header operations
// (the same on both sets).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "roadcmn/rdb_tables.h"

namespace road::xsect {

using Str80 = std::array<uint8_t, 81>;
Str80 str80(std::string_view s);

// A value of the common area, which is byte-packed: read and written
// through its bytes.
template <class T>
class Slot {
 public:
  explicit Slot(void* at) : at_(static_cast<uint8_t*>(at)) {}
  operator T() const {
    T v;
    std::memcpy(&v, at_, sizeof v);
    return v;
  }
  const Slot& operator=(T v) const {
    std::memcpy(at_, &v, sizeof v);
    return *this;
  }

 private:
  uint8_t* at_;
};

// A value of RDB_STRUTURE at `offset`.
template <class T>
Slot<T> area(size_t offset) {
  return Slot<T>(reinterpret_cast<uint8_t*>(&JOSDRCMN.structures) + offset);
}

struct Set {
  Slot<int16_t> head;
  Slot<int16_t> head_idx;   // ".NDX": section number
  Slot<int16_t> dist_idx;   // ".ND2": section distance
  Slot<int16_t> point;
  Slot<int16_t> point_idx;  // ".NDX"
  Slot<int32_t> cursor;
  Slot<int16_t> section;
  Slot<bool> open;
  const char* head_file;
  const char* point_file;
};
Set fx();
Set so();

// The full name of a file of the set ("FXODAN00.NDX", ...).
Str80 name(const char* file, const char* ext = nullptr);

// The header table with both indexes into the set's slots (and the point
// table with its index when `points`).
void open_tables(const Set& s, bool points);
// Indexes, then tables; the slots cleared.
void close_tables(const Set& s);

// Closes an open set (and rebuilds the indexes); status 0, or 1 when it was
// not open.
void close_set(const Set& s, int32_t& status);
// Opens the set for a section (1..500, else status 1); a set already open
// is closed first. The caller then goes to the first point.
void open_set(const Set& s, int32_t section, int32_t& status);

bool seek_header(const Set& s, int32_t mode, int32_t& section, double& distance);
void get_header(const Set& s, ODAN_HEAD& header, int32_t& status);
void put_header(const Set& s, const ODAN_HEAD& header, int32_t& status);

// The number of records of a table plus one: the cursor past the end.
int32_t past_end(int16_t table);
// A number right-justified in `width` characters.
std::string right(int32_t v, size_t width);

}  // namespace road::xsect
