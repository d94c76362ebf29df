// Figure picking into lists: a pointed position (drawing coordinates and an
// aperture) turned into candidates of the pick list PRM_LST (entities,
// figures and pairs of crossing lines), duplicates removed, the choice of the
// user among several (the candidate window SELECT_EDATA), the second
// candidate of the last pick, the first figure of a kind, a new reference
// point, the two-character titles of entity and figure kinds; the entity-id
// list EID_LST with its own window and picks.
//
// EDB is the caller's 1536-byte entity-database block, DBCB the 284-byte
// drawing-database block (the "library's" ones are those kept by
// SET_DBCB/SET_EDB). Entity names are length-prefixed texts of up to 40
// characters (41-byte buffers); titles of two double-byte characters come
// back as length-prefixed texts of 4 (5-byte buffers). Both lists hold at
// most 100 entries; candidates past them are dropped with the buzzer.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/entities.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// One candidate of PRM_LST, 12 bytes. Tag 1: an entity or a figure (entity
// kind, figure kind, figure pointer, entity id); tag 2: a pair of single
// lines (an intersection candidate: the two figure pointers, three bytes
// unused).
struct QOR_PACKED PRM_LST_ENT {
  uint8_t tag;
  int16_t jk;
  int8_t fk;
  int32_t fip;
  int32_t eid;
};
QOR_RECORD(PRM_LST_ENT, 12);
QOR_OFFSET(PRM_LST_ENT, jk, 1);
QOR_OFFSET(PRM_LST_ENT, fk, 3);
QOR_OFFSET(PRM_LST_ENT, fip, 4);
QOR_OFFSET(PRM_LST_ENT, eid, 8);

// The pair form of the same 12 bytes (tag 2).
struct QOR_PACKED PRM_LST_PAIR {
  uint8_t tag;
  int32_t first;
  int32_t second;
  uint8_t unused[3];
};
QOR_RECORD(PRM_LST_PAIR, 12);
QOR_OFFSET(PRM_LST_PAIR, first, 1);
QOR_OFFSET(PRM_LST_PAIR, second, 5);

// The lists as kept: a count and at most 100 entries.
struct QOR_PACKED PRM_LST_REC {
  int32_t count;
  PRM_LST_ENT entry[100];
};
QOR_RECORD(PRM_LST_REC, 1204);
struct QOR_PACKED EID_LST_REC {
  int32_t count;
  int32_t eid[100];
};
QOR_RECORD(EID_LST_REC, 404);

// ------------------------------------------------------------- pick list

// A fresh pick list at the position. Mode 5 picks single lines (figure kind
// 5); any other mode picks entities of kind `jk` (mode 1: kind 1). `found`
// is also true when nothing was listed but a single line lies there.
void SET_PRM_LST(void* dbcb, double x, double y, double aperture, bool two_lines, int32_t jk,
                 int32_t mode, int32_t* count, bool* found);
// The accumulating pick: SET_PRM_LST2_STT empties the list, each
// SET_PRM_LST2 appends (count: the entries this call added).
void SET_PRM_LST2_STT(void);
void SET_PRM_LST2(void* dbcb, double x, double y, double aperture, bool two_lines, int32_t jk,
                  int32_t mode, int32_t* count, bool* found);
int16_t MAX_REC_PRM_LST(void);
// Entries from 1; an index outside the list gives zeros.
void GET_PRM_LST(int32_t index, int32_t* fk, int32_t* fip, int32_t* jk, int32_t* eid);
void GET2PRM_LST(int32_t index, PRM_LST_ENT* entry);
// The first two single lines under the position; both 0 unless two found.
void PIC_2LINE(void* dbcb, void* edb, double x, double y, double aperture, int32_t* first,
               int32_t* second);

// ------------------------------------------------------ picks with a choice

