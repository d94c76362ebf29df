// SELCLRWD: a colour number or a line-width number chosen from the list
// windows of Y4CAD_DE instead of typed. A list window lives only during one
// choice; COLOR_WIDTH_DIALOG_FINI ends a list that a cancelled command
// left open.
#pragma once

#include <cstdint>

extern "C" {

// Both lists not open (the command's start).
void COLOR_WIDTH_DIALOG_INIT(void);
// Ends each list still open, once (the command's end).
void COLOR_WIDTH_DIALOG_FINI(void);
// The list opened on the current number: true and the number chosen when
// the user chose one; false and the number unchanged otherwise.
bool WAKE_COLOR_SELECT_DIALOG(uint8_t* dbcb, int32_t* colour);
bool WAKE_WIDTH_SELECT_DIALOG(uint8_t* dbcb, int32_t* width);
// Paint colours are offered no list: false, nothing changed.
bool WAKE_PCOLOR_SELECT_DIALOG(uint8_t* dbcb, int32_t* paint_colour);

}  // extern "C"
