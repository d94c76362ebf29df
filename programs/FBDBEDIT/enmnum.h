// Entity names, point numbers and element ids of the editor: the field-book
// tables store point numbers, the sheet shows entity names and the element
// database knows points by id. Names are 41-byte length-prefixed buffers
// (up to 40 characters: a blank, the number right-aligned in 5, "#", the
// name part).
#pragma once

#include <cstdint>

#include "y4edbdll/records.h"

namespace fbdbedit {

// The entity name of an element id in the program's entity database;
// empty when the id cannot be positioned.
void EID_TO_ENM(int32_t id, uint8_t* name41);
// The entity name of a point number (empty for 0); a number without an
// entity gives the number right-aligned in 6 characters followed by "#".
void EDB_SRCN_NUM_SUB(uint8_t* edb, int32_t flag, int32_t number, uint8_t* name41);
// The point number of an entity name: 0 when it has no "#" or begins with
// it, else the integer value of the characters before "#".
void GET_ENM_NUM(const uint8_t* name41, int32_t* number);
// The same as a value.
int32_t number_of(const uint8_t* name41);
// The entity name of a point number in the program's entity database
// (EDB_SRCN_NUM_SUB with flag 1), the buffer cleared first.
void name_of_number(int32_t number, uint8_t* name41);

// The element id of a point's entity name ("#" at character 7: a blank,
// five characters of number, "#"), 0 for any other name. FIND_ENM_EID only
// looks it up (0 when the database does not know it); GET_ENM_TO_EID
// writes a new point entity (kind 101) for a name it does not know and adds
// it to the group of kind 101.
int32_t FIND_ENM_EID(const uint8_t* name41);
int32_t GET_ENM_TO_EID(const uint8_t* name41);

// A new entity record of `kind` with the name: face 0, figure kind 1, no
// figure, no operation, the flag byte as given.
EREC new_entity_record(int16_t kind, uint8_t flag, const uint8_t* name41);

}  // namespace fbdbedit
