// The calls the templates make into the drawing-database interface
// (Y4DBCAL) and into Y4APPKIT, behind one seam. Each call is written to the
// call log.
//
// The control-block calls (SET_DBCB, SET_SDBM, SET_EDB, SET_OCB, DEL_OCB,
// EFADB_LNK, EFADB_UNLNK) and the sheet-database link (SDBM_LNK,
// SDBM_UNLNK) go to Y4APPKIT. Until the drawing-database interface is
// linked in:
//   db_open(dbcb, "********") opens the drawing the host lends the task:
//     the environment variable QOR_LENT_DRAWING names it (a suite path);
//     db_id := 1 when it names an existing file, else -1.
//   db_open_skl only logs.
#pragma once

#include <cstdint>

#include "framework/framework.h"

namespace fw::outside {

void db_open(uint8_t* dbcb, const char* name);
void db_open_skl(uint8_t* dbcb);

void set_dbcb(const uint8_t* dbcb);
void set_sdbm(const uint8_t* sdbm);
void set_edb(const uint8_t* edb);
void set_ocb(OCB* ocb);
void del_ocb(OCB* ocb);
void efadb_lnk(uint8_t* edb);
void efadb_unlnk(uint8_t* edb);
void sdbm_lnk(uint8_t* sdbm);
void sdbm_unlnk(uint8_t* sdbm);

}  // namespace fw::outside

namespace fw {

// The call log: when the environment variable QOR_CALL_LOG names a file,
// each entry is appended to it as one line (entry, blank, detail).
void call_log(const char* entry, const char* detail = nullptr);

// The calculation templates' steps around the work procedure: open the
// drawing the parent has open (and its skeleton after a good open), hand
// the drawing block, the operation block, the sheet-database link and the
// entity block to Y4APPKIT, in this order.
void cal_link_blocks();
// The ending of the sub-task templates: the program's PGM_END, then the
// entity block, the sheet-database link and the operation block undone.
void cancel_blocks();
// What the person is told when the work's free-format list lost lines.
inline constexpr const char* kListNotWritten = "リストが書き込めません。";
// Sends the answer byte of a work procedure's result on the channel; a
// free-format list that lost lines (FREE_ST_LOST) is said first and makes
// a result of 0 a failure (1).
void send_answer(TCB* tcb, int32_t result);

}  // namespace fw
