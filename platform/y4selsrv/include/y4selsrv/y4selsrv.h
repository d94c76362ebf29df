// Y4SELSRV stand-in: the element selection service. The elements the user
// chose with the host's selection tools lie in the session's selection
// buffers (those of the operation-record server, platform/oplogsrv, that
// Y4CMNACS's SB_CNT and SB_REP read); each 32-byte item names an operation
// id at offset 3, whose operation record (42 bytes) names the entity at
// offset 3.
//
// A program starts the service once (EDB_SELECT_STT) and ends it
// (EDB_SELECT_END); it hands over its kind filter (EDB_SELKND_SET) and
// walks the elements of a mode: 1 selector information, 3 figure range,
// 4 attribute range, each read from the selection buffer of that number.
#pragma once

#include <cstdint>

extern "C" {

// 0 when started; the blocks are kept for the walk (not used here).
int32_t EDB_SELECT_STT(uint8_t* dbcb, uint8_t* edb);
void EDB_SELECT_END();
// Keeps the kind filter and its figure-information kind; `handle` becomes
// the filter (never 0, so a caller that hands the filter while its handle
// is not 0 hands it at every walk).
void EDB_SELKND_SET(int32_t* handle, int32_t kind, int32_t finf_kind);
// Starts a walk over the elements of a mode; 0 when it has any, -1 when
// the service is not started, the mode is unknown or its buffer is empty.
int32_t EDB_SELREP_STT(int32_t mode);
// The next element id of the walk, 0 at the end.
int32_t EDB_SELREP_MDL();
void EDB_SELREP_END();

}  // extern "C"
