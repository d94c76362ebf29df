// Module SHTDBCSD: the sheet-data databases of a sheet, reached by label,
// and their records by number.
#include <cstring>

#include "qcore/record.h"
#include "sheets/sheet_internal.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/y4nubexd.h"

using namespace appkit;
namespace req = shtdbmgr::req;
namespace code = shtdbmgr::code;

namespace {

TCB* link() { return static_cast<TCB*>(sheet_link()); }

// For requests about a whole sheet, which carry the 4-byte handle from its record; db_req takes
// the 6-byte handle of one database.
SHTDBMGR_REQ sheet_req(int16_t c, const SHEET_REC* rec) {
  SHTDBMGR_REQ r = sheet_request(c);
  std::memcpy(r.b + req::kSheet, rec->part, 4);
  return r;
}

SHTDBMGR_REQ db_req(int16_t c, const uint8_t* handle) {
  SHTDBMGR_REQ r = sheet_request(c);
  std::memcpy(r.b + req::kSheet, handle, 6);
  return r;
}

// Request, then `length` record bytes one way or the other, then the reply.
int32_t record_exchange(SHTDBMGR_REQ& r, void* in, const void* out, int16_t length) {
  // Callers pass either in or out and leave the other null, which sets the direction of the record
  // bytes. Each step runs only if the one before it succeeded, and a channel failure is reported
  // as 1.
  r.b[req::kMarker] = 1;
  int32_t rc = C_SEND(link(), r.b, shtdbmgr::kReqSize);
  // The 16-bit length is read as unsigned, so a length of 40000, which arrives as -25536, is again
  // 40000 bytes.
  if (rc == 0 && in) rc = C_RECV(link(), in, uint16_t(length));
  if (rc == 0 && out) rc = C_SEND(link(), out, uint16_t(length));
  if (rc == 0) rc = C_RECV(link(), r.b, shtdbmgr::kReqSize);
  return rc == 0 ? r.b[req::kResult] : 1;
}

}  // namespace

