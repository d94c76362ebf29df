// The number and name fields of an entity and their dialogue by the
// number/name sense (number only, name only, number then name, with the
// lookup of an existing entity and the change of its name part); the name
// entry window, the guide text of a figure kind and the display of an
// entity name as number, colon and name part.
//
// The fields take the caller's window, its line and the column of the
// number field (the name field stands 6 columns to its right), the entity
// name shown first (a length-prefixed text of up to 80 characters) and the
// caller's NMREC; x, y and radius receive the point read with the end code
// (CON_RTN2). Every field returns its end code: 0 and 18 accept, 2 back to
// the number field, 4 accept changing the name part of an existing entity,
// 5 accept with an empty name, 7 cancel; the codes of the helper tasks
// (-32701, -32702) run their task.
#pragma once

#include <cstdint>

#include "y4appkit/nmrec.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// -------------------------------------------------- number and name fields

int16_t INP_NO_ONLY(CCB* ccb, int32_t line, int32_t column, NMREC* rec, double* x, double* y,
                    double* radius);
int16_t INP_NM_ONLY(CCB* ccb, int32_t line, int32_t column, NMREC* rec, double* x, double* y,
                    double* radius);
// The dialogue by the record's sense.
int16_t NO_NAME2INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80, NMREC* rec,
                      double* x, double* y, double* radius);
// Mode and sense of the record from its entity kind, then NO_NAME2INPUT.
int16_t NO_NAME_INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80, NMREC* rec,
                      double* x, double* y, double* radius);
// Mode from the entity kind, the caller's sense kept.
int16_t NO_NAME_INPUT_SENC(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80,
                           NMREC* rec, double* x, double* y, double* radius);
// The dialogue of a form: with number-first set (and form button 3 off) in
// sense 2 only the number is read and number-first is cleared.
int16_t FORM_NO_NAME2INPUT(CCB* ccb, bool* number_first, int32_t line, int32_t column,
                           const uint8_t* enm80, NMREC* rec, double* x, double* y,
                           double* radius);
int16_t FORM_NO_NAME_INPUT(CCB* ccb, bool* number_first, int32_t line, int32_t column,
                           const uint8_t* enm80, NMREC* rec, double* x, double* y,
                           double* radius);
// The name part of the entity given by number (sense 2 only).
int16_t NAME_DAKE_INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80,
                        NMREC* rec, double* x, double* y, double* radius);
// As NO_NAME_INPUT with the name field always after the number (sense 2).
int16_t NEW_NO_NAME_INPUT(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm80,
                          NMREC* rec, double* x, double* y, double* radius);

// ------------------------------------------------ name entry and display

// The one-line window "名称入力" asking the record's name part; the record's
// number and other fields stay.
void NAME_INPUT(NMREC* rec);
// " 点 [     :          ]" and the like by figure kind (80-byte buffer,
// length byte first); kinds 35 and 51 leave the text as it was.
void GET_ENAM_GUIDE(int32_t fk, uint8_t* guide80);
void CDSP_ENAM_GUIDE(CCB* ccb, int32_t line, int32_t column, int32_t fk);
// "    7:P1        ": the number field, ":" and the name part in the name
// field's width (REP_NO_NM_LIMIT).
void UDSP_EDB_NAME(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm40);
void DSP_EDB_NAME(CCB* ccb, int32_t unused, int32_t line, int32_t column, int32_t sense,
                  const uint8_t* enm40);
void JCD_EDB_NAME(CCB* ccb, int32_t value, int32_t line, int32_t column, int32_t jk,
                  const uint8_t* enm40);
// The name (80-byte buffer, length byte first) shown as JCD_EDB_NAME shows
// it for the entity kind of figure kind `fk`; a, b and c go to the display
// as its value, line and column.
void CDSP_ENAM_MSG(CCB* ccb, int32_t a, int32_t b, int32_t c, int32_t fk, const uint8_t* name80);

}  // extern "C"
