// Relational tables (Y4RDBHEA stand-in).
//
// Tables are dBASE-form files (".DBF", ".DBZ", ".DBC": the name is the
// caller's) that ordinary dBASE readers open; orders over fields are kept in
// memory and, when opened with RDB_OPN_INDEX, saved in index files of our
// own form (docs/y4rdbhea.md). A table file that changed since its index
// file was written, or an index file that is missing or damaged, is rebuilt
// from the table.
//
// Every call takes the caller's 1024-byte control block first (except the
// table makers) and gives a 32-bit status last: 0 when done. A control block
// may be copied byte for byte: the copy walks the same open table with its
// own position and order.
//
// Texts are length-prefixed code page 932 strings (a pointer to the length
// byte). Text values of fields travel with room for 80 characters (81
// bytes); field names hold up to 10 bytes. Record buffers are 512 bytes:
// the record's field texts back to back from offset 0, without separators
// and without the deletion mark.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"
#include "qcore/text.h"

// The caller's table control block. Callers read and write three fields:
// the key width of the active order, the active order and the current
// record number (writing it makes that record current). The rest is ours.
struct QOR_PACKED RDB_TABLE_BLOCK {
  uint8_t bytes[1024];
};
QOR_RECORD(RDB_TABLE_BLOCK, 1024);

inline constexpr size_t kRdbKeyWidthAt = 260;  // uint8: key width of the active order
inline constexpr size_t kRdbOrderAt = 419;     // int16: 0 record order, else an order
inline constexpr size_t kRdbRecnoAt = 421;     // int32: current record, 1-based; 0 none

// A field descriptor: name (length byte and up to 10 bytes), type letter
// ("N" number, "R" real, "C" characters, "D" a date as a 32-bit integer),
// width, decimals.
struct QOR_PACKED RDB_FIELD_DEF {
  uint8_t name[11];
  char type;
  uint8_t width;
  uint8_t decimals;
};
QOR_RECORD(RDB_FIELD_DEF, 14);

// The descriptor of a field: its name (up to 10 bytes), type letter, width
// and decimals.
inline RDB_FIELD_DEF rdb_field(const char* name, char type, uint8_t width, uint8_t decimals = 0) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

inline constexpr int kRdbRecordBytes = 512;  // record buffers
inline constexpr int kRdbTextChars = 80;     // text values of fields
inline constexpr int kRdbMaxFields = 128;

// Statuses (0 is done).
enum RdbStatus : int32_t {
  RDB_OK = 0,
  RDB_NOT_FOUND = 1,   // seek: no record with the key (the position is on the next key)
  RDB_END = 2,         // no record at the position: past the end or before the start
  RDB_NO_TABLE = 10,   // the block holds no open table (or the table was closed)
  RDB_MISSING = 11,    // the table file does not exist
  RDB_DAMAGED = 12,    // the table file is not a readable table
  RDB_IO = 13,         // the file system refused a read or write; nothing was half-written
  RDB_BAD_ARG = 14,    // a field, descriptor, key expression or name that does not fit
  RDB_NO_ORDER = 15,   // a seek without an active order
  RDB_DELETED = 16,    // the current record was deleted
  RDB_RANGE = 17,      // the value does not fit the field, or the field's text is no number
  RDB_BUSY = 18,       // the table is open here and cannot be replaced
};

