// Shared between the client's sources.
#pragma once

#include <cstdint>

#include "dbpipe/dbpipe.h"

namespace dbpipe {
// One request over the context's connection; the context is copied back
// from the reply when `copy_back`.
int32_t request(uint8_t* ctx, DBPIPE_REQUEST& r, bool copy_back);
void start(DBPIPE_REQUEST& r, int16_t code, const uint8_t* ctx);
}  // namespace dbpipe
