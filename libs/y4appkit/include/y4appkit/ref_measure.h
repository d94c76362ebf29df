// Reference points: the field-book screens that complete the observations
// of a run of points before a calculation ("野帳データ"), and the inputs of
// a reference point (entity kind 111) whose new points get their
// coordinates in the library's own window "座標入力".
//
// Names are entity names, length-prefixed texts of up to 40 characters
// (41-byte buffers). The observation tables must be open (STT_KIJUN_RDB,
// y4appkit/ref_points.h) while the screens run.
//
// Screen keys: 0 confirm the field, 1 previous field, 3 next field, 5 skip
// (instrument or target height cleared, or the backward slope distance
// left), 7 and 8 cancel; clicks on the fields answer -601 to -605 (the
// traverse screen) or -601 to -604 and -611 to -614 (the reciprocal screen).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------------- field-book screens

// Walks a traverse from the instrument and back-sight over the sighted
// points up to `last`, asking instrument height, target height,
// horizontal angle, vertical angle and plane distance for each point whose
// angle and distance are not both stored. `completed` false when the user
// cancelled (points stored before stay stored). Nothing is asked while
// on-screen button 3 is on.
void KIJUN_NIN_SOKKYO(const uint8_t* instrument, const uint8_t* backsight,
                      const uint8_t* first_sighted, const uint8_t* last_sighted,
                      bool* completed);
// Walks the pairs from `from` over `first_to` up to `last_to`, asking the
// reciprocal observations (vertical angle, slope distance, instrument and
// target height, each way) of every pair not stored both ways.
void KIJUN_KOU_SOKKYO(const uint8_t* from, const uint8_t* first_to, const uint8_t* last_to,
                      bool* completed);

// The layout of the traverse screen: sizes the window (5 lines of 40) and
// sets and wakes its five field boxes (group id into `hit_id`).
void DSP_KIJUN_NIN_SOKKYO_GUIDE(int16_t* hit_id, CCB* ccb);
// The same layout drawn again (no size, no boxes).
void DSP_KIJUN_NIN_SOKKYO_DSP(CCB* ccb);
// The layout of the reciprocal screen; when `first`, also sizes the window
// (5 lines of 48) and sets and wakes its eight field boxes.
void DSP_KOUTEI_SOKKYO_GUIDE(int16_t* hit_id, bool first, CCB* ccb);
// Appends a line (up to 80 characters) and CR LF to a screen buffer at
// `position` (from 1) and advances it; the buffer is a 256-byte
// length-prefixed text (SET_CON_ADDR, y4appkit/console.h).
void PUT_CON_BUFF22(uint8_t* buffer, const uint8_t* text, int32_t* position);

// ------------------------------------------------ reference-point inputs
//
// The inputs of y4appkit/point_input.h (UIF_REF_SPNT, UIF_REF_RPNT and
// their keyed forms) for points of entity kind 111, which they make the
// library's reference kind; a pick that finds a place always gets its
// point, and typed new points are registered through "座標入力" (33: none
// registered, asked again; -6001: a pick gave no point).

int16_t KIJ_UIF_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                         uint8_t* enm);
int16_t KIJ_UIF_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* sense,
                         uint8_t* enm, uint8_t* enm2);
void KIJ_KEY_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t unused,
                      int32_t* eid, int32_t* fip, uint8_t* enm, int32_t* key);
void KIJ_KEY_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t unused,
                      int32_t* sense, uint8_t* enm, uint8_t* enm2, int32_t* key);

}  // extern "C"
