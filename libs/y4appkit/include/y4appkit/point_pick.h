// Point and line picking: candidates of every element kind at a position,
// one element of any kind picked there, and the input of a point or of the
// two ends of a straight line by number, name or pick (the reference
// variant makes a typed point that does not exist yet).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// The pick list (y4appkit/pick_lists.h) started afresh and filled with the
// candidates of figure kinds 5, 10, 26, 29, 31, 35, 37, 38 and 41 within the
// aperture; `count` the candidates listed, `found` whether any pass found
// something.
void SET_ALL_LST(void* dbcb, double x, double y, double aperture, uint8_t two_lines,
                 int32_t* count, bool* found);
// One element of any kind at the position (the user chooses among several):
// its figure kind, figure-database number, entity id and name (40).
void SEK_XYR_EID_ALL(void* edb, double x, double y, double aperture, int32_t* kind,
                     int32_t* fip, int32_t* eid, uint8_t* name40, bool* found);

// A point or a straight line by number, name or pick at (line, column):
// `kind` 1 for a point (both ends that point), 5 for a line (the end nearer
// the pick first) or the figure kind of another element picked, `figure`
// its figure-database number; the ending key (0 when something was given).
int16_t UIF_EXT_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                     int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                     uint8_t* name2);
void KEY_EXT_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                  int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                  uint8_t* name2, int32_t* key);
// The same under the library's reference-point kind; a typed name that is
// not a point yet is made one through the point service (key 33 when the
// service refuses it).
int16_t UIF_REF_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                     int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                     uint8_t* name2);
void KEY_REF_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                  int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                  uint8_t* name2, int32_t* key);

}  // extern "C"
