// Names on sheets: the 16-character form in which a sheet cell shows an
// entity name, the turn of a typed cell text back into an entity (looked
// up by number or name after the sense of the entity kind, chosen among
// namesakes, named, or registered with a reserved figure point), and the
// point behind a coordinate cell.
//
// Entity names are length-prefixed texts of up to 40 characters (41-byte
// buffers); cell texts of up to 16 (17-byte buffers). The routines work on
// the library's kept entity block unless one is passed.
#pragma once
#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/records.h"
#include "y4appkit/nmrec.h"

extern "C" {

// The point behind a coordinate cell.
struct QOR_PACKED SHT_POINT {
  uint8_t resolved;   // 1: the cell names a point
  uint8_t enm[41];    // its entity name
  COD_REC point;      // its coordinate record
  int32_t fip;        // its figure point number
};
QOR_RECORD(SHT_POINT, 72);
QOR_OFFSET(SHT_POINT, enm, 1);
QOR_OFFSET(SHT_POINT, point, 42);
QOR_OFFSET(SHT_POINT, fip, 68);

// ---------------------------------------------------------------- texts
// The number formed by the digits of character positions from..to (from
// 1); any other character sets error 1 and is skipped.
void SH_SETREAL(const uint8_t* text, int32_t from, int32_t to, double* value, int32_t* error);
void SPC_CUT(uint8_t* text);      // leading blanks removed
void SPC_CUT_ALL(uint8_t* text);  // every blank removed
// A lead byte of the sheets' double-byte set (0x80-0x9F, 0xE0-0xFF).
bool CHK_ZENMOJI(uint8_t b);
// A double-byte character beginning exactly at `position` (from 1) gets a
// blank for its lead byte, so a cut there splits nothing.
void KANJI_CHK(int32_t position, uint8_t* text);

// --------------------------------------------------------- display forms
// By the point-name display condition (condition page 6, item 1; read once
// a sheet link): 2 "12   :A1", 1 the number alone, 0 and 3 the name part.
void SHT_DISP(int32_t width, const uint8_t* enm, uint8_t* cell16);
// The same forms by the number/name sense of the entity kind.
void SHT_DISP2(int16_t jk, const uint8_t* enm, uint8_t* cell16);

// ----------------------------------------------------- cell text to entity
// result 0 taken (the cell shows the name's display form), 1 empty or
// refused (with its message; the name is left).
void SHT_ESNM(void* edb, uint8_t* cell16, int16_t jk, uint8_t fk, uint8_t* enm, int32_t* result);
// The name part of the record edited in the window "名称入力".
void SHT_NAME_INPUT(NMREC* rec);
// Steps the name one place of its series towards the target (CNT_ENM with
// `mode` as the sense); a new name gets its entity and figure point.
uint8_t SHT_CNT_ENM(int16_t mode, int16_t jk, uint8_t fk, uint8_t* enm, const uint8_t* target);
// The registered name of the entity of that number and figure kind.
void CHANGE_ENTITY_NAME(int32_t fk, uint8_t* enm);
// Files an entity under number and name part (sense 2); result of the
// information read.
void FILED_JITAI(int32_t number, const uint8_t* part16, uint8_t fk, int16_t jk, uint8_t* enm,
                 int32_t* result);

// --------------------------------------------------------- coordinate cells
void SHT_ZAHYO_INP(int16_t jk, uint8_t* cell16, SHT_POINT* point);
void SHT_ZAHYO_INP2(int16_t jk, uint8_t* cell16, SHT_POINT* point);

}  // extern "C"
