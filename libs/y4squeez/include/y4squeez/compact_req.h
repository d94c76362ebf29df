// The compaction request: the record a command sends the compaction task
// DBSQUEEZ over the task channel, and the task answers with its result.
// Interface library `y4squeez_request` (this header alone).
#pragma once

#include <cstdint>

#include "qcore/record.h"

// The request, the same each way: source and target paths (length byte and
// up to 80 bytes of code page 932), the mode 0 to 4, and the result the
// task fills in (0 the target was written, 1 nothing written or stopped).
struct QOR_PACKED COMPACT_REQ {
  uint8_t source[81];
  uint8_t target[81];
  uint8_t mode;
  int16_t result;
};
QOR_RECORD(COMPACT_REQ, 165);
QOR_OFFSET(COMPACT_REQ, mode, 162);
QOR_OFFSET(COMPACT_REQ, result, 163);
