// Module SHTDBMGR: the link to the sheet-database manager, the exchange,
// and the operations that open, write, read, count and clear sheets.
#include <algorithm>
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "sheets/sheet_internal.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/y4nubexd.h"

namespace appkit {

namespace req = shtdbmgr::req;
namespace code = shtdbmgr::code;

namespace {

// One value for the whole process, not one per sheet. 255 is the starting value, and SDBM_LNK puts
// it back at each link, so a value set under an earlier link does not carry over.
uint8_t g_display_condition = 255;

TCB* tcb(void* p) { return static_cast<TCB*>(p); }

// The sheet name of an open: cut to 8, six blanks appended, cut to 8 again
// (never between the two bytes of a character).
std::string open_name(const uint8_t* name) {
  std::string_view v = qor::pstr_view(name);
  std::string s(v.substr(0, qor::safe_cut(v, 8)));
  // "ABC" grows to 9 bytes and is cut to "ABC" with five blanks. Six blanks do not fill the
  // shortest names: a one-byte name ends at 7 bytes and an empty one at 6.
  s += "      ";
  return s.substr(0, qor::safe_cut(s, 8));
}

// Writes a count byte, then the text, with no bound check of its own. The callers pass at most 8
// bytes, and a new caller must cut its text first.
void put_pstr(SHTDBMGR_REQ& r, int off, std::string_view s) {
  r.b[off] = uint8_t(s.size());
  std::memcpy(r.b + off + 1, s.data(), s.size());
}

// Registers a new sheet on the form server: the form of the application
// name, a sheet of that kind with the user name. The new number, or -1
// when the form server made none.
int32_t register_sheet(std::string_view form_app, int16_t kind, std::string_view user) {
  FLSVCSTT();
  qor::PStr app(form_app.substr(0, qor::safe_cut(form_app, 8)));
  // Preset to -1, so a lookup that sets nothing sends -1 as the form; the sheet request is made
  // either way.
  int32_t form = -1;
  ZSRHFAPN(app.raw(), &form);
  S_INF info{};
  info.kind = kind;
  info.form = form;
  qor::pstr_set(info.user_name, user, 20);
  int32_t sheet = -1;
  ZNEWSHET(&info, &sheet);
  // Closes the bracket opened by FLSVCSTT. Both form-server calls lie inside it, so a return added
  // between them would have to end it too.
  FLSVCEND();
  return sheet;
}

// Open request (code 1) and the server part of its reply.
int32_t open_request(int32_t number, std::string_view name, uint8_t flag, uint8_t* part24) {
  SHTDBMGR_REQ r = sheet_request(code::kOpen);
  qor::st_i32(r.b + req::kSheet, number);
  put_pstr(r, req::kName, name);
  r.b[req::kFlag] = flag;
  int32_t result = sheet_exchange(r);
  // The exchange has replaced the request in r with the reply, so these 24 bytes are the server's.
  // They are copied out whatever the result is.
  std::memcpy(part24, r.b + req::kPart, 24);
  return result;
}

// Write-back request (code 2).
int32_t write_request(const SHEET_REC& rec, uint8_t flag, bool with_number,
                      std::string_view form) {
  SHTDBMGR_REQ r = sheet_request(code::kWrite);
  // Without a number the field stays zero, which is how CSS_CLOSE_DSHEET sends it. An empty form
  // likewise leaves the name field zero.
  if (with_number) qor::st_i32(r.b + req::kSheet, rec.sheet);
  if (!form.empty()) put_pstr(r, req::kName, form);
  std::memcpy(r.b + req::kPart, rec.part, 24);
  r.b[req::kFlag] = flag;
  return sheet_exchange(r);
}

// Number -1 asks for a new sheet and goes out with flag 5; other numbers go with flag 0. The
// record gets the reply's 24 bytes even after a failed open, while its sheet number stays -1
// unless a registration gave one, so callers must look at the result before using the record.
void open_sheet(int32_t mode, const uint8_t* name, int32_t number, SHEET_REC* rec,
                int32_t* result, bool registers) {
  uint8_t part[24];
  *result = open_request(number, open_name(name), number == -1 ? 5 : 0, part);
  int32_t sheet = number;
  // A sheet is registered on the form server only when the server opened
  // it: a failed open leaves no orphan sheet in the cabinet.
  if (registers && number == -1 && *result == 0)
    sheet = register_sheet("INPSHEET", mode == 1 ? 5 : 2, "");
  std::memcpy(rec->part, part, 24);
  rec->sheet = sheet;
}

// Item requests: handle, record, item.
SHTDBMGR_REQ item_request(int16_t c, const SHEET_REC* rec, int16_t recno, int16_t item) {
  SHTDBMGR_REQ r = sheet_request(c);
  // The first 4 bytes of the part are the sheet's handle; the first two of them are also the slot
  // that sheet_slot reads.
  std::memcpy(r.b + req::kSheet, rec->part, 4);
  qor::st_i16(r.b + req::kRecno, recno);
  qor::st_i16(r.b + req::kItem, item);
  return r;
}

}  // namespace

void* sheet_link() { return kept_sdbm(); }

// Starts from an all-zero record, so a field the caller does not set goes out as zero.
SHTDBMGR_REQ sheet_request(int16_t c) {
  SHTDBMGR_REQ r{};
  r.b[req::kMarker] = 1;
  qor::st_i16(r.b + req::kCode, c);
  return r;
}

// The reply comes back in r itself. A caller that may need to send the request again has to copy
// it before this call, as CSS_WRITE_FIELDNM does.
int32_t sheet_exchange(SHTDBMGR_REQ& r) {
  int32_t result = 0;
  SEND_RECV(sheet_link(), &r, &result);
  return result;
}

// The callers here flush the sheet's buffer before they take the lock, and return on a failed
// flush without having locked. Code added between lock and unlock must not return early.
void sheet_lock() { SRVLCK(tcb(sheet_link())); }
void sheet_unlock() { SRVUNLCK(tcb(sheet_link())); }

int16_t sheet_slot(const uint8_t* handle) { return qor::ld_i16(handle); }

// Modes other than the four listed, 0 included, give 4.
int16_t sheet_angle_format(int32_t mode) {
  switch (mode) {
    case 1: return 5;
    case 2: return 6;
    case -60: return 2;
    case -30: return 0;
    default: return 4;
  }
}

// Hands out a reference, so callers can change the value as well as read it.
uint8_t& sheet_display_condition() { return g_display_condition; }

}  // namespace appkit

