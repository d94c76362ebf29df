// Control blocks that Y4APPKIT keeps once per process (module CMN_MAN), the
// link of the entity and figure databases on an entity-database block
// (module LNKUNLNA), and the test of the kept drawing (module CHK_DBCB).
//
// The blocks are the caller's records, passed by address as bytes:
//   DBCB  284 bytes, the drawing-database control block (db_id: int16 at 256)
//   SDBM  256 bytes, the sheet-database link
//   EDB   1536 bytes, the entity-database block (server link at 0, figure-
//         database block at 512)
//   OCB   64 bytes, the operation control block
#pragma once

#include <cstdint>

extern "C" {

void SET_DBCB(const void* dbcb);  // also resets RABX, RABY, RABA to their unset patterns
void GET_DBCB(void* dbcb);
void SET_SDBM(const void* sdbm);
void GET_SDBM(void* sdbm);
void SET_EDB(const void* edb);
void GET_EBD(void* edb);
// Links (SET_OCB) and unlinks (DEL_OCB) the library's own operation-record
// link; the block given is not kept. GET_OCB copies out the library's own
// operation control block, refreshed by every operation-record reply.
void SET_OCB(const void* ocb);
void DEL_OCB(const void* ocb);
void GET_OCB(void* ocb);
// Keeps the first 8 characters of a length-prefixed text, blank padded.
void SET_MTID(const uint8_t* id);
void GET_MTID(char* id8);
// The rubber-band reals, kept and returned bit for bit.
void SET_RABX(double value);
void SET_RABY(double value);
void SET_RABA(double value);
void GET_RABX(double* value);
void GET_RABY(double* value);
void GET_RABA(double* value);

// Links and starts the entity database, then starts the figure database on
// the same block; EFADB_UNLNK ends both in the other order.
void EFADB_LNK(void* edb);
void EFADB_UNLNK(void* edb);

// True when the kept drawing's db_id is not negative.
bool CHK_DBCB();

}  // extern "C"
