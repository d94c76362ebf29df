// The relational-database server link, the request block exchange and the
// request wrappers.
#include <cstring>

#include "qcore/record.h"
#include "roadcmn/rdb.h"

namespace road {

namespace {

constexpr const char* kServer = "RELSTOR9";
constexpr const char* kProgram = "A:RELSTOR.EXE  ";

// One block serves all the wrappers for both request and answer. Each wrapper must copy out its
// results before another request begins, and two must not run at the same time.
RDB_REQUEST_BLOCK g_block{};

// Status offsets of every request, for a failed exchange.
struct StatusAt {
  int16_t code;
  int16_t at;
};
// Each offset must match the one its wrapper reads after the exchange. A new request needs an
// entry here, or a failed exchange would leave its status field holding older bytes. Codes 201 and
// 202 return no status and have none.
constexpr StatusAt kStatusAt[] = {{211, 85}, {212, 4},  {213, 87},  {214, 6},   {215, 91},
                                  {216, 520}, {217, 520}, {235, 520}, {218, 8},  {219, 8},
                                  {220, 14},  {221, 10},  {231, 533}, {232, 166}, {233, 454},
                                  {234, 8}};

uint8_t* b() { return g_block.b; }

void begin(int16_t code) { qor::st_i16(b(), code); }

// Takes 81 bytes, the length and 80 of text, so the next field starts at at + 81. The field is
// cleared first so that a shorter text leaves no tail of an earlier one; a longer text is cut at
// 80 bytes.
void put_str80(size_t at, const uint8_t* s) {
  const uint8_t n = s[0] > 80 ? 80 : s[0];
  std::memset(b() + at, 0, 81);
  b()[at] = n;
  std::memcpy(b() + at + 1, s + 1, n);
}

int32_t i16(size_t at) { return qor::ld_i16(b() + at); }

}  // namespace

JOSDRCMN_T JOSDRCMN{};

// Resets the local state only; no request goes to the server, so an open link should be ended with
// JOS_UNLINK first.
void rdb_reset() {
  JOSDRCMN = JOSDRCMN_T{};
  g_block = RDB_REQUEST_BLOCK{};
}

void RDBCAL(TCB& link, RDB_REQUEST_BLOCK& block) {
  // The code is saved now because the answer is received into the same block.
  const int16_t code = qor::ld_i16(block.b);
  // The lock covers sending and receiving, so that another user of the link cannot come between a
  // request and its answer.
  SRVLCK(&link);
  int32_t rc = P_SEND(&link, block.b, int32_t(sizeof block));
  if (rc == 0) rc = P_RECV(&link, block.b, int32_t(sizeof block));
  SRVUNLCK(&link);
  if (rc == 0) return;
  // Only the code and the status are set to -1. Other result fields keep whatever the block held,
  // so callers must look at status before using a handle, record number or row.
  qor::st_i16(block.b, -1);
  for (const StatusAt& s : kStatusAt)
    if (s.code == code) qor::st_i16(block.b + s.at, -1);
}

void RDBC_START(TCB& link) {
  begin(201);
  RDBCAL(link, g_block);
}

void RDBC_END(TCB& link) {
  begin(202);
  RDBCAL(link, g_block);
}

// The name takes bytes 2 to 82, which puts the handle at 83 and the status at 85.
void RDBC_OPEN(TCB& link, const uint8_t* name, int32_t& handle, int32_t& status) {
  begin(211);
  put_str80(2, name);
  RDBCAL(link, g_block);
  handle = i16(83);
  status = i16(85);
}

void RDBC_CLOSE(TCB& link, int16_t handle, int32_t& status) {
  begin(212);
  qor::st_i16(b() + 2, handle);
  RDBCAL(link, g_block);
  status = i16(4);
}

void RDBC_IDX_OPEN(TCB& link, int16_t table, const uint8_t* name, int32_t& index, int32_t& status) {
  begin(213);
  qor::st_i16(b() + 2, table);
  put_str80(4, name);
  RDBCAL(link, g_block);
  index = i16(85);
  status = i16(87);
}

void RDBC_IDX_CLOSE(TCB& link, int16_t table, int16_t index, int32_t& status) {
  begin(214);
  qor::st_i16(b() + 2, table);
  qor::st_i16(b() + 4, index);
  RDBCAL(link, g_block);
  status = i16(6);
}

// The key starts at 6 and ends at 86; the record number follows as four bytes at 87 and the status
// at 91.
void RDBC_SEEK(TCB& link, int16_t table, int16_t index, const uint8_t* key, int32_t& record,
               int32_t& status) {
  begin(215);
  qor::st_i16(b() + 2, table);
  qor::st_i16(b() + 4, index);
  put_str80(6, key);
  RDBCAL(link, g_block);
  record = qor::ld_i32(b() + 87);
  status = i16(91);
}

// The row is 512 bytes from 8, so the status sits at 520. The caller's buffer must hold all 512,
// and it is written whatever the status is.
void RDBC_READ(TCB& link, int16_t table, int32_t record, uint8_t* row, int32_t& status) {
  begin(216);
  qor::st_i16(b() + 2, table);
  qor::st_i32(b() + 4, record);
  RDBCAL(link, g_block);
  std::memcpy(row, b() + 8, 512);
  status = i16(520);
}

// No record number is sent; the one at 4 is read from the answer as the place of the new row.
void RDBC_APPEND(TCB& link, int16_t table, int32_t& record, const uint8_t* row, int32_t& status) {
  begin(217);
  qor::st_i16(b() + 2, table);
  std::memcpy(b() + 8, row, 512);
  RDBCAL(link, g_block);
  record = qor::ld_i32(b() + 4);
  status = i16(520);
}

void RDBC_WRITE(TCB& link, int16_t table, int32_t record, const uint8_t* row, int32_t& status) {
  begin(235);
  qor::st_i16(b() + 2, table);
  qor::st_i32(b() + 4, record);
  std::memcpy(b() + 8, row, 512);
  RDBCAL(link, g_block);
  status = i16(520);
}

void RDBC_DELETE(TCB& link, int16_t table, int32_t record, int32_t& status) {
  begin(218);
  qor::st_i16(b() + 2, table);
  qor::st_i32(b() + 4, record);
  RDBCAL(link, g_block);
  status = i16(8);
}

void RDBC_CODE219(TCB& link, int16_t table, int32_t record, int32_t& status) {
  begin(219);
  qor::st_i16(b() + 2, table);
  qor::st_i32(b() + 4, record);
  RDBCAL(link, g_block);
  status = i16(8);
}

// The record number is both input and output at offset 10: the starting position goes in and the
// position after the step comes back.
void RDBC_SKIP(TCB& link, int16_t table, int16_t index, int32_t step, int32_t& record,
               int32_t& status) {
  begin(220);
  qor::st_i16(b() + 2, table);
  qor::st_i16(b() + 4, index);
  qor::st_i32(b() + 6, step);
  qor::st_i32(b() + 10, record);
  RDBCAL(link, g_block);
  record = qor::ld_i32(b() + 10);
  status = i16(14);
}

void RDBC_TOP(TCB& link, int16_t table, int16_t index, int32_t& record, int32_t& status) {
  begin(221);
  qor::st_i16(b() + 2, table);
  qor::st_i16(b() + 4, index);
  RDBCAL(link, g_block);
  record = qor::ld_i32(b() + 6);
  status = i16(10);
}

void RDBC_CREATE(TCB& link, int16_t count, const RDB_FIELD* fields, const uint8_t* name,
                 int32_t& status) {
  begin(231);
  qor::st_i16(b() + 2, count);
  // All 448 bytes are copied whatever count says, so fields must point to a full-sized array.
  std::memcpy(b() + 4, fields, 448);
  put_str80(452, name);
  RDBCAL(link, g_block);
  status = i16(533);
}

// Two texts in a row: the name from 4, the key from 85, then the status at 166.
void RDBC_IDX_CREATE(TCB& link, int16_t table, const uint8_t* name, const uint8_t* key,
                     int32_t& status) {
  begin(232);
  qor::st_i16(b() + 2, table);
  put_str80(4, name);
  put_str80(85, key);
  RDBCAL(link, g_block);
  status = i16(166);
}

// The caller's array must have room for the full 448 bytes, even if count comes back small.
void RDBC_STRUCTURE(TCB& link, int16_t table, int32_t& count, RDB_FIELD* fields, int32_t& status) {
  begin(233);
  qor::st_i16(b() + 2, table);
  RDBCAL(link, g_block);
  count = i16(4);
  std::memcpy(static_cast<void*>(fields), b() + 6, 448);
  status = i16(454);
}

void RDBC_COUNT(TCB& link, int16_t table, int32_t& count, int32_t& status) {
  begin(234);
  qor::st_i16(b() + 2, table);
  RDBCAL(link, g_block);
  count = qor::ld_i32(b() + 4);
  status = i16(8);
}

// The server has to be open before the start request can travel over its link, and the structure
// set-up runs between the two.
void JOS_LINK() {
  JOSDRCMN.linked = true;
  JOSDRCMN.started = false;
  SRVOPEN(&JOSDRCMN.link, kServer, kProgram);
  SET_RDB_STRUTURE();
  RDBC_START(JOSDRCMN.link);
}

// A second call does nothing, as the flag is cleared on the first. The end request goes out before
// the link it needs is closed.
void JOS_UNLINK() {
  if (!JOSDRCMN.linked) return;
  JOSDRCMN.linked = false;
  JOSDRCMN.started = false;
  RDBC_END(JOSDRCMN.link);
  SRVCLS(&JOSDRCMN.link);
}

}  // namespace road
