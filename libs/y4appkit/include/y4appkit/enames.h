// Entity names: the ENAME form (a blank, the entity number right-aligned in
// 5 characters, "#", then a name part of up to 16 characters), its
// conversions, the numbering of name parts, the number/name input limits,
// the number/name sense of an entity kind with the application mode table,
// and names for new entities.
//
// Entity names are length-prefixed texts of up to 40 characters (41-byte
// buffers), name parts of up to 16 (17-byte buffers), digit texts and mode
// names of up to 80 (81 bytes). Arguments by value are copied on entry and
// cut to their field at a whole character.
//
// Senses: 0 by name, 1 by number only, 2 by number and name, 3 by name
// only; 9 in the mode table only (not set: the drawing's sense applies).
#pragma once

#include <cstdint>

extern "C" {

// ------------------------------------------------------------ ENAME form

void MAKE_ENM_FM_NUMNAM(int32_t unused, int32_t number, const uint8_t* part, uint8_t* enm);
void DEF_ENM_FM_NUMNAM(int32_t number, const uint8_t* part, uint8_t* enm);
bool CHK_ENM_RULE(const uint8_t* enm);
// The number of a name that follows the form, else 0.
void GET_NO_FM_ENAME(const uint8_t* enm, int32_t* number);
// The name part of a name that follows the form (trailing blanks removed,
// leading ones kept), else empty.
void GET_NM_FM_ENAME(const uint8_t* enm, uint8_t* part);
// Digits of a text read by their place; other characters count a place.
void MOJI_DEC(const uint8_t* text80, int32_t* value);

// ------------------------------------------------------ name-part numbering

// The trailing number of a name part: position (from 1; 0 none), digits.
void FUGO_SET(const uint8_t* part, int32_t* value, int32_t* position, int32_t* length);
bool CHK_RNZK(const uint8_t* part_a, const uint8_t* part_b);
bool CHK_INC_NAME(const uint8_t* part);
void NXT_NAME(uint8_t* part);
void DOW_NAME(uint8_t* part);
bool CNT_NAME(uint8_t* part, const uint8_t* target);
bool CNT_NO(int32_t* number, int32_t target);

// ---------------------------------------------------------- input limits

// Digits of the number field, visible width of the name field.
void DEF_NO_NM_LIMIT(int32_t number_digits, int32_t name_width);
void REP_NO_NM_LIMIT(int32_t* number_digits, int32_t* name_width);

// ------------------------------------------------- senses and mode table

// Application mode of an entity kind (0: none) and its number/name sense.
void SET_NONM_JSENSE(int32_t jk, int32_t* mode, int32_t* sense);
int16_t SENSE_NO_NM_DEF(int32_t jk);
// Default number and name part (17 bytes, padded to 16) of a mode.
void GET_NUMNAM(int32_t mode, int32_t* number, uint8_t* name16);
void PUT_NUMNAM(int32_t mode, int32_t number, const uint8_t* name16);
void GET_NAMSNC(int32_t mode, int32_t* sense);
void PUT_NAMSNC(int32_t mode, int32_t sense);
// The mode record as stored: default number, sense code (sense + 1, 0 not
// set), default name (81 bytes).
void RCL_AP_MODE_TBL(int32_t mode, int32_t* number, int32_t* sense_code, uint8_t* name80);
void DEF_AP_MODE_TBL(int32_t mode, int32_t number, int32_t sense_code, const uint8_t* name80);
void POP_DEF_NO(void* edb, int32_t mode, int32_t fk, int32_t* number);
void POP_DEF_NM(void* edb, int32_t mode, int32_t fk, uint8_t* name80);

// ------------------------------------------------------ names of new entities

void GET_NEW_JOBNM(int32_t jk, int32_t fk, uint8_t* enm);
void GET_NEW_ENTNM(int32_t fk, uint8_t* enm);
void SET_NEW_JOBNM(int32_t jk, int32_t unused, const uint8_t* enm);
// The small entity kind code of a figure kind; -1 (with a message) for a
// figure kind that has none.
int16_t CVT_JKD_FM_FKD(int32_t fk);

}  // extern "C"