extern "C" {

void CSD_LABEL_DBNO(const SHEET_REC* rec, int16_t label, int32_t* dbno, int32_t* result) {
  if ((*result = sheet_flush(rec->part)) != 0) return;
  SHTDBMGR_REQ r = sheet_req(code::kLabelDbno, rec);
  // The label travels in the record field and the number comes back in the item field, read as
  // unsigned. On failure dbno is left alone.
  qor::st_i16(r.b + req::kRecno, label);
  *result = sheet_exchange(r);
  if (*result == 0) *dbno = qor::ld_u16(r.b + req::kItem);
}

void CSD_DBH_GET(const SHEET_REC* rec, int16_t label, uint8_t* handle, int32_t* result) {
  if ((*result = sheet_flush(rec->part)) != 0) return;
  SHTDBMGR_REQ r = sheet_req(code::kDbHandle, rec);
  qor::st_i16(r.b + req::kRecno, label);
  *result = sheet_exchange(r);
  // This 6-byte handle is what the calls that take a handle expect. Its first two bytes serve as
  // the buffer slot, as those of rec->part do.
  if (*result == 0) std::memcpy(handle, r.b + req::kDbHandle, 6);
}

void CSD_READ_RECORD(const uint8_t* handle, int32_t recno, void* record, int16_t length,
                     int32_t*, int32_t* result) {
  if ((*result = sheet_flush(handle)) != 0) return;
  // Request, record bytes and reply form one conversation on the link. The lock is held through
  // all three so that they stay together.
  sheet_lock();
  SHTDBMGR_REQ r = db_req(code::kReadRec, handle);
  qor::st_i32(r.b + req::kRecno32, recno);
  qor::st_i16(r.b + req::kRecLength, length);
  *result = record_exchange(r, record, nullptr, length);
  sheet_unlock();
}

void CSD_WRITE_RECORD(const uint8_t* handle, int32_t recno, const void* record, int16_t length,
                      int32_t*, int32_t* result) {
  // Checked before both paths, since the length is used as a byte count in the buffer as well as
  // on the link.
  if (length < 0) {
    *result = 1;
    return;
  }
  if (SHTDBMGR_BUFF_MDGET(sheet_link())) {
    uint8_t h[shtdbmgr::kEntryHeader] = {};
    qor::st_i16(h, shtdbmgr::kEntryRecord);
    // Entry layout: kind at 0, the 6-byte handle at 2 to 7, the 32-bit record number at 8, length
    // at 12.
    std::memcpy(h + 2, handle, 6);
    qor::st_i32(h + 8, recno);
    qor::st_i16(h + 12, length);
    *result = sheet_buffer_put(sheet_slot(handle), h, record, length);
    return;
  }
  if ((*result = sheet_flush(handle)) != 0) return;
  sheet_lock();
  SHTDBMGR_REQ r = db_req(code::kWriteRec, handle);
  qor::st_i32(r.b + req::kRecno32, recno);
  qor::st_i16(r.b + req::kRecLength, length);
  // Kept because the reply overwrites r. The second try under kWriteRec2 sends the record bytes
  // again too, and it follows a channel failure as well as a refusal.
  SHTDBMGR_REQ again = r;
  *result = record_exchange(r, nullptr, record, length);
  if (*result != 0) {
    qor::st_i16(again.b + req::kCode, code::kWriteRec2);
    *result = record_exchange(again, nullptr, record, length);
  }
  sheet_unlock();
}

// Works like a read: length bytes come from the server into the caller's record. The request names
// no record number, and buffered writes are not flushed for it.
void CSD_INIT_RECORD(const uint8_t* handle, void* record, int16_t length, int32_t* result) {
  SHTDBMGR_REQ r = db_req(code::kInitRec, handle);
  qor::st_i16(r.b + req::kRecLength, length);
  *result = record_exchange(r, record, nullptr, length);
}

void CSD_INIT_DB(const uint8_t* handle, int32_t* result) {
  // Earlier buffered writes go out ahead of the initialisation, so they cannot arrive after it.
  if ((*result = sheet_flush(handle)) != 0) return;
  SHTDBMGR_REQ r = db_req(code::kInitDb, handle);
  *result = sheet_exchange(r);
}

void CSD_DB_CNT(const SHEET_REC* rec, int32_t* count, int32_t* result) {
  if ((*result = sheet_flush(rec->part)) != 0) return;
  SHTDBMGR_REQ r = sheet_req(code::kDbCount, rec);
  *result = sheet_exchange(r);
  *count = qor::ld_i16(r.b + req::kRecno);
}

// Codes 108 and 109 answer success with byte 1.
static void db_value(int16_t c, const uint8_t* handle, int32_t* value, int32_t* result) {
  // A failed flush returns here with its own code and leaves the value untouched.
  if ((*result = sheet_flush(handle)) != 0) return;
  SHTDBMGR_REQ r = db_req(c, handle);
  // These codes reverse the usual meaning: byte 1 becomes result 0, and other bytes, 0 included,
  // become 1. The value is set in both cases, so the result must be checked first.
  int32_t byte = sheet_exchange(r);
  *value = qor::ld_u16(r.b + req::kItem);
  *result = byte == 1 ? 0 : 1;
}

void CSD_DBREC_LEN(const uint8_t* handle, int32_t* length, int32_t* result) {
  db_value(code::kRecLen, handle, length, result);
}

void CSD_FIELD_CNT(const uint8_t* handle, int32_t* count, int32_t* result) {
  db_value(code::kFieldCount, handle, count, result);
}

void CSD_RECORD_CNT(const uint8_t* handle, int32_t* count, int32_t* result) {
  if ((*result = sheet_flush(handle)) != 0) return;
  SHTDBMGR_REQ r = db_req(code::kRecordCount, handle);
  // The same 32-bit field is zero in the request and holds the count in the reply, so this count
  // is not limited to 16 bits as the one from CSS_REC_SIZE is.
  qor::st_i32(r.b + req::kRecno32, 0);
  *result = sheet_exchange(r);
  *count = qor::ld_i32(r.b + req::kRecno32);
}

void CSD_FIELD_MAP(const uint8_t* handle, int16_t field, uint8_t* text, int32_t length,
                   int32_t* result) {
  if ((*result = sheet_flush(handle)) != 0) return;
  SHTDBMGR_REQ r = db_req(code::kFieldMap, handle);
  qor::st_i16(r.b + req::kItem, field);
  r.b[req::kData] = 0;
  *result = sheet_exchange(r);
  // One count byte and up to 80 characters. The reply's text ends at a zero byte or after 80:
  // "ABC" gives 3, the three letters, then zeros.
  uint8_t p[81] = {};
  const uint8_t* t = r.b + req::kData;
  size_t n = 0;
  while (n < 80 && t[n] != 0) ++n;
  p[0] = uint8_t(n);
  std::memcpy(p + 1, t, n);
  // Copies the count byte too, so length is the size of the caller's whole buffer. More than 81
  // still writes 81 bytes, and zero or less writes nothing.
  if (length > 0) std::memcpy(text, p, size_t(length < 81 ? length : 81));
}

}  // extern "C"
