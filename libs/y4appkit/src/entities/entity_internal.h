// Internal routines of the entity model shared by its modules.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>

#include "clients/appkit_clients.h"
#include "y4appkit/entities.h"

namespace appkit {

// A length-prefixed text copied on entry: at most `cap` characters, a
// length byte above the capacity is cut to it.
template <size_t Cap>
struct Text {
  uint8_t b[Cap + 1] = {};
  Text() = default;
  explicit Text(const uint8_t* src) { assign(src); }
  void assign(const uint8_t* src);
  const uint8_t* p() const { return b; }
  uint8_t* p() { return b; }
};
using Name40 = Text<40>;

// Copies a length-prefixed text of at most `cap` characters into `dst`
// (cap + 1 bytes); a null source gives the empty text.
void copy_text(uint8_t* dst, const uint8_t* src, size_t cap);

template <size_t Cap>
void Text<Cap>::assign(const uint8_t* src) { copy_text(b, src, Cap); }

inline uint8_t* blk(void* edb) { return static_cast<uint8_t*>(edb); }
// The figure-database block inside an entity-database block.
inline uint8_t* fdb_of(void* edb) { return static_cast<uint8_t*>(edb) + 512; }

// The magnitude of an id; the lowest 32-bit value names nothing.
inline int32_t id_mag(int32_t id) { return id >= 0 ? id : id == INT32_MIN ? 0 : -id; }

// The id the last seek or position found; false (and 0) when none.
bool found_id(uint8_t* edb, int32_t* id);
// The child of kind `jk` of entity `eid`, read; false when it has none.
bool read_child(uint8_t* edb, int32_t eid, int32_t jk, int32_t* cid, GREC* rec);

// The record at the block's current position, zeros when there is none.
EREC current_record(uint8_t* edb);
// The level-0 id of |id|, positioned on; true when the position succeeded.
bool pos_level0(uint8_t* edb, int32_t id);

// The library's operation id: the current one when the task's operation
// mode is 2, else a new one.
int32_t library_oprc_id();

// Module WT_OPRC: stores an operation record under `id` (-1: a new one) on
// the library's link, puts it on the task's undo list and, for an element
// record, first gives the element's information record an operation id.
void WRITE_OPEREC(int32_t id, const uint8_t* operec42, int32_t* rc);

}  // namespace appkit
