// A drawing opened in process and kept by the library as the program's
// drawing (SET_DBCB), for the tests of values picked in the drawing; at the
// end it is closed and the library keeps "no drawing".
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/blocks.h"
#include "y4dbcal/y4dbcal.h"

namespace contest {

struct KeptDrawing {
  uint8_t dbcb[kDbcalDbcbSize] = {};

  // False when the drawing cannot be opened (nothing is kept then).
  bool open(const char* path) {
    if (DB_OPEN_LONG(dbcb, path) != 0) return false;
    SET_DBCB(dbcb);
    return true;
  }
  void close() {
    DB_CLOSE(dbcb);
    uint8_t none[kDbcalDbcbSize] = {};
    qor::st_i16(none + kDbcalDbIdOffset, -1);
    SET_DBCB(none);
  }
};

}  // namespace contest
