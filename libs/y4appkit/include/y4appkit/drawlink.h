// The drawing link of the library's write support (module DB_MAIN) and the
// drawing-writer task SECLNDRW (module DZW_CAL).
//
// SECLNDRW runs as a child task ("A:SECLNDRW.EXE") between STT_DRF and
// END_DRF. Every message to it starts with a 16-bit request code sent by a
// P_SEND of 2 bytes and is answered by one byte, which the library reads
// and does not examine:
//   11  then the count (16-bit, its own P_SEND) and count x 32-bit ids (one
//       P_SEND of count x 4 bytes): the queued ids in the order queued
//   3   start of an undo block
//   4   end of an undo block
//   99  end of the run; the channel is closed after the answer
// The library queues at most 500 ids and sends them before the queue would
// overflow, before request 4 and before request 99.
#pragma once

#include <cstdint>

extern "C" {

// On the program's DBCB (284 bytes): DB_LNK opens the drawing's undo block
// (STT_DB_UNDO) and empties the attribute-id caches (the INIT_ family);
// DB_UNLNK closes the undo block (END_DB_UNDO).
void DB_LNK(void* dbcb);
void DB_UNLNK(void* dbcb);

// A run of the drawing writer. WRT_DRF queues the id of the child of kind
// JK of the entity |EID| (its level-0 entity on the library's kept EDB;
// 0 when there is none); WRT_DRF, UNDOS_DRF and UNDOE_DRF do nothing
// outside a run, and END_DRF does nothing when no run is active.
void STT_DRF(void);
void WRT_DRF(int32_t jk, int32_t eid);
void UNDOS_DRF(void);  // request 3; queued ids stay queued
void UNDOE_DRF(void);  // the queue, then request 4
void END_DRF(void);    // the queue, request 99, the channel closed

}  // extern "C"
