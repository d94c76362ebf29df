// Entity input of the library: the names of figure and entity kinds, the
// pick-kind list, the lookups of an entity by number, name and range, and
// EDB_PIC_NAM, the field in which the user gives an entity by number, name,
// range or pick.
//
// EDB is the caller's 1536-byte entity-database block (blocks.h). Entity
// names are length-prefixed texts of up to 40 characters (41-byte buffers);
// name parts of up to 16 (17 bytes); kind names are returned in 81-byte
// buffers. An entity name is a blank, the number right-aligned in 5, "#",
// the name part; the display form shows ":" in place of "#".
#pragma once

#include <cstdint>

#include "y4appkit/entities.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------------ kinds and the pick-kind list

// The services of this header as one group: started by the library's
// entity-editing start (CUT_EDB_STT) and ended by its end (CUT_EDB_END).
void EDB_SRV0_INIT(void* edb);
void EDB_SRV0_FINI(void* edb);
// Entity-editing start and end on the library's kept blocks; the start
// also sets the number and name input limits to 5 and 10.
void CUT_EDB_STT();
void CUT_EDB_END();

// Figure-kind names: the "F_KND" lines of KINDNAME.INF in the file
// service's environment folder, read at the first name asked after
// EDB_KNDNAM_INIT and kept until EDB_KNDNAM_FINI. Kinds 1 to 126.
void EDB_KNDNAM_INIT(void* edb);
void EDB_KNDNAM_FINI(void* edb);
void EDB_KNDNAM_FREP(void* edb, int32_t fk, uint8_t* name80);
// The entity-database server's name of an entity kind (empty for 0 and
// below, without a request).
void EDB_KNDNAM_EREP(void* edb, int32_t jk, uint8_t* name80);

// Pick-kind list: up to 20 pairs (entity kind, figure kind) in which a
// name not found in the caller's own kind is looked for next.
void EDB_NEXT_KIND_INIT(void* edb);
void EDB_NEXT_KIND_FINI(void* edb);
void EDB_SET_NEXT_KIND(void* edb, int16_t jk, uint8_t fk);  // ignored when 20 are held
void EDB_NEXT_KIND_CLEAR(void* edb);
void EDB_NEXT_KIND_REP_STT(void* edb);
// The next pair (sign-extended) and true; false at the end, outputs kept.
bool EDB_NEXT_KIND_REP(void* edb, int32_t* jk, int32_t* fk);

// The number and name part kept for an application mode: GET_NUMNAM
// (y4appkit/enames.h).

// ---------------------------------------------------------------- lookups

// Number part of a name ("#", or ":" when there is no "#"), 0 when there
// is no separator; the block is not used.
void EDB_ENM_NUM(void* edb, const uint8_t* enm, int32_t* number);
void EDB_ENM_NAM(void* edb, const uint8_t* enm, uint8_t* name16);
// The entity name that carries the number / name part in the figure kind;
// empty when none.
void EDB_NUM_SRC0(void* edb, int32_t number, int32_t fk, uint8_t* enm);
void EDB_NAM_SRC0(void* edb, const uint8_t* name16, int32_t fk, uint8_t* enm);
// By number when it is not 0, then by name part when that found nothing.
void EDB_ENM_GET(void* edb, int32_t fk, int32_t number, const uint8_t* name16, uint8_t* enm);
// The level-0 id of the name (JK 0) or the id of its child of kind JK; 0
// when not found.
void EDB_ENM_EID_GET(void* edb, int32_t jk, int32_t fk, const uint8_t* enm, int32_t* jid);
void EDB_EID_ENM_GET(void* edb, int32_t eid, uint8_t* enm);
// The id of the child of kind JK of the id's level-0 entity, or 0.
void EDB_CHK_LVL1(void* edb, int32_t jk, int32_t* id);
// Reads through the library's kept block: JK, FK and the fourth value of
// EDB_READ; failed 1 when the read fails.
void EDB_READ2(void* edb, int32_t eid, int32_t* value, int32_t* jk, int32_t* fk,
               int32_t* failed);
uint8_t GET_FINF_KIND(void* edb, int32_t jk);
uint8_t EDB_GET_EKD_LVL0(void* edb, int32_t jk);

// Ranges: one per process. Numbers when both are non-zero, else names
// (a common head and trailing digits, "P1" to "P20"). EDB_FROM_EID gives
// the next entity id of the range, 0 when it is exhausted.
void EDB_FROM_NONM(void* edb, int32_t jk, int32_t fk, int32_t first, int32_t last,
                   const uint8_t* first_name40, const uint8_t* last_name40);
void EDB_FROM_NUM(void* edb, int32_t jk, int32_t fk, int32_t first, int32_t last);
void EDB_FROM_NAM(void* edb, int32_t jk, int32_t fk, const uint8_t* first16,
                  const uint8_t* last16);
