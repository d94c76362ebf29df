// The entity model of Y4APPKIT: information records and their child
// records, the identifiers that address them, and the exports that read and
// write them on the caller's entity-database block.
//
// Every routine takes the caller's 1536-byte EDB block (blocks.h) first and
// moves its position; changes go to the entity-database server, reads go
// through the entity-database library. Entity names travel as length-
// prefixed texts of up to 40 characters (a 41-byte buffer, length byte
// first); a name argument passed by value is copied on entry.
//
// Identifiers: EID is an entity id (level-0 record), JID the id under an
// entity kind code JK (the EID itself for JK below 100, the id of the
// entity's child record of kind JK otherwise), FIP a figure number (0: no
// figure, the record only reserves its name), FK a figure kind, OPRC_ID an
// operation id (-1: none).
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4edbdll/records.h"

// EREC (55 bytes) and GREC (12 bytes) are the records of the entity
// database itself; the whole layout is pinned here too, since the exports
// below hand them to callers byte for byte.
QOR_RECORD(EREC, 55);
QOR_OFFSET(EREC, JK, 0);
QOR_OFFSET(EREC, FACE_INF, 2);
QOR_OFFSET(EREC, FK, 4);
QOR_OFFSET(EREC, FIP, 5);
QOR_OFFSET(EREC, OPRC_ID, 9);
QOR_OFFSET(EREC, EFLAG, 13);
QOR_OFFSET(EREC, ENM, 14);
QOR_RECORD(GREC, 12);
QOR_OFFSET(GREC, JK, 0);
QOR_OFFSET(GREC, MEN_INF, 2);
QOR_OFFSET(GREC, EID, 4);
QOR_OFFSET(GREC, OPRC_ID, 8);

