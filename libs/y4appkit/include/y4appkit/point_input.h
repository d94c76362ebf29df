// Points, entity names, distances and angles asked at a console position:
// the interactive routines (UIF_, one per kind of answer, the key code as
// their result), the thin JCI_ wrappers in the prompt colour, and the keyed
// routines (KEY_, the key code in their last argument) with the range
// dialogs of consecutive points.
//
// Key codes besides those of the console (y4appkit/console_input.h):
//    0      a number or name was given, or the answer came from the
//           message board, the table-maintenance program or a stored value
//    18     a number or name given with the range key
//    6, 951 a figure was picked; 6 also: a new point was made there
//    -10001 the table-maintenance program was asked for the name
//    33     the point service refused the answer, or a reference point
//           would have to be made while reference points are not made
//    99     a range dialog was left
//    9999   nothing was chosen from the pick candidates
//    -6001  a crossing point should have been made and none resulted
//    -20000 UIF_NEW_FORM: nothing was chosen from the pick candidates
//
// EDB is the caller's 1536-byte entity-database block. Entity names are
// length-prefixed texts of up to 40 characters (41-byte buffers); a
// figure pointer is the figure-database number of the point (0: none).
#pragma once
#include <cstdint>

#include "y4appkit/nmrec.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------------------ interactive (UIF_)
// Angle kind 0 rotation, 1 absolute, 2 direction; radians.
int16_t UIF_EDMS(CCB* ccb, int32_t unused, int32_t decimals, int32_t width, int32_t kind,
                 int32_t line, int32_t column, double* angle);
// A distance typed, handed over, or the length of a straight line picked.
int16_t UIF_EREAL(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line,
                  int32_t column, double* value);
// The same through the second real field (UIF_REAL2).
int16_t UIF_EREAL2(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line,
                   int32_t column, double* value);
// A reference point (kind: the reference mode), made at a pick while
// reference points are made, checked by the point service.
int16_t UIF_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                     uint8_t* enm);
// The same, or a range of them with the range key (second name: its end,
// else a copy of the name).
int16_t UIF_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* sense,
                     uint8_t* enm, uint8_t* enm2);
// A point, or the two end points of a picked line (the end nearer the pick
// first); for a point the second answer is the first.
int16_t UIF_REF_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                    uint8_t* enm, int32_t* fip2, uint8_t* enm2);
int16_t UIF_EXT_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                    uint8_t* enm, int32_t* fip2, uint8_t* enm2);
// A traverse point (kind 101) picked or typed, then checked by the traverse
// point entry (TRV_EPNM) at the instrument `first` with back-sight `second`:
// accepted 0 and the name shown, refused 33 (a pick that finds no point of
// the kind too). `vertical` goes to the entry as its vertical-angle kind,
// the record's sense as its naming mode.
int16_t UIF_REF_STRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                     const uint8_t* second, const uint8_t* first, uint8_t* enm);
// The same for a run of sighted points: `shift` (the entry's shift flag)
// too, the sense returned, the range key opens "連続野帳入力"; `enm2` gets
// the last point of the run (the name itself for one point).
int16_t UIF_REF_RTRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                     const uint8_t* second, const uint8_t* first, uint8_t shift, int32_t* sense,
                     uint8_t* enm, uint8_t* enm2);
// A point picked, made at an empty place (key 6), or typed and registered.
int16_t UIF_NEW_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm);
// An existing point picked, or typed and registered.
int16_t UIF_EXT_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm);
int16_t UIF_EXT_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk,
                     int32_t* sense, uint8_t* enm, uint8_t* enm2);
// UIF_EXT_SPNT through the form's number/name input; the form-input flag
// is set from the key (18) before a typed answer, cleared by
// UIF_EXT_FORM_SET.
int16_t UIF_EXT_FORM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm);
void UIF_EXT_FORM_SET(void);
// The form input that makes points (pointer shapes 3, 2, 1 offered): with
// shape 1 a pick makes a point (6); with 2 it finds a point or a crossing,
// or makes one (6); with 3 it finds one, or goes to the pick operation and
// asks again. Candidates left unchosen: -20000.
int16_t UIF_NEW_FORM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm);
// A name given by number only (asked when the name part is empty).
int16_t UIF_NAM_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm);
// An entity, or the name of a new one (not registered, nothing shown).
int16_t UIF_EXT_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                    int32_t* fip, uint8_t* enm);
// A known name; an entity of the kind is registered for it when there is
// none (with the caller's figure pointer).
int16_t UIF_NEW_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                    int32_t* fip, uint8_t* enm);
int16_t NEW_MAK_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                    int32_t* fip, uint8_t* enm);
// `sense` goes into the record as the sense of its number/name input.
int16_t UIF_NEW_ENM_SENC(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk,
                         int32_t fk, int32_t* fip, uint8_t* enm, int32_t sense);