using namespace appkit;
namespace req = shtdbmgr::req;
namespace code = shtdbmgr::code;

extern "C" {

void SDBM_LNK(void* sdbm) {
  SRVLNK2(tcb(sdbm), shtdbmgr::kServerName);
  sheet_buffers_init();
  g_display_condition = 255;
}

void SDBM_UNLNK(void* sdbm) {
  // Entries still buffered are sent, not dropped: the program's last
  // writes reach the sheet even when it never switched buffering off.
  SHTDBMGR_ALL_BUFF_DRAW(sdbm);
  // The buffers go only after the draw above has emptied them, and the link is cut last because
  // the draw sends over it.
  sheet_buffers_fini();
  SRVUNLNK(tcb(sdbm));
}

void SEND_RECV(void* link, SHTDBMGR_REQ* r, int32_t* result) {
  // Set here again, so a record that was not built by sheet_request carries the marker too.
  r->b[req::kMarker] = 1;
  C_SEND(tcb(link), r->b, shtdbmgr::kReqSize);
  C_RECV(tcb(link), r->b, shtdbmgr::kReqSize);
  *result = r->b[req::kResult];
}

// ------------------------------------------------------------ opening, writing

void WK_READ_SHEET(int32_t mode, const uint8_t* name, int32_t number, SHEET_REC* rec,
                   int32_t* result) {
  open_sheet(mode, name, number, rec, result, true);
}

void READ_SHEET(const uint8_t* name, int32_t number, SHEET_REC* rec, int32_t* result) {
  // The lock covers the registration of a new sheet as well as the open. WK_READ_SHEET and
  // JKN_READ_SHEET do not take it themselves.
  sheet_lock();
  WK_READ_SHEET(1, name, number, rec, result);
  sheet_unlock();
}

void JKN_READ_SHEET(const uint8_t* name, int32_t number, SHEET_REC* rec, int32_t* result) {
  WK_READ_SHEET(2, name, number, rec, result);
}

// Registers nothing, so a record opened with -1 keeps -1 until AUTO_WRITE_SHEET gives it a sheet.
void AUTO_READ_SHEET(const uint8_t* name, int32_t number, SHEET_REC* rec, int32_t* result) {
  open_sheet(0, name, number, rec, result, false);
}

static void write_sheet(const SHEET_REC* rec, uint8_t flag, int32_t* result) {
  // Buffered entries must reach the server before the write-back, or it would go out without them.
  // When one is refused, its result is returned and no write-back is sent.
  if ((*result = sheet_flush(rec->part)) != 0) return;
  sheet_lock();
  *result = write_request(*rec, flag, true, {});
  sheet_unlock();
}

void WRITE_SHEET(const SHEET_REC* rec, int32_t* result) {
  write_sheet(rec, rec->sheet == -1 ? 4 : 1, result);
}
void WRITE2_SHEET(const SHEET_REC* rec, int32_t* result) { write_sheet(rec, 4, result); }
void JKN_WRITE_SHEET(const SHEET_REC* rec, int32_t* result) { WRITE_SHEET(rec, result); }

void AUTO_WRITE_SHEET(SHEET_REC* rec, const uint8_t* formname, const uint8_t* title,
                      int32_t* result) {
  std::string_view f = qor::pstr_view(formname);
  std::string form(f.substr(0, qor::safe_cut(f, 8)));
  // A new number is stored in the record before the flush can fail, so calling again after a
  // failed flush does not register a second sheet.
  if (rec->sheet == -1) {
    char user[20];
    qor::put_fixed(user, 20, qor::pstr_view(title));
    // The 20-byte field has no terminator, so its length is passed explicitly.
    rec->sheet = register_sheet(form, 1, std::string_view(user, 20));
  }
  if ((*result = sheet_flush(rec->part)) != 0) return;
  *result = write_request(*rec, 1, true, form);
}

void CSS_OPEN_DSHEET(int32_t* number, uint8_t* part24, uint8_t flag, int32_t* result) {
  sheet_lock();
  *result = open_request(*number, "00044_00", flag, part24);
  sheet_unlock();
}

void CSS_CLOSE_DSHEET(SHEET_REC* rec, uint8_t flag, int32_t* result) {
  if ((*result = sheet_flush(rec->part)) != 0) return;
  sheet_lock();
  *result = write_request(*rec, flag, false, {});
  sheet_unlock();
}

void OPEN_SDBM(SHEET_REC* rec, uint8_t flag, int32_t* result) {
  // The open only reads the number; the reply goes straight into the record's part and the sheet
  // number stays as it was.
  int32_t number = rec->sheet;
  CSS_OPEN_DSHEET(&number, rec->part, flag, result);
}

void CLOSE_SDBM(SHEET_REC* rec, uint8_t flag, int32_t* result) {
  CSS_CLOSE_DSHEET(rec, flag, result);
}

// --------------------------------------------------------------------- items

void CSS_READ_FIELDNM(const SHEET_REC* rec, int16_t recno, int16_t item, void* buffer,
                      int16_t length, int32_t* status, int32_t* result) {
  // Without this flush the read could miss a write to the same item that is still buffered.
  if ((*result = sheet_flush(rec->part)) != 0) return;
  sheet_lock();
  SHTDBMGR_REQ r = item_request(code::kReadItem, rec, recno, item);
  qor::st_i16(r.b + req::kLength, length);
  *result = sheet_exchange(r);
  // After a failure, or with length 0, neither buffer nor status is touched, so the caller must
  // preset status.
  if (*result == 0 && length != 0) {
    // The length is taken as unsigned and capped: -1 becomes 65535 and then kMaxItemData. The
    // caller's buffer has to hold the capped amount.
    size_t n = std::min<size_t>(uint16_t(length), shtdbmgr::kMaxItemData);
    std::memcpy(buffer, r.b + req::kData, n);
    *status = r.b[req::kMode];
  }
  sheet_unlock();
}

void CSS_WRITE_FIELDNM(const SHEET_REC* rec, int16_t recno, int16_t item, const void* data,
                       int16_t length, uint8_t mode, int32_t* result) {
  // More than an item holds is never sent (nor buffered): it would run
  // past the record.
  if (length < 0 || length > shtdbmgr::kMaxItemData) {
    *result = 1;
    return;
  }
  // While buffering is on nothing is sent here. The result tells only how the buffer took the
  // entry; a refusal by the server shows up at a later flush.
  if (sheet_buffering()) {
    uint8_t h[shtdbmgr::kEntryHeader] = {};
    qor::st_i16(h, shtdbmgr::kEntryItem);
    // Entry layout: kind at 0, handle at 2 to 5, record at 6, item at 8, length at 10, mode at 12.
    // Record entries in CSD_WRITE_RECORD use a 6-byte handle and other offsets.
    std::memcpy(h + 2, rec->part, 4);
    qor::st_i16(h + 6, recno);
    qor::st_i16(h + 8, item);
    qor::st_i16(h + 10, length);
    h[12] = mode;
    *result = sheet_buffer_put(sheet_slot(rec->part), h, data, length);
    return;
  }
  if ((*result = sheet_flush(rec->part)) != 0) return;
  sheet_lock();
  SHTDBMGR_REQ r = item_request(code::kWriteItem, rec, recno, item);
  std::memcpy(r.b + req::kData, data, size_t(length));
  qor::st_i16(r.b + req::kLength, length);
  r.b[req::kMode] = mode;
  // Copied before the exchange, because the reply overwrites r. If the first code is refused, the
  // same data goes out once more under kWriteItem2, and that second result is the one returned.
  SHTDBMGR_REQ again = r;
  *result = sheet_exchange(r);
  if (*result != 0) {
    qor::st_i16(again.b + req::kCode, code::kWriteItem2);
    *result = sheet_exchange(again);
  }
  sheet_unlock();
}

// Takes item before record, the reverse of CSS_READ_FIELDNM. Status starts at -1, so a failed
// read, or one of length 0, gives found = false; 2 and 3 count as found.
void GET_SDBM_DATA(const SHEET_REC* rec, int16_t item, int16_t recno, void* buffer,
                   int16_t length, bool* found, int32_t* result) {
  int32_t status = -1;
  CSS_READ_FIELDNM(rec, recno, item, buffer, length, &status, result);
  *found = status == 2 || status == 3;
}

void PUT_SDBM_DATA(const SHEET_REC* rec, int16_t item, int16_t recno, const void* data,
                   int16_t length, bool flag, int32_t* result) {
  CSS_WRITE_FIELDNM(rec, recno, item, data, length, flag ? 2 : 0, result);
}

// Reads record 1 and drops the found flag, so result 0 alone does not say that the item held data.
void GET_JKN(const SHEET_REC* rec, int16_t item, void* buffer, int16_t length, int32_t* result) {
  bool found = false;
  GET_SDBM_DATA(rec, item, 1, buffer, length, &found, result);
}

void PUT_JKN(const SHEET_REC* rec, int16_t item, const void* data, int16_t length,
             int32_t* result) {
  PUT_SDBM_DATA(rec, item, 1, data, length, false, result);
}

// ------------------------------------------------------------ counts, clearing

// A count request under the lock after the sheet's flush; the reply.
static int32_t count_request(const SHEET_REC* rec, int16_t c, int16_t recno, int16_t item,
                             SHTDBMGR_REQ& r) {
  int32_t result = sheet_flush(rec->part);
  // The caller's zeroed r is left as it was, and the callers then report 0 for their values.
  if (result != 0) return result;
  sheet_lock();
  r = item_request(c, rec, recno, item);
  result = sheet_exchange(r);
  sheet_unlock();
  return result;
}

void CSS_REC_SIZE(const SHEET_REC* rec, int16_t item, int32_t* count, int32_t* result) {
  SHTDBMGR_REQ r{};
  *result = count_request(rec, code::kRecCount, 0, item, r);
  *count = *result == 0 ? qor::ld_i16(r.b + req::kRecno) : 0;
}

void CSS_RECNO_TO_PRECNO(const SHEET_REC* rec, int16_t item, int16_t recno, int32_t* first,
                         int32_t* second, int32_t* result) {
  SHTDBMGR_REQ r{};
  *result = count_request(rec, code::kRecPos, recno, item, r);
  *first = *result == 0 ? qor::ld_i16(r.b + req::kData) : 0;
  *second = *result == 0 ? qor::ld_i16(r.b + req::kData + 2) : 0;
}

// Sends the same kRecPos request as CSS_RECNO_TO_PRECNO, with number in the record field, and
// returns the second of its two values. The unnamed argument is not used.
void CSS_PRECNO_TO_RECNO(const SHEET_REC* rec, int16_t item, int16_t number, int16_t,
                         int32_t* value, int32_t* result) {
  int32_t first = 0;
  CSS_RECNO_TO_PRECNO(rec, item, number, &first, value, result);
}

void CSS_PRESIZE(const SHEET_REC* rec, int16_t item, int32_t* size, int32_t* result) {
  SHTDBMGR_REQ r{};
  *result = count_request(rec, code::kPageSize, 0, item, r);
  *size = *result == 0 ? qor::ld_i16(r.b + req::kRecno) : 0;
}

void CSS_CLEAR_SHEET(const SHEET_REC* rec, int32_t* result) {
  // Writes made before the clear are sent first; left in the buffer, they would land in the sheet
  // after it had been cleared.
  if ((*result = sheet_flush(rec->part)) != 0) return;
  sheet_lock();
  SHTDBMGR_REQ r = sheet_request(code::kClear);
  std::memcpy(r.b + req::kSheet, rec->part, 4);
  *result = sheet_exchange(r);
  sheet_unlock();
}

void CLE_SDBM_DATA(const SHEET_REC* rec, int32_t* result) { CSS_CLEAR_SHEET(rec, result); }

// The result code is dropped, so 0 can mean no records or a failed request. The cast loses
// nothing, since the count was read from 16 bits.
int16_t GET_SDBM_MAXRNO(const SHEET_REC* rec, int16_t item) {
  int32_t count = 0, result = 0;
  CSS_REC_SIZE(rec, item, &count, &result);
  return int16_t(count);
}

int16_t GET_SDBM_PGRNO(const SHEET_REC* rec, int16_t item) {
  int32_t size = 0, result = 0;
  CSS_PRESIZE(rec, item, &size, &result);
  return int16_t(size);
}

// Asks for the count, then for the position of the record with that number: with 12 records, the
// position of record 12. A failed count goes on as record 0.
void GET_SDBM_MAXPNO(const SHEET_REC* rec, int16_t item, int32_t* first, int32_t* second) {
  int32_t count = 0, result = 0;
  CSS_REC_SIZE(rec, item, &count, &result);
  CSS_RECNO_TO_PRECNO(rec, item, int16_t(count), first, second, &result);
}

void GET_SDBM_PRECNO(const SHEET_REC* rec, int16_t item, int16_t number, int16_t other,
                     int32_t* value) {
  int32_t result = 0;
  CSS_PRECNO_TO_RECNO(rec, item, number, other, value, &result);
}

}  // extern "C"
