// The primitive-id buffer of the text-exchange reader and writer: a sparse
// map from a source primitive id to a destination id. Ids 1 .. 2,795,520
// (2048 blocks of 1365) lie in blocks allocated on first use; a higher id
// is kept apart, so it never shares an entry with another id. Ids below 1
// are never stored and answer -1.
#pragma once

#include <cstdint>

namespace cnvrtr {

inline constexpr int32_t TBL_MAX = 2048;
inline constexpr int32_t ONE_MAX = 1365;
inline constexpr int32_t NOT_FOUND = -1;

// Empties the buffer (frees what an earlier use left).
void IB_OPN();
// Frees every block and empties the buffer.
void IB_CLS();
// Block (1 .. 2048) and position (1 .. 1365) of an id; ids above the
// blocks' range give block 2048 and the position their id computes.
void IB_CLC(int32_t src_id, int32_t* tbl_no, int32_t* one_no);
void IB_DEF(int32_t src_id, int32_t dst_id);
// The id recorded for src_id, -1 when none.
void IP_REP(int32_t src_id, int32_t* dst_id);

// Blocks allocated (for tests).
int32_t ib_blocks_held();

}  // namespace cnvrtr