extern "C" {

// One entry of an entity selection list (memory only, never stored).
struct QOR_PACKED ENTITY_INF {
  int32_t id;            // JID, or the level-0 EID when no kind was asked
  uint8_t name[41];      // display name: length byte and up to 40 characters
  int16_t JK;            // entity kind code of the record
  uint8_t kind_name[17]; // kind name: length byte and up to 16 characters
  int8_t FK;             // figure kind of the record
};
QOR_RECORD(ENTITY_INF, 65);
QOR_OFFSET(ENTITY_INF, name, 4);
QOR_OFFSET(ENTITY_INF, JK, 45);
QOR_OFFSET(ENTITY_INF, kind_name, 47);
QOR_OFFSET(ENTITY_INF, FK, 64);

// ------------------------------------------------ records and identifiers

// Fills every field; EFLAG becomes 0.
void SET_EREC(int16_t jk, int8_t fk, int32_t fip, int32_t oprc_id, int16_t face_inf,
              const uint8_t* enm, EREC* rec);
void SET_GREC(int16_t jk, int32_t eid, int32_t oprc_id, int16_t men_inf, GREC* rec);
// Fills every field; FACE_INF becomes 0.
void ENTITY_GOUSEI(EREC* rec, int16_t jk, int8_t fk, int32_t fip, int32_t oprc_id, uint8_t eflag,
                   const uint8_t* enm);
// The coarse kind of a figure kind: 1 point, 2 line, 3 chain, 4 face, 5 set
// and anything else, 6 triangle, 7 and 8 the other surfaces.
int32_t CVT_BKD_FM_FKIND(int32_t fk);
// The figure of an entity (or of the entity that owns a child id); FIP 0
// when the entity cannot be reached (FK is then left as it was).
void GET_FIP_FM_EID(void* edb, int32_t eid, int32_t* fk, int32_t* fip);
// The id of the entity's child of kind JK, or 0.
int32_t GET_JID_FM_EID(void* edb, int32_t jk, int32_t eid);
// The entity that owns a figure (searched by the magnitude of FIP), or 0.
int32_t GET_EID_FM_FIP(void* edb, int32_t fk, int32_t fip);
// As GET_EID_FM_FIP on a copy of the block (the caller's position stays),
// with the sign of FIP; 0 when nobody owns the figure or FIP is 0.
int32_t AKD_FA(const void* edb, int32_t fk, int32_t fip);
// The record at the block's current position; PUT_INF_SUB replaces it.
void GET_INF_SUB(void* edb, int32_t* jk, int32_t* fk, int32_t* fip, uint8_t* enm,
                 int32_t* oprc_id);
void PUT_INF_SUB(void* edb, int32_t jk, int32_t fk, int32_t fip, const uint8_t* enm,
                 int32_t oprc_id);

// --------------------------------------------------------------- reading
//
// Result codes: 0 done; 255 the entity was found but owns no figure; any
// other value is the entity database's "nothing found". GET_FACE_INF and
// GET_MEN_INF answer 1 when the record cannot be reached.

void RDA_INF_FM_FIP(void* edb, int32_t fk, int32_t fip, int32_t jk, int32_t* jid, uint8_t* enm,
                    int32_t* oprc_id);
void REP_INF_FM_ENM(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, int32_t* jid,
                    int32_t* fip, int32_t* oprc_id);
void RDA_INF_FM_EID(void* edb, int32_t* eid, int32_t* jk, uint8_t* enm, int32_t* fk, int32_t* fip,
                    int32_t* oprc_id);
void RD_INF_FM_EID(void* edb, int32_t* eid, int32_t* jk, uint8_t* enm, int32_t* fk, int32_t* fip);
void GET_INF_EID(void* edb, int32_t eid, int32_t* jk, int32_t* fk, uint8_t* enm, int32_t* oprc_id,
                 int32_t* rc);
void GET_INF_EID2(void* edb, int32_t fk, int32_t fip, int32_t* jk, uint8_t* enm, int32_t* oprc_id,
                  int32_t* rc);
// First entity of a name with that figure kind; NXT_INF_NMFK the next one
// (the block must not move in between).
void GET_INF_NMFK(void* edb, const uint8_t* enm, int32_t fk, int32_t* fip, int32_t* oprc_id,
                  int32_t* jk, int32_t* rc);
void NXT_INF_NMFK(void* edb, int32_t* fip, int32_t* oprc_id, int32_t* jk, int32_t* rc);
// rc 0 and reserved false: taken; rc 0 and reserved true: only reserved;
// rc nonzero: free.
void SEK_RSV_FM_NMFK(void* edb, int32_t fk, const uint8_t* enm, int32_t* eid, bool* reserved,
                     int32_t* rc);
void GET_FACE_INF(void* edb, int32_t eid, int32_t* face_inf, int32_t* rc);
void GET_MEN_INF(void* edb, int32_t fip, int32_t* flag1, int32_t* flag2, int32_t* rc);
// The 32-bit value of the operation record of an entity's child of kind JK.
void RD_EDB_OPRC(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, int32_t* value);

// --------------------------------------------------------------- writing

void WT_INF_JDB2(void* edb, int32_t jk, int32_t eid, int32_t* jid, int32_t oprc_id);
void WT_INF_JDB(void* edb, int32_t jk, int32_t eid, int32_t* jid);
void WT_INF_EDB2(void* edb, int32_t* jid, int32_t jk, const uint8_t* enm, int32_t fk, int32_t fip,
                 int32_t oprc_id);
void WT_INF_EDB(void* edb, int32_t* jid, int32_t jk, const uint8_t* enm, int32_t fk, int32_t fip);
void WT_INF_EDB_IP(void* edb, int32_t fk, int32_t fip, int32_t jk, const uint8_t* enm,
                   int32_t* jid);
void WT_INF_EDB_NM(void* edb, int32_t jk, const uint8_t* enm, int32_t fk, int32_t fip,
                   int32_t* jid);
void PUT_EDB_INFORMATION(void* edb, int32_t jk, int32_t fk, int32_t fip, int32_t oprc_id,
                         uint8_t eflag, const uint8_t* enm, int32_t* jid);
void CHG_EDB_INFORMATION(void* edb, int32_t eid, int32_t jk, int32_t fk, int32_t fip,
                         int32_t oprc_id, uint8_t eflag, const uint8_t* enm);
void CHG_INF_EID(void* edb, int32_t eid, const uint8_t* enm, int32_t jk, int32_t fk,
                 int32_t oprc_id);
void CHG_INF_ENM(void* edb, const uint8_t* enm, int32_t jk, int32_t fk, int32_t oprc_id);
void CHG_INF_EID2(void* edb, int32_t fk, int32_t fip, const uint8_t* enm, int32_t jk,
                  int32_t oprc_id);
// Name parts are length-prefixed texts of up to 80 characters (81 bytes).
void RENAME_EDB(void* edb, int32_t jk, int32_t fk, int32_t number, const uint8_t* old_part,
                const uint8_t* new_part);
void RSV_EID_FM_ENAME(void* edb, int32_t fk, const uint8_t* enm, int32_t* eid);
void CG_INF_JKD(void* edb, int32_t* jid, int16_t jk);
void PUSH_SKL_JID(void* edb, int32_t jid);
void PUT_FACE_INF(void* edb, int32_t eid, int16_t face_inf);
void PUT_MEN_INF(void* edb, int32_t fip, int32_t flag1, int32_t flag2);
// operec: the 42-byte operation record, copied on entry.
void WT_EDB_OPRC(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, const uint8_t* operec);

// ------------------------------------------------------------ entity names
//
// The entity-name form and its conversions: y4appkit/enames.h; look-ups by
// number and name part: y4appkit/nmrec.h.

// The figure number posted on the message board (GETM_EID):
// y4appkit/message_board.h.

}  // extern "C"