// Picks on the library's DBCB and lets the user choose (SELECT_EDATA) when
// there are several; `mode` returns the figure kind of the choice.
void SEK_XYR_EID(const void* reserved, void* edb, double x, double y, double aperture,
                 int32_t jk, int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40,
                 bool* found);
// The next candidate of the last SEK_XYR_EID; false past the end.
bool KEY_NXT_EID(void* edb, int32_t* fk, int32_t* fip, int32_t* jk, int32_t* eid,
                 uint8_t* name40);
// The figure pointer of the candidate SEK_XYR_EID last handed out, else 0.
int32_t GET_PIC_INF_FIP(void);
// As SEK_XYR_EID with intersection candidates; a chosen pair hands out
// nothing (the caller asks for the crossing point with PUT_XYR_PEID).
void SEK_XYR_NEW_PNT(const void* reserved, void* edb, double x, double y, double aperture,
                     int32_t jk, int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40,
                     bool* found);
void SEK_XYR_NEW_PNT2(const void* reserved, void* edb, double x, double y, double aperture,
                      int32_t jk, int32_t* mode, int32_t* fip, int32_t* eid, uint8_t* name40,
                      bool* found, bool* chosen);
// An entity of the kind that belongs to figure kind `fk`; `record` gets the
// chosen entity's information record; result 1 when nothing was chosen
// (left as it was otherwise).
void GET_SHT_NMFK(void* edb, const void* reserved, double x, double y, double aperture,
                  int32_t fk, uint8_t* name40, int32_t* fip, const void* reserved2, EREC* record,
                  int32_t* result);
// The first figure of kind `fk` under the position, else 0.
void SEK_XYR_FIP(const void* reserved, void* edb, double x, double y, double aperture,
                 int32_t fk, int32_t* fip);
// A new reference point at the position: a figure-database point and an
// entity of kind 111 and of the reference mode's kind.
void EP_MAKE(void* edb, double x, double y, const void* reserved, int32_t* fip,
             uint8_t* name40);
// The crossing point at the position through the point service (CRS_4CALC).
void PUT_XYR_PEID(const void* reserved, double x, double y, double z, const void* reserved2,
                  int32_t* eid, int32_t* fip, uint8_t* name40);
// (kind mod 100) mod 10.
int16_t CHG_FKBN_FM_JKD(int32_t jk);
// No link table: every result 0, empty or false.
void CHK_LNKTBL(const void* reserved, int32_t* value1, int32_t* value2, int32_t* value3,
                int32_t* value4, uint8_t* name40, bool* found);
// Titles: " 点 ", "単線", "路線", ... or four blanks.
void GET_TYTLE_FM_JKIND(int32_t jk, uint8_t* title4);
void GET_TYTLE_FM_FKIND(int32_t fk, uint8_t* title4);

// --------------------------------------------------- windows and EID_LST

// The candidate window over PRM_LST ("ピック図形の選択", five rows at a
// time): the chosen index, or -1 when the user cancelled.
void SELECT_EDATA(void* edb, int32_t* choice);
// Every entity under the position (one per top-level entity) into EID_LST;
// the count.
int16_t SET_EID_LST(void* dbcb, double x, double y, double aperture);
int16_t MAX_REC_EID_LST(void);
void GET_EID_LST(int32_t index, int32_t* eid);
// SET_EID_LST on the library's DBCB and, with several, SEL_USER_EID: the
// entity id, 0 for none or a cancel.
int32_t PIC_XYR_EID(const void* reserved, CCB* ccb, double x, double y, double aperture);
// The candidate window over EID_LST: the chosen id, 0 when cancelled.
void SEL_USER_EID(CCB* ccb, int32_t* eid);
// A key of KEY_FUNC(input, line, column); a pick (6, 951) picks an entity
// there (PIC_XYR_EID with the selection window); nothing found sounds the
// buzzer and answers code 33.
void PIC_EID_RO(CCB* input, CCB* select, int32_t line, int32_t column, int32_t* eid,
                int32_t* code);

}  // extern "C"
