// What the parts of the library share to read the drawing: a private copy
// of the caller's block, the kind an element is stored under, and one
// element read whole.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace y4cadutl_db {

inline constexpr int kMemberKind = 50;  // block members are stored as kind + 50
inline constexpr int kFillPart = 50;    // a fill's boundary records

// A copy of the caller's block, so its own cursor stays where it was.
struct Cursor {
  uint8_t b[kDbcalDbcbSize];
  explicit Cursor(const uint8_t* dbcb) { std::memcpy(b, dbcb, sizeof b); }
};

inline int32_t base_kind(int32_t k) { return (k < 0 ? -k : k) % kMemberKind; }

inline bool is_open(const uint8_t* dbcb) {
  return dbcb != nullptr && qor::ld_i16(dbcb + kDbcalDbIdOffset) >= 0;
}

// Puts the cursor on element `id`; false when it cannot get there.
inline bool seek_to(uint8_t* cursor, int32_t id) {
  int32_t at = 0;
  return DB_SEEK(cursor, id) == 0 && DB_RTN(cursor, &at) == 0 && at == id;
}

// An element read whole: its expanded record and the bytes after it.
struct Element {
  DBCAL_ELEMENT rec{};
  std::vector<uint8_t> rest;
  uint8_t* r() { return reinterpret_cast<uint8_t*>(&rec); }
};

inline bool read_element(const uint8_t* dbcb, int32_t id, Element& e) {
  Cursor c(dbcb);
  if (!seek_to(c.b, id)) return false;
  if (DB_READ_EX2(c.b, &e.rec) != 0) return false;
  int16_t rest = 0;
  DB_REST_RECORD(c.b, &rest);
  e.rest.assign(rest > 0 ? size_t(rest) : 0, 0);
  if (!e.rest.empty()) DB_GET(c.b, e.rest.data(), rest);
  return true;
}

}  // namespace y4cadutl_db