// An existing entity only, with the caller's pointer cursor.
int16_t UIF_OLD_ENM(CCB* ccb, void* edb, uint8_t cursor, int32_t line, int32_t column, int32_t jk,
                    int32_t fk, int32_t* fip, uint8_t* enm);
// Two names of the sense checked by the point service; each becomes the
// name of its figure pointer.
void PWR_REF_RPNT(void* edb, int32_t sense, uint8_t* enm1, uint8_t* enm2, int32_t* fip1,
                  int32_t* fip2, int32_t* fk1, int32_t* fk2);

// ------------------------------------------------------------ wrappers
void JCI_EXT_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                  uint8_t* enm, int32_t* key);
void JCI_OLD_ENM(CCB* ccb, void* edb, uint8_t cursor, int32_t line, int32_t column, int32_t jk,
                 int32_t fk, int32_t* fip, uint8_t* enm, int32_t* key);
void JCI_NEW_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                 int32_t* fip, uint8_t* enm, int32_t* key);
void JCI_EXT_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                 int32_t* fip, uint8_t* enm, int32_t* key);
void JCI_EXT_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* sense,
                  uint8_t* enm, uint8_t* enm2, int32_t* key);
void JCI_REF_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                 int32_t* fip, uint8_t* enm, int32_t* key);
// UIF_NEW_ENM until the entity suits the operation kind (its operation
// record of kind 0 or 1 with that kind); `eid` the entity, -1 without a
// figure pointer.
void JCI_EIDNM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
               int32_t operation, int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key);

// ------------------------------------------------------------ guides
// The frame of a list of `rows` rows, `width` columns (nothing for an odd
// width).
void CDSP_LST_GUIDE(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t rows);
// The guide of a survey-coordinate input: 0 line, 1 coordinate pair,
// 2 point.
void CDSP_SVY_XY_GUIDE(CCB* ccb, int32_t line, int32_t column, uint8_t kind);

// ------------------------------------------------------------ keyed (KEY_)
void KEY_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t unused,
                  int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key);
void KEY_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t unused,
                  int32_t* sense, uint8_t* enm, uint8_t* enm2, int32_t* key);
void KEY_REF_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip, uint8_t* enm,
                 int32_t* fip2, uint8_t* enm2, int32_t* key);
void KEY_EXT_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip, uint8_t* enm,
                 int32_t* fip2, uint8_t* enm2, int32_t* key);
// The traverse names are handed on as copies cut to 40 characters.
void KEY_REF_STRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                  const uint8_t* second, const uint8_t* first, uint8_t* enm, int32_t* key);
void KEY_REF_RTRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                  const uint8_t* second, const uint8_t* first, uint8_t shift, int32_t* sense,
                  uint8_t* enm, uint8_t* enm2, int32_t* key);
// An existing point; `eid` its entity (-1 none).
void KEY_EXT_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t unused,
                  bool point_cursor, int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key);
void KEY_ESNM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
              int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key);
void KEY_EXT_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t unused,
                  int32_t* sense, uint8_t* enm, uint8_t* enm2, int32_t* key);
// `state` 3 when an entity was found, else 0.
void KEY_EIDNM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t fk, int32_t operation,
               int32_t* eid, int32_t* fip, uint8_t* enm, uint8_t* state, int32_t* key);
void KEY_EREAL(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line, int32_t column,
               int32_t* eid, double* value, int32_t* key);
void KEY_EREAL2(CCB* ccb, void* edb, int32_t decimals, int32_t width, int32_t line,
                int32_t column, int32_t* eid, double* value, int32_t* key);
void KEY_EDMS(CCB* ccb, int32_t unused, int32_t decimals, int32_t width, int32_t kind,
              int32_t line, int32_t column, int32_t* eid, double* angle, int32_t* key);
// A figure picked; with a wanted figure kind (in `fk`) only one of that
// kind, else 33 after the buzzer.
void KEY_EID_PIC(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fk, int32_t* eid,
                 int32_t* fip, int32_t* key);
// Picks until one finds a figure of the kind (or another key comes).
void KEY_FIP_PIC(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t fk, int32_t* fip,
                 int32_t* key);

// ------------------------------------------------------------ range dialogs
// "連続座標入力": the start and end of a range of reference points,
// checked by the point service (33 refused, 99 left).
void GET_REF_EPNM(void* edb, int32_t unused, NMREC* rec, uint8_t* start, uint8_t* end,
                  int32_t* key);
// "連続入力": a range of registered names.
void GET_EXT_EPNM(void* edb, NMREC* rec, uint8_t* start, uint8_t* end, int32_t* key);
// "連続野帳入力": a run of traverse points, each name built from its line;
// the run goes to the traverse check (as UIF_REF_RTRV's); refused, it is
// 0 still when the start point exists as a traverse point, else 33.
void GET_REF_ETNM(void* edb, int32_t vertical, const uint8_t* second, const uint8_t* first,
                  uint8_t shift, NMREC* rec, uint8_t* start, uint8_t* end, int32_t* key);

}  // extern "C"
