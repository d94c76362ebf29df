// Y4NAM_MA, the name maker of the computation lists: the printed form of a
// point or route name. Our stand-in prints the name part of an entity name
// (the text after "#", trailing blanks removed); a name of another form is
// printed as it is. Texts are length-prefixed code page 932 (up to 40
// bytes in, the printed form up to 40 bytes out).
#pragma once

#include <cstdint>

extern "C" {

void STT_NAM_MAKE(void);
// The printed form of a point given by number and name part.
void GET_NAM_MAKE(int32_t number, const uint8_t* name_part, uint8_t* printed);
// The printed form of an entity name.
void GET_ENM_MAKE(const uint8_t* entity_name, uint8_t* printed);
// The name text of an entity name for a column of `width` characters (1 to
// 40): the name part, or the point number when the name part is empty,
// blank padded to the width and cut there at a whole character.
void GET_ENAME_MAKE(const uint8_t* entity_name, int32_t width, uint8_t* text);
// A map-sheet name brought to its display form in place: blanks around it
// removed, at most 14 bytes (cut at a whole character).
void GET_CHG_ZKAKU(uint8_t* text);

}  // extern "C"
