// Drawing-base mode queries, the walk through the user's selection (buffer
// 2 of the operation-record server) and the start of the selection program
// OPTPICK. Mode items and the selection buffer come through Y4CMNACS.
#pragma once

#include <cstdint>

extern "C" {

// Mode item 16 (the point-number/name input sense), its low 16 bits.
int16_t SENSE_NO_NM(void);
// Always 0.
int16_t GET_CUR_DRAFT_KIND(void);
// Whether the button's mode item is not 0: button 1 is item 11, 2 item 12,
// 3 item 17, 4 item 15; false for any other button (no item read).
bool BUTTON_ON(int32_t button);

// Starts a walk of selection buffer 2 for figure kind `fk` (0: any; 38: the
// kind-207 entity named like a selected face).
void STT_SLEBUF(int32_t fk);
// The next entity of the walk that matches, 0 when none is left.
void GET_SLEBUF(int32_t* eid);
// Does nothing.
void END_SLEBUF(void);

// Starts "A:OPTPICK.EXE" with its 128-byte start message (a at 0, b at 1,
// c at 3, zeros after) and leaves it; nothing is answered.
void SELECT_EXEC(uint8_t a, int16_t b, int16_t c);

}  // extern "C"
