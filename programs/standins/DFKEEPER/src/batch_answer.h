// The manager's answer to a batch request (dbpipe/batch.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "keeper.h"

namespace dfkeeper {

// The bytes of items that follow the batch head `head` (740 bytes); -1 when
// it announces more than a batch may hold, or fewer than none.
int64_t batch_body_bytes(const uint8_t* head);

// Carries out the batch of `head` and its items `body[0..n)` and appends
// the answer (its head, then the replies' items) to `out`. A batch whose
// head and items are not whole and well-formed is refused before any item
// is carried out: the answer's code is `kRefused`, and false says that the
// connection ends.
bool answer_batch(Keeper& keeper, const uint8_t* head, const uint8_t* body, size_t n,
                  std::vector<uint8_t>& out);

}  // namespace dfkeeper
