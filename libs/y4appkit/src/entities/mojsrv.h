// Internal text and entity-name routines of the library (modules MOJSRV and
// EDBSRV): fixed-width columns, number texts, and conversions between a
// point number and its entity name. They are not exported: other libraries
// export routines of the same names with rules of their own, and each
// library binds its own.
//
// Texts are length-prefixed (a length byte, then up to 255 bytes); the
// text routines work on 80 bytes, the name routines on 40. Double-byte
// characters are whole units; lead bytes are those of LeadSet::Wide
// (0x80-0xA0, 0xDE-0xFF).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace appkit::mojsrv {

bool ST_ZENKAKU(uint8_t c);
// s becomes exactly n bytes (n at most 80): cut at a whole character (a
// character that would straddle n becomes a blank), blank padded.
void STR_CUT(int32_t n, uint8_t* s);
void STR_FOM(int32_t n, uint8_t* s);
// An entity name in its 16-character list form: "#" shown as ":", without
// the leading blank.
void ENM_FORMAT(uint8_t* s);
// The digits of the text, the sign flipped at each "-".
int32_t STRINT(const uint8_t* s);
void INTSTR(int32_t v, int32_t w, uint8_t* s);
// Fixed-point text of exactly w + d characters.
void RELSTR(double x, int32_t w, int32_t d, uint8_t* s);
// A packed D.MMSS angle as degrees, 0xB0, minutes, 0xB0, seconds in 10.
void ANG_FORMAT(double a, uint8_t* s);

}  // namespace appkit::mojsrv

namespace appkit::edbsrv {

// The name of point number n on the library's entity block: empty for 0,
// the registered name, else the number in 6 characters and "#".
void NUM_TO_ENM(int32_t n, uint8_t* s);
int32_t ENM_TO_NUM(const uint8_t* s);
void CUT_NAME(uint8_t* s);
// Writes the entity of that name and figure kind back under this name.
void REN_ENAME(const uint8_t* s, int32_t fk);
// A new point name typed (UIF_NEW_ENM on the library's entity block).
void GET_ENM(CCB* ccb, int32_t line, int32_t column, uint8_t* s, int32_t* result);
// A point by number, name or pick (EDB_PIC_NAM on the library's blocks).
void GET_ENM2(CCB* ccb, int32_t line, int32_t column, int32_t mode, uint8_t* s, int32_t* result);

}  // namespace appkit::edbsrv
