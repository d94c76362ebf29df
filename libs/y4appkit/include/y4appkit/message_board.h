// The message board: values that task programs pass to each other through
// fixed slots of the base system's shared system memory.
//
// Slots (offset, size): angle 0xFC00 (9), length 0xFC10 (9), figure number
// 0xFCD0 (5), application message area 0xFCE0 (257). Each begins with a
// flag byte, bit 0 set while a value waits. A take reads the slot and
// clears its flag in one locked step of the base system, so a value posted
// meanwhile by another process is never lost; a post overwrites what waits.
//
// The 256-byte application message, by kind (byte 0): 0 empty, 1 one point
// name (ENAME at 1..41), 2 three point names (1..41, 42..82, 83..123),
// 3 cut-in answer (byte 1: 1 allowed, 0 not). Byte 255 is the cut-in mark,
// "I" allowed or "X" not.
#pragma once

#include <cstdint>

extern "C" {

// ------------------------------------------------------------------- slots

// Takes the posted figure number / angle / length / message. `flag` gets
// the slot's whole flag byte; only when its bit 0 is set is the value
// written (and the slot's flag cleared).
void GETM_EID(int32_t* id, uint8_t* flag);
void GETM_ANG(double* angle, uint8_t* flag);
void GET_MESSAGE_LENGTH(double* length, uint8_t* flag);
void GETM_AP(uint8_t* area, uint8_t* flag);
// Posts the 256-byte application message (flag 1), replacing one waiting.
void MSG_AP(const uint8_t* area);

// ------------------------------------------------------------------ board

void PUT_MESSAGE_APAREA(const uint8_t* message);
// True and the message when one was posted (taken off the board); false
// and `message` untouched when none.
bool GET_MESSAGE_APAREA(uint8_t* message);
void CLR_MESSAGE_APAREA(void);

// Point names (ENAME: length byte and 40 characters). An empty name is not
// posted and nothing is taken. The cut-in mark of the taken message ("X")
// is kept; otherwise the mark is "I".
void PUT_MBD_ZPNT_NAME(const uint8_t* name);
void PUT_MBD_TPNT_NAME(const uint8_t* name1, const uint8_t* name2, const uint8_t* name3);
// Take the posted message; true and the name(s) when it was of kind 1 (2).
bool REP_MBD_ZPNT_NAME(uint8_t* name);
bool REP_MBD_TPNT_NAME(uint8_t* name1, uint8_t* name2, uint8_t* name3);
// Answer false without looking at the board.
bool GET_MBD_ZPNT_NAME(uint8_t* name);
bool GET_MBD_TPNT_NAME(uint8_t* name1, uint8_t* name2, uint8_t* name3);

// Cut-in: whether byte 255 of a message is "I"; posting a refusal; whether
// a cut-in may run now (takes the message; an empty board allows it).
bool CUTIN_PROTCT(const uint8_t* message);
void PUT_MBD_YCUT_NASI(void);
bool REP_MBD_CUT_ARI(void);

// Takes the figure number posted in the figure slot; when there was one,
// the entity of kind 201 that owns it (entity id and name) and true.
bool GET_MBD_EID(void* edb, int32_t* entity, int32_t* figure, uint8_t* name);

}  // extern "C"
