// Shared between the client's sources.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dbpipe/dbpipe.h"

namespace dbpipe {

constexpr int kHeadBytes = 138;

// One request over the context's connection; the context is copied back
// from the reply when `copy_back`.
int32_t request(uint8_t* ctx, DBPIPE_REQUEST& r, bool copy_back);
void start(DBPIPE_REQUEST& r, int16_t code, const uint8_t* ctx);
// A request whose reply the caller does not read, given by its code and
// its first `length` argument bytes (the rest zeros): while the connection
// is held it waits to be sent with the next ones (see `db_flush`), else it
// is one request. The context is copied back from the reply when
// `copy_back`; a reply whose arguments do not begin with the `echo_head`
// given is a failure. With an echo, `length` is the head's used length
// (`used_bytes`), the arguments the head itself.
int32_t queue(uint8_t* ctx, int16_t code, const uint8_t* args, size_t length, bool copy_back,
              bool streamed, const uint8_t* echo_head = nullptr);
// Sends the waiting requests and reads their replies (and the answer to a
// batch sent before); 0 when all are done.
int32_t flush(uint8_t* ctx);
}  // namespace dbpipe