extern "C" {

// Prepare and release a control block. No status.
void RDB_ACCESS_START(RDB_TABLE_BLOCK* control);
void RDB_ACCESS_END(RDB_TABLE_BLOCK* control);

// Make a new empty table. RDB_GEN takes a name as the program gives it
// (resolved against the current drive and folder); RDB_FULLNAME_GEN a full
// path. An existing table of that name is replaced; an existing file that
// is not a readable table is left alone (RDB_DAMAGED).
void RDB_GEN(int32_t count, const RDB_FIELD_DEF* fields, const uint8_t* name, int32_t* status);
void RDB_FULLNAME_GEN(int32_t count, const RDB_FIELD_DEF* fields, const uint8_t* path,
                      int32_t* status);

// Open a table on the block (record order, positioned on the first record).
void RDB_OPN(RDB_TABLE_BLOCK* control, const uint8_t* name, int32_t* status);
void RDB_FULLNAME_OPN(RDB_TABLE_BLOCK* control, const uint8_t* path, int32_t* status);
// Open the index file `path` on the key: field names (or numbers) joined by
// ","; the block then walks and seeks in key order.
void RDB_OPN_INDEX(RDB_TABLE_BLOCK* control, const uint8_t* path, const uint8_t* key,
                   int32_t* status);
// The table's fields: count, one descriptor per field (the caller's array
// holds as many as the table has fields, at most 128) and the record length
// in the buffer.
void RDB_FIELD_REP(RDB_TABLE_BLOCK* control, int32_t* count, RDB_FIELD_DEF* fields,
                   int32_t* record_length, int32_t* status);
void RDB_CLS_INDEX(RDB_TABLE_BLOCK* control, int32_t* status);
void RDB_CLS(RDB_TABLE_BLOCK* control, int32_t* status);

// Orders: RDB_SON by field numbers ("01,02", "03,"), RDB_SN2 by field names
// ("視準点名", "器械点名,視準点名"); RDB_SOF goes back to the block's index
// (or record order).
void RDB_SON(RDB_TABLE_BLOCK* control, const uint8_t* order, int32_t* status);
void RDB_SN2(RDB_TABLE_BLOCK* control, const uint8_t* names, int32_t* status);
void RDB_SOF(RDB_TABLE_BLOCK* control, int32_t* status);

// Positioning in the active order. A key shorter than the key width is
// padded with blanks. A seek that misses leaves the position on the first
// record whose key follows the text (RDB_NOT_FOUND).
void RDB_SEK(RDB_TABLE_BLOCK* control, const uint8_t* key, int32_t* status);
void RDB_TOP(RDB_TABLE_BLOCK* control, int32_t* status);
void RDB_SKP(RDB_TABLE_BLOCK* control, int32_t* status);
// Moves `count` records on (back when negative); with 0 it answers whether
// the position holds a record, moving onto the next one when the record it
// stood on has left the order.
void RDB_SK2(RDB_TABLE_BLOCK* control, int32_t count, int32_t* status);
void RDB_KEY_COUNT(RDB_TABLE_BLOCK* control, int32_t* count, int32_t* status);
// The number of records in the table file, deleted ones included: count + 1
// is past the last record number.
void RDB_REC_COUNT(RDB_TABLE_BLOCK* control, int32_t* count, int32_t* status);

// Records. RDB_ADD appends and makes the new record current; RDB_CHG
// rewrites the current record; RDB_DEL marks it deleted.
void RDB_GET(RDB_TABLE_BLOCK* control, uint8_t* record, int32_t* status);
void RDB_ADD(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t* status);
void RDB_CHG(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t* status);
void RDB_DEL(RDB_TABLE_BLOCK* control, int32_t* status);

// Fields of a record buffer, by number (from 1) or by name. The value is an
// int32_t for "N" without decimals and for "D", a double for "R" and for "N"
// with decimals, and a length-prefixed text (room for 80 characters)
// otherwise.
void RDB_FIELD_GET(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t field, void* value,
                   int32_t* status);
void RDB_FIELD_PUT(RDB_TABLE_BLOCK* control, uint8_t* record, int32_t field, const void* value,
                   int32_t* status);
void RDB_FIELD_GT2(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* name,
                   void* value, int32_t* status);
void RDB_FIELD_PT2(RDB_TABLE_BLOCK* control, uint8_t* record, const uint8_t* name,
                   const void* value, int32_t* status);
// RDB_FIELD_CAT appends the texts of the fields ("1,3", "01,03", "2") to
// `text`; RDB_FIELD_CT2 sets `text` to the text of the named fields, joined
// as a key. Room for 80 characters.
void RDB_FIELD_CAT(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* fields,
                   uint8_t* text, int32_t* status);
void RDB_FIELD_CT2(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* names,
                   uint8_t* text, int32_t* status);
}
