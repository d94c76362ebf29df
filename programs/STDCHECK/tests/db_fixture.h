// Drawing helpers of the service tests: an empty drawing file opened
// through the drawing-database interface, layers, lines appended, elements
// read back, all on a control block the test names.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "dbsrv_prm.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "y4dbcal/y4dbcal.h"

namespace dbfix {

// Creates the drawing at `path` (a suite path on B:) empty and opens it;
// the answer of the open (0 on success).
inline int16_t open_empty(uint8_t* dbcb, const char* path) {
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  std::filesystem::remove(qor::host_path(path).path);
  {
    drawfix::Builder b(path);
    if (!b.ok()) return -1;
  }
  return DB_OPEN_LONG(dbcb, path);
}

inline void define_layer(uint8_t* dbcb, int16_t layer, const char* name) {
  uint8_t block[72] = {};
  DEF_LAYER_EX(dbcb, layer, name, 1, 0, 0, block, 1);
}

// A line from (x1, y1) to (x2, y2) on `layer`, appended; its id.
inline int32_t append_line(uint8_t* dbcb, int16_t layer, double x1, double y1, double x2, double y2) {
  auto stored = drawfix::line_rec(x1, y1, x2, y2);
  DBCAL_ELEMENT rec{};
  static_assert(sizeof stored == sizeof rec);
  std::memcpy(&rec, &stored, sizeof rec);
  rec.layno = layer;
  DB_EOF(dbcb);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_WRITE_EX2(dbcb, &rec);
  return id;
}

// Element `id` as its expanded record (kind 0 when it cannot be reached),
// read on a copy so that the caller's cursor stays.
inline DBCAL_ELEMENT read_element(const uint8_t* dbcb, int32_t id) {
  stdcheck::DbcbCopy c(dbcb);
  DBCAL_ELEMENT rec{};
  if (stdcheck::seek_element(c.b, id)) DB_READ_EX2(c.b, &rec);
  return rec;
}

inline int32_t count_elements(const uint8_t* dbcb) {
  stdcheck::DbcbCopy c(dbcb);
  int32_t n = 0;
  stdcheck::walk_elements(c.b, [&](int32_t) { ++n; });
  return n;
}

}  // namespace dbfix