int32_t EDB_FROM_EID(void* edb);
void EDB_FROM_NEXT(void* edb, int32_t* eid);

// ------------------------------------------------------------ EDB_PIC_NAM

// The user gives an entity by number, name, range or pick in the field at
// (line, column). `enm` holds the name shown first and receives the name
// chosen when an entity was found (`jid` above 0). `key` ends as the key
// that ended the input: 0 Enter, 18 a range, 6 or 951 a pick, 9999 a
// number refused, any other end key as typed. JK decides the kind of a new
// entity registered for a typed number or name (and its child); FK the
// figure kind searched. Input modes: 0 the name only, 1 the number only,
// 2 and 3 the number then the name.
void EDB_PIC_NAM(CCB* ccb, void* dbcb, void* edb, int32_t line, int32_t column, int16_t jk,
                 uint8_t fk, int32_t mode, int32_t* jid, uint8_t* enm, int32_t* key);
void NO_NAME_SENC_SET(int16_t mode);
int16_t GET_NONM_SENCE();

// The parts of EDB_PIC_NAM. `pick` is the point read with the input: x, y
// and the pick radius.
void INP_NONAME(CCB* ccb, void* edb, int32_t line, int32_t column, int16_t jk, uint8_t fk,
                double* pick, int32_t* number, uint8_t* name16, uint8_t* enm, int32_t* key);
void GET_EDB_NUM(CCB* ccb, void* edb, int32_t line, int32_t column, int16_t jk, uint8_t fk,
                 double* pick, int32_t* number, uint8_t* enm, int32_t* key);
void GET_EDB_NAM(CCB* ccb, void* edb, int32_t line, int32_t column, int16_t jk, uint8_t fk,
                 double* pick, uint8_t* name16, uint8_t* enm, int32_t* key);
void GET_ENUM(CCB* ccb, int32_t line, int32_t column, int32_t* number, double* pick, int32_t* key);
void GET_ENAM(CCB* ccb, int32_t line, int32_t column, int32_t length, uint8_t* text40,
              double* pick, int32_t* key);
// The name in its display form: without its first character, "#" as ":",
// 17 columns; the empty name as "     :          ".
void DISP_ENTNAM(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm);
// The range window: true when both numbers or both names are given.
bool FROMTO_EXIST(void* edb, int16_t jk, uint8_t fk, const uint8_t* enm, int32_t* first,
                  uint8_t* first16, int32_t* last, uint8_t* last16);
// Only in the field-book editor's build of the entity field: the range
// window on a point number and name part of figure kind `fk`. `first` comes
// in as the number (0 for none) and `last` as 0; true when the user gave a
// range, the two numbers then in `first` and `last`.
bool NONM_GET(void* edb, uint8_t fk, int32_t* first, const uint8_t* name16, int32_t* last);
// True when the names, less trailing blanks and digits, are equal.
bool NAM_RENZOK_CHK(const uint8_t* first16, const uint8_t* last16);
// The last chance of EDB_PIC_NAM: the pick-kind list (after Enter or a
// pick) or the next entity of the range (after the range key).
void EDB_NEXT_EID(void* edb, int32_t* jid);

// A pick in the drawing and the choice among the entities hit (at most 20,
// a list window when there are several).
void EDB_PIC_SELECT(void* dbcb, void* edb, int32_t jk, int32_t fk, double x, double y,
                    double radius, int32_t* jid, uint8_t* enm);
bool PIC_EID(void* dbcb, int32_t* handle, int32_t* eid);
// Fills the entry when the entity suits the kinds asked (or a pair of the
// pick-kind list); false when it does not.
bool EDB_INF_GET(void* edb, int32_t jk, int32_t fk, int32_t id, ENTITY_INF* entry);
void ENTITY_INF_CLR(ENTITY_INF* entry);
// The selection list over the candidates of the pick; false when cancelled.
bool ENTITY_SEL(void* dbcb, void* edb, int32_t count, int32_t* selected);

// ------------------------------------------------------ element-kind choice

// The level-0 element kinds a program offers (1 survey point, 2 single
// line, 3 route, 4 lot, 5 network, 6 triangle, 7 three-side, 8 contour),
// registered in order between EDB_EKD_SEL_INIT and EDB_EKD_SEL_FINI.
void EDB_EKD_SEL_INIT(void* edb);
void EDB_SEL_EKD_SET(void* edb, int32_t kind);
void EDB_EKD_SEL_FINI(void* edb);
// The name of a level-0 kind, 8 bytes blank padded (blanks for others).
void GET_EKD_LEVEL0_NAME(int32_t kind, char* name8);
// The choice window over the registered kinds: a line chosen gives its
// kind and name (length byte and 8 bytes) and true; cancel (7) false.
bool EDB_EKD_SEL(void* edb, int32_t* kind, uint8_t* name9);

}  // extern "C"
