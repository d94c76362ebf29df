// Y4NONMEX, the name replacement in sheet data files: a recording
// stand-in. `INMREPLACE` appends one line to the session's log
// `run/y4nonmex.log` and answers 0 (done); the file is not changed:
//
//   INMREPLACE <data file as given, in UTF-8>
//
// The data file is a length-prefixed suite path (at most 80 bytes); the
// block is the caller's 1536-byte entity-database block, read only.
//
// `SHT_DISP_REP_NAM_MAKE` gives the display text of an entity name for a
// sheet field of `width` characters (1 to 40; a length-prefixed text of that
// capacity): the name text of the name maker (y4nam_ma `GET_ENAME_MAKE`:
// the name part, else the point number) without trailing blanks. The kind
// (101 points, 105 routes) does not change the form.
//
// `SHT_DISP_REP` gives the display text of an entity name on sheets (kinds
// 101, 201 points, 204 parcels, ...) as `SHT_DISP_REP_NAM_MAKE` of width 40
// does; `SHT_DISP_ENAM` gives the entity name as a whole: the point number
// without blanks, ":" and the name part without trailing blanks (a name
// without "#" as it stands, trailing blanks removed). Both write a length-
// prefixed text of up to 40 bytes (a 41-byte buffer); the kind does not
// change the form.
#pragma once

#include <cstdint>

extern "C" {

int32_t INMREPLACE(const uint8_t* file80, const uint8_t* edb);
void SHT_DISP_REP_NAM_MAKE(int32_t kind, const uint8_t* entity_name, int32_t width,
                           uint8_t* text);
void SHT_DISP_REP(int32_t kind, const uint8_t* entity_name, uint8_t* text);
void SHT_DISP_ENAM(int32_t kind, const uint8_t* entity_name, uint8_t* text);

}  // extern "C"

namespace y4nonmex {
inline constexpr const char* kLogName = "y4nonmex.log";
}  // namespace y4nonmex
