// Entity lookups by name and kind, point attributes and the relational
// attribute records of entity kinds (exports of Y4APPKIT).
//
// Programs name an entity by its 40-character name (ENM, entity-name form)
// and an entity kind code (JK); the entity and figure databases by ids and
// figure numbers. These exports bridge the two. Names are length-prefixed
// texts of up to 40 characters (41-byte buffers), copied on entry; "EDB" is
// the caller's 1536-byte entity-database block, whose position the lookups
// move.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4rdbhea/y4rdbhea.h"

extern "C" {

// ---------------------------------------------------------- kinds

// The figure kind of an entity kind, by its last decimal digit:
// 1 -> 1, 2 -> 5, 3 -> 10, 4 -> 37, 5 -> 41, 6 -> 35, 7 -> 38, 8 -> 31,
// 9 -> 29, anything else (0, a negative code) -> 127.
uint8_t GET_FK_FM_JK(int32_t jk);
// Whether entities of the kind keep attribute records in relational tables.
bool CHK_RDB_JKD(int32_t jk);

// ---------------------------------------------------------- lookups by name

// The entity of a name under an entity kind: JID (the child of kind JK for
// JK above 100, when the entity has one), the figure kind of JK, FIP and
// the operation id (-1 when none). Only names with a number part above 0
// are looked up (JID, FIP 0 otherwise). For a point (figure kind 1) FIP is
// 0 when the point's figure record cannot be read.
void RDA_INF_FM_ENM(void* edb, int32_t jk, const uint8_t* enm, int32_t* jid, int32_t* fk,
                    int32_t* fip, int32_t* oprc_id);
void RD_INF_FM_ENM(void* edb, int32_t jk, const uint8_t* enm, int32_t* jid, int32_t* fk,
                   int32_t* fip);
// The id of the first entity of that name and the figure kind of JK, 0 when
// none (no number-part test, no child).
int32_t GET_EID_FM_ENM(void* edb, int32_t jk, const uint8_t* enm);
// Whether that entity exists and GET_JID_FM_EID finds its child of kind JK.
bool SRC_JID_FM_ENM(void* edb, int32_t jk, const uint8_t* enm);

// Operation records of an entity's child of kind JK (figure kind from JK);
// operec: the 42-byte operation record, copied on entry.
void WT_JDB_OPRC(void* edb, int32_t jk, const uint8_t* enm, const uint8_t* operec);
void RD_JDB_OPRC(void* edb, int32_t jk, const uint8_t* enm, int32_t* value);

// ---------------------------------------------------------- entity numbers

// Whether an entity of that number and the figure kind of JK exists.
bool CHK_ENO_FM_EDB(void* edb, int32_t jk, int32_t number);
// A new entity number of the figure kind of JK (one above the highest).
void NXT_ENO_FM_EDB(void* edb, int32_t jk, int32_t* number);

// ---------------------------------------------------------- point attributes

// The point-attribute table "点属性.DBZ" (index "点属性.IDX" in the work
// folder on "点番号"), opened in the current folder by TEN_STT and kept open
// for the process until TEN_END. A record is four 32-bit values: point
// number, site attribute ("現場属性"), stake kind code ("杭種別CD"), point
// accuracy code ("点精度CD"). Results are the table library's (0 done or
// found); before TEN_STT, or when the table did not open, the calls answer
// the library's "no table".
struct QOR_PACKED TEN_REC {
  int32_t number;
  int32_t site;
  int32_t stake;
  int32_t accuracy;
};
QOR_RECORD(TEN_REC, 16);

void TEN_STT(void);
void TEN_END(void);
void TEN_SEK(int32_t number, int32_t* result);
// The record is left as it was when the point has none.
void TEN_GET(int32_t number, TEN_REC* rec, int32_t* result);
// Changes the point's record when it has one, else adds it; the key field
// takes the record's own point number.
void TEN_PUT(int32_t number, const TEN_REC* rec, int32_t* result);

// The same by entity name (its point number).
void TEN_ZOK_STT(void);
void TEN_ZOK_END(void);
void TEN_ZOK_GET(const uint8_t* enm, int32_t* site, int32_t* stake, int32_t* accuracy,
                 int32_t* result);
void TEN_ZOK_PUT(const uint8_t* enm, int32_t site, int32_t stake, int32_t accuracy);

// ---------------------------------------------------------- relational attribute records

// The attribute record of an entity of a kind with a relational table:
// the name, the kind and, from offset 43, the fields of the kind (the map
// is in zinf_srv.cpp). 555 bytes. A table field whose type does not fit
// the value (a word in a text field, ...) counts as unreadable and is not
// written.
struct QOR_PACKED ZINF_REC {
  uint8_t ENM[41];
  int16_t JK;
  uint8_t data[512];
};
QOR_RECORD(ZINF_REC, 555);
QOR_OFFSET(ZINF_REC, JK, 41);
QOR_OFFSET(ZINF_REC, data, 43);

// Opens the table of entity kind `kind` on the block (RDB_EKIND_OPN; result
// 1 when the kind has no usable table, else the table library's).
void ZRDB_AP_STT(int32_t kind, int32_t* result, RDB_TABLE_BLOCK* table);
// Closes it (RDB_EKIND_CLS); answers that result.
int32_t ZRDB_AP_END(RDB_TABLE_BLOCK* table);
// Reads the record of the name's key into the fields of rec (by its JK;
// the name and JK stay the caller's); the fields are filled only when the
// read succeeded. Result: the table library's (0 done).
void ZRDB_AP_GET(RDB_TABLE_BLOCK* table, ZINF_REC* rec, int32_t* result);
// Adds the record when its key is new; an existing record is left alone.
// Answers the library's result of the seek (RDB_OK: the key existed) or of
// the add.
int32_t ZRDB_AP_PUT(RDB_TABLE_BLOCK* table, const ZINF_REC* rec);
// Adds the record, or writes the mapped fields over the existing one (its
// other fields stay). Answers the library's result of the add or change; an
// existing record that cannot be read is left alone and its read's result
// answered.
int32_t ZRDB_AP_UPD(RDB_TABLE_BLOCK* table, const ZINF_REC* rec);

// Steps of the above. ENM_TO_KEY: the point number of the name right-
// aligned in 5 characters (a longer number stays whole; a 12-byte buffer).
// Table records are 512-byte buffers of the table library.
void ENM_TO_KEY(const uint8_t* enm, uint8_t* key);
void REC_TBL_CLR(uint8_t* record);
void TBL_TO_REC(RDB_TABLE_BLOCK* table, const uint8_t* record, ZINF_REC* rec);
void REC_TO_TBL(RDB_TABLE_BLOCK* table, const ZINF_REC* rec, uint8_t* record);

}  // extern "C"
