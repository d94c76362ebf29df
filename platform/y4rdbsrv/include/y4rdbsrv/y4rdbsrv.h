// Map sheets and area records of the cadastral map (Y4RDBSRV stand-in).
//
// The map sheets (図郭) and the parcels' area records are two tables of the
// relational-table library in the data folder ("B:\図郭.DBF" and
// "B:\画地面積.DBF", each with its index beside it): map sheets in the
// order of their ids, area records by parcel number and sequence. Another
// process's writes are seen at the next call.
//
// Every call with a status gives 0 when done; anything else ends a scan or
// means "not there" (the table library's statuses: a table that is damaged
// gives RDB_DAMAGED and is never made anew over).
#pragma once

#include <cstdint>

#include "qcore/record.h"

// A map sheet. Bytes not named are 0 as read.
struct QOR_PACKED RS_ZMN_REC {
  int32_t id;
  uint8_t name[81];      // length byte and up to 80 characters
  double paper_x;        // paper extents in centimetres
  double paper_y;
  int32_t scale;         // scale denominator
  double origin_x;
  double origin_y;
  uint8_t reserved1[8];
  int32_t kind;          // sheet kind
  uint8_t reserved2[64];
};
QOR_RECORD(RS_ZMN_REC, 197);
QOR_OFFSET(RS_ZMN_REC, paper_x, 85);
QOR_OFFSET(RS_ZMN_REC, scale, 101);
QOR_OFFSET(RS_ZMN_REC, origin_y, 113);
QOR_OFFSET(RS_ZMN_REC, kind, 129);

// An area record: sequence 0 holds the parcel's total, 1 and up its pieces
// by map sheet.
struct QOR_PACKED RS_MEN_REC {
  int32_t parcel;
  int32_t sequence;
  uint8_t label[81];  // length byte and up to 80 characters
  double area;
  int32_t sheet;      // map-sheet id
};
QOR_RECORD(RS_MEN_REC, 101);
QOR_OFFSET(RS_MEN_REC, area, 89);
QOR_OFFSET(RS_MEN_REC, sheet, 97);

extern "C" {

// Map sheets, between RS_ZMN_STT and RS_ZMN_END.
void RS_ZMN_STT(void);
void RS_ZMN_END(void);
void RS_ZMN_TOP(int32_t* status);
void RS_ZMN_SKP(int32_t* status);
// The current map sheet (both names).
void RS_ZMN_READ_SP_SP(RS_ZMN_REC* record, int32_t* status);
void RS_ZMN_READ(RS_ZMN_REC* record, int32_t* status);
void RS_ZMN_GET(int32_t id, RS_ZMN_REC* record, int32_t* status);

// Area records, between RS_MEN_STT and RS_MEN_END.
void RS_MEN_STT(void);
void RS_MEN_END(void);
void RS_MEN_GET(int32_t parcel, int32_t sequence, RS_MEN_REC* record, int32_t* status);
void RS_MEN_DEL(int32_t parcel, int32_t sequence, int32_t* status);
// The parcel's pieces: its records of sequence 1 and up.
void RS_MEN_CNT(int32_t parcel, int32_t* count);
// Adds or replaces; the record is stored under the parcel and sequence
// given.
void RS_MEN_PUT(int32_t parcel, int32_t sequence, const RS_MEN_REC* record, int32_t* status);
void RS_MEN_TOP(int32_t* status);
void RS_MEN_READ(RS_MEN_REC* record, int32_t* status);
void RS_MEN_SKP(int32_t* status);

// The library's own access to the parcel information, which a caller ends
// while it reads that table itself and starts again afterwards. The
// stand-in keeps no parcel table open: both only mark the bracket.
void RS_FUD_STT(void);
void RS_FUD_END(void);

// A land number as a key of `width` characters (at most 80): blanks at the
// ends dropped, every run of digits without its leading zeros and right-
// aligned in five places, the other characters as they stand, cut without
// splitting a double-byte character and blank padded. Equal land numbers
// give equal keys, and keys sort by the numbers' values.
void RS_CBN_FORMAT(uint8_t* text, int32_t width);

}  // extern "C"
