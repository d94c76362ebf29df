// The link of a road program to the relational-database server "RELSTOR9"
// (the road field-book tables), its request block and the request
// wrappers (docs/roadcmn.md). Every value a wrapper returns is widened to
// int32; statuses are the server's, passed on unchanged.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

namespace road {

// One field descriptor: name string[10] (length byte, blank padded), type
// "C", "N", "L" (or "D"), width, decimals.
struct QOR_PACKED RDB_FIELD {
  uint8_t name[11];
  char type;
  uint8_t width;
  uint8_t decimals;
};
QOR_RECORD(RDB_FIELD, 14);

inline constexpr int kRdbStructures = 5;
inline constexpr int kRdbSlots = 32;

// The open handles and cursors of the cross-section tables, and the five
// declared structures with their field counts.
struct QOR_PACKED RDB_STRUTURE {
  int16_t so_head, so_head_idx, so_dist_idx, so_point, so_point_idx;
  int32_t so_cursor;
  int16_t fx_head, fx_head_idx, fx_dist_idx, fx_point, fx_point_idx;
  int32_t fx_cursor;
  int16_t fx_counter;
  RDB_FIELD fields[kRdbStructures][kRdbSlots];
  int16_t counts[kRdbStructures];
};
QOR_RECORD(RDB_STRUTURE, 10 + 4 + 10 + 4 + 2 + 5 * 448 + 10);

// Relational-DB common area, one per program.
struct JOSDRCMN_T {
  TCB link;
  bool linked;
  bool started;
  uint8_t work_no;
  int16_t so_section;
  bool so_open;
  int16_t fx_section;
  bool fx_open;
  RDB_STRUTURE structures;
};
extern JOSDRCMN_T JOSDRCMN;

// The request block: code int16 at 0, the reply in place.
struct QOR_PACKED RDB_REQUEST_BLOCK {
  uint8_t b[1024];
};
QOR_RECORD(RDB_REQUEST_BLOCK, 1024);

// SRVLCK, send the whole block, receive the reply, SRVUNLCK. An exchange
// that does not reach the server leaves no earlier reply: the code at 0
// becomes -1 and the status fields answer -1.
void RDBCAL(TCB& link, RDB_REQUEST_BLOCK& block);

// Names and keys are string[80] (length byte, up to 80 characters); rows
// and descriptor arrays are 512 and 448 bytes.
void RDBC_START(TCB& link);
void RDBC_END(TCB& link);
void RDBC_OPEN(TCB& link, const uint8_t* name, int32_t& handle, int32_t& status);
void RDBC_CLOSE(TCB& link, int16_t handle, int32_t& status);
void RDBC_IDX_OPEN(TCB& link, int16_t table, const uint8_t* name, int32_t& index, int32_t& status);
void RDBC_IDX_CLOSE(TCB& link, int16_t table, int16_t index, int32_t& status);
void RDBC_SEEK(TCB& link, int16_t table, int16_t index, const uint8_t* key, int32_t& record,
               int32_t& status);
void RDBC_READ(TCB& link, int16_t table, int32_t record, uint8_t* row, int32_t& status);
void RDBC_APPEND(TCB& link, int16_t table, int32_t& record, const uint8_t* row, int32_t& status);
void RDBC_WRITE(TCB& link, int16_t table, int32_t record, const uint8_t* row, int32_t& status);
void RDBC_DELETE(TCB& link, int16_t table, int32_t record, int32_t& status);
void RDBC_CODE219(TCB& link, int16_t table, int32_t record, int32_t& status);
void RDBC_SKIP(TCB& link, int16_t table, int16_t index, int32_t step, int32_t& record,
               int32_t& status);
void RDBC_TOP(TCB& link, int16_t table, int16_t index, int32_t& record, int32_t& status);
void RDBC_CREATE(TCB& link, int16_t count, const RDB_FIELD* fields32, const uint8_t* name,
                 int32_t& status);
void RDBC_IDX_CREATE(TCB& link, int16_t table, const uint8_t* name, const uint8_t* key,
                     int32_t& status);
void RDBC_STRUCTURE(TCB& link, int16_t table, int32_t& count, RDB_FIELD* fields32, int32_t& status);
void RDBC_COUNT(TCB& link, int16_t table, int32_t& count, int32_t& status);

// Starts and links the server, declares the structures, sends the start
// request; a second call runs the whole sequence again.
void JOS_LINK();
// When linked: the end request, then the server closed.
void JOS_UNLINK();
// The five structures of the field-book tables and their counts.
void SET_RDB_STRUTURE();

// Back to the program's initial state (the tests).
void rdb_reset();

}  // namespace road
