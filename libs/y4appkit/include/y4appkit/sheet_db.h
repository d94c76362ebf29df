// The sheet-database client: the link to the sheet-database manager
// "SHTDBMGR" (modules SHTDBMGR, SHTDBBUF, SHTDBCSD), sheets opened, written,
// read, counted and cleared, the write buffers and the sheet-data records.
//
// Records (shtdbmgr/records.h): SHTDBMGR_REQ (256 bytes, the request and its
// reply), SHEET_REC (28 bytes: the server part, then the sheet number on the
// form server, -1 for a sheet not registered there). Every request goes over
// the library's copy of the link (SET_SDBM); the caller's own block is used
// only to link and unlink.
//
// Results are the server's result byte widened to 32 bits (0 = success).
// Before any request that names a sheet, that sheet's buffered writes are
// sent; when the server refused one of them, the request is not made and
// answers the refusal instead, so a lost write is never reported as success.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

extern "C" {

// ------------------------------------------------------------------ the link

// Links the block to "SHTDBMGR" (SRVLNK2), empties the write buffers and
// switches buffering off. The link's outcome is not reported.
void SDBM_LNK(void* sdbm);
// Sends every sheet's buffered writes, releases the buffers and unlinks.
void SDBM_UNLNK(void* sdbm);
// One exchange on a link: byte 2 := 1, send 256 bytes, receive 256 bytes
// into the same record; result := byte 3. Takes no lock.
void SEND_RECV(void* link, SHTDBMGR_REQ* req, int32_t* result);

// ------------------------------------------------------------ opening, writing

// Opens a sheet by name (code 1) under the server lock. With number -1 the
// sheet is registered on the form server under the form application
// "INPSHEET" (kind 5) once the open has succeeded, and rec gets the new
// number; otherwise rec keeps the number given.
void READ_SHEET(const uint8_t* name, int32_t number, SHEET_REC* rec, int32_t* result);
// The body of the open; mode 1 registers kind 5, any other mode kind 2.
void WK_READ_SHEET(int32_t mode, const uint8_t* name, int32_t number, SHEET_REC* rec,
                   int32_t* result);
void JKN_READ_SHEET(const uint8_t* name, int32_t number, SHEET_REC* rec, int32_t* result);
// Open without form-server registration and without the lock.
void AUTO_READ_SHEET(const uint8_t* name, int32_t number, SHEET_REC* rec, int32_t* result);
// Writes the sheet back (code 2): flag 4 for sheet number -1, else 1.
void WRITE_SHEET(const SHEET_REC* rec, int32_t* result);
void WRITE2_SHEET(const SHEET_REC* rec, int32_t* result);  // flag 4 always
void JKN_WRITE_SHEET(const SHEET_REC* rec, int32_t* result);
// Registers an unregistered sheet under the form (kind 1, user name = the
// title), then writes it back with flag 1 and the form name; no lock.
void AUTO_WRITE_SHEET(SHEET_REC* rec, const uint8_t* formname, const uint8_t* title,
                      int32_t* result);
// Opens the sheet of rec's number under the fixed name "00044_00".
void OPEN_SDBM(SHEET_REC* rec, uint8_t flag, int32_t* result);
// Closes a sheet with the caller's flag (code 2; the number is not sent).
void CLOSE_SDBM(SHEET_REC* rec, uint8_t flag, int32_t* result);

// --------------------------------------------------------------------- items

// Reads length bytes of one item of one record; found is true when the
// server reports data present (status 2 or 3).
void GET_SDBM_DATA(const SHEET_REC* rec, int16_t item, int16_t recno, void* buffer,
                   int16_t length, bool* found, int32_t* result);
// Writes one item of one record (write mode 2 when flag, else 0); buffered
// when buffering is on, else code 11 and, when that fails, once more 12.
void PUT_SDBM_DATA(const SHEET_REC* rec, int16_t item, int16_t recno, const void* data,
                   int16_t length, bool flag, int32_t* result);
void GET_JKN(const SHEET_REC* rec, int16_t item, void* buffer, int16_t length, int32_t* result);
void PUT_JKN(const SHEET_REC* rec, int16_t item, const void* data, int16_t length,
             int32_t* result);
void CLE_SDBM_DATA(const SHEET_REC* rec, int32_t* result);

// The request-level operations.
void CSS_OPEN_DSHEET(int32_t* number, uint8_t* part24, uint8_t flag, int32_t* result);
void CSS_CLOSE_DSHEET(SHEET_REC* rec, uint8_t flag, int32_t* result);
void CSS_READ_FIELDNM(const SHEET_REC* rec, int16_t recno, int16_t item, void* buffer,
                      int16_t length, int32_t* status, int32_t* result);
void CSS_WRITE_FIELDNM(const SHEET_REC* rec, int16_t recno, int16_t item, const void* data,
                       int16_t length, uint8_t mode, int32_t* result);
void CSS_REC_SIZE(const SHEET_REC* rec, int16_t item, int32_t* count, int32_t* result);
void CSS_RECNO_TO_PRECNO(const SHEET_REC* rec, int16_t item, int16_t recno, int32_t* first,
                         int32_t* second, int32_t* result);
void CSS_PRECNO_TO_RECNO(const SHEET_REC* rec, int16_t item, int16_t number, int16_t other,
                         int32_t* value, int32_t* result);
void CSS_PRESIZE(const SHEET_REC* rec, int16_t item, int32_t* size, int32_t* result);
void CSS_CLEAR_SHEET(const SHEET_REC* rec, int32_t* result);

// -------------------------------------------------------------- counts, pages

int16_t GET_SDBM_MAXRNO(const SHEET_REC* rec, int16_t item);   // records of the item
int16_t GET_SDBM_PGRNO(const SHEET_REC* rec, int16_t item);    // records per page
void GET_SDBM_MAXPNO(const SHEET_REC* rec, int16_t item, int32_t* first, int32_t* second);
void GET_SDBM_PRECNO(const SHEET_REC* rec, int16_t item, int16_t number, int16_t other,
                     int32_t* value);

// ------------------------------------------------------------- write buffers

// Sends the buffered writes of slots 0 to 10.
void SHTDBMGR_ALL_BUFF_DRAW(void* link);
// Switches buffering on or off; off sends every slot first.
void SHTDBMGR_BUFF_MDSET(void* link, bool on);
bool SHTDBMGR_BUFF_MDGET(void* link);

// ------------------------------------------------------ sheet-data records
// handle: the 6-byte sheet-data database handle of a label (CSD_DBH_GET).

void CSD_LABEL_DBNO(const SHEET_REC* rec, int16_t label, int32_t* dbno, int32_t* result);
void CSD_DBH_GET(const SHEET_REC* rec, int16_t label, uint8_t* handle, int32_t* result);
void CSD_READ_RECORD(const uint8_t* handle, int32_t recno, void* record, int16_t length,
                     int32_t* spare, int32_t* result);
void CSD_WRITE_RECORD(const uint8_t* handle, int32_t recno, const void* record, int16_t length,
                      int32_t* spare, int32_t* result);
void CSD_INIT_RECORD(const uint8_t* handle, void* record, int16_t length, int32_t* result);
void CSD_INIT_DB(const uint8_t* handle, int32_t* result);
void CSD_DB_CNT(const SHEET_REC* rec, int32_t* count, int32_t* result);
void CSD_DBREC_LEN(const uint8_t* handle, int32_t* length, int32_t* result);
void CSD_RECORD_CNT(const uint8_t* handle, int32_t* count, int32_t* result);
void CSD_FIELD_CNT(const uint8_t* handle, int32_t* count, int32_t* result);
// The field map of one field as a length-prefixed text; the first length
// bytes of it (length byte first) are copied to text.
void CSD_FIELD_MAP(const uint8_t* handle, int16_t field, uint8_t* text, int32_t length,
                   int32_t* result);

}  // extern "C"
