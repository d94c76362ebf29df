// The common console modules under the names Y4APPKIT exports them by
// (the task programs compile the same modules under the names of
// taskwin/taskwin.h: CS_O_MSG there is OMSG), from the same sources in
// libs/conmods.
//
// Every routine takes the window's console control block first; lines and
// columns count from 0; texts are length-prefixed code page 932 strings
// (`text80`: at most 80 bytes are used).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// Keeps the drawing-database mode flag (1: a text field may take the text
// of a picked string element).
void CS_DB_MODE(uint8_t flag);
// Opens a window of `lines` by `columns` (rounded up to even); a title is
// cut to columns - 4 bytes (whole characters).
void CS_OPN(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80);
void CS_CLS(CCB* ccb);

// Output at (line, column).
void CS_O_MSG(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80);
// In a colour that stays set.
void CS_O_MSG_CLR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80, int32_t colour);
// In an attribute; attribute 0 and the cells' own colours afterwards.
void CS_O_MSG_ATR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80, int32_t attribute);
void CS_O_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
void CS_O_REL(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double value);

// Fields: the value is taken when the status is 0 or 18.
void CS_I_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value,
              int32_t* status);
void CS_I_REL(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
              double* value, int32_t* status);
void CS_I_FUN(CCB* ccb, int32_t line, int32_t column, int32_t* status);
void CS_I_SCN(CCB* ccb, int32_t* status);

// The colour block and the message block (one each per process, 1536 bytes):
// start, one middle call per line (the line and CR LF are appended; a line
// that no longer fits is dropped with every line after it), end shows the
// block from column 0 of `start_line`, without its last CR LF.
void CS_CLRSET_STT(CCB* ccb);
void CS_CLRSET_MDL(CCB* ccb, const uint8_t* line80);
void CS_CLRSET_END(CCB* ccb, int32_t start_line);
void CS_MSGSET_STT(CCB* ccb);
void CS_MSGSET_MDL(CCB* ccb, const uint8_t* line80);
void CS_MSGSET_END(CCB* ccb, int32_t start_line);

// The error window: the message's lines (split at zero bytes, at most 10
// of at most 80 bytes) centred on the main window in colour 4, the buzzer,
// then keys until 1, 5, 7 or 8.
void CS_ERR_WND(const uint8_t* message255);
// The question window with the prompt "確認："; true when the closing key
// is 5 or 8.
bool CS_FUN_WND(const uint8_t* message255);

}  // extern "C"
