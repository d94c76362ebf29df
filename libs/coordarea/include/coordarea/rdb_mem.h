// Module RDB_MEM: the memo table of one work sheet, a temporary table of
// the parcels ordered by their land numbers (formatted as keys by
// RS_CBN_FORMAT). A parcel listed twice is held once; two parcels whose
// land numbers give the same key are both held, in the order listed.
#pragma once

#include <cstdint>

namespace coordarea {

// Creates and opens a new memo table (a work file of the session).
void RDB_MEMO_INIT();
void RDB_MEMO_FINI();
// Adds the row unless the parcel is held under that land number already.
// `land` is a length-prefixed text (30 characters used).
void RDB_MEMO_DEF(const uint8_t* land, int32_t number);
void RDB_MEMO_REP_STT();
// The next row: true with its land number (81 bytes) and parcel number;
// false at the end.
bool RDB_MEMO_REP(uint8_t* land, int32_t* number);
// The parcel of an entity name (" 00123#A-1" form) added to the memo table.
void KAKU_ENM_RDBSET(const uint8_t* name);

}  // namespace coordarea
