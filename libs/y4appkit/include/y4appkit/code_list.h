// The code list screen ZOK_LST over one relational table with one key
// field (module ZOKLST), and the text buffers and typed inputs it is built
// from (module ZOKCON), which the programs' own code-table screens use too.
//
// Both modules are one object library (y4appkit_zoklst) that the library
// links and that a program may compile in as its own copy.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"
#include "y4rdbhea/y4rdbhea.h"

extern "C" {

// ------------------------------------------------------------------ ZOKCON

// The colour text and the message text: 2048 bytes each, lines appended
// with CR LF (a line is its first 80 characters).
void ZDSP_CLR_INT(void);
void ZDSP_MSG_INT(void);
void ZDSP_CLR_SET(const uint8_t* text);
void ZDSP_MSG_SET(const uint8_t* text);
// Shown from (row, 0) when not empty (the codes in code colouring), then
// emptied.
void ZDSP_CLR_STT(CCB* ccb, int32_t row);
void ZDSP_MSG_STT(CCB* ccb, int32_t row);
// Typed inputs at (row, column); `code` is the console's return code.
// Integer: the value stays for codes 0 and 18, else 0. Real: code 0 keeps
// the value, 5 makes it 0.0. Text: code 0 keeps what was typed, 5 empties
// it; then blank padded to the width.
void ZGET_INT_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t* value,
                 int32_t* code);
void ZGET_REL_SP(CCB* ccb, int32_t row, int32_t column, int32_t digits, int32_t decimals,
                 double* value, int32_t* code);
void ZGET_STR_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, uint8_t* text,
                 int32_t* code);
void ZDSP_STR_SP(CCB* ccb, int32_t row, int32_t column, const uint8_t* text);
// A key or click of the window.
void GET_SCAN_SP(CCB* ccb, int32_t* code);

// ------------------------------------------------------------------ ZOKLST

// The list of the open table (with its index): the key field named by
// `key_name`, further columns the fields named in `fields`. On entry a
// non-empty key text is shown on the data row and emptied. `result` 0 and
// the key text of the record picked, or -1 when the user left without one.
void ZOK_LST(RDB_TABLE_BLOCK* table, const uint8_t* title, const uint8_t* key_name,
             const uint8_t* fields, uint8_t* key_text, int32_t* result);
// A key text laid out in `width`: digits only (blanks anywhere) are
// right-aligned without blanks between them, anything else left-aligned.
void ZOK_CODE_MOJI_FORMAT(uint8_t* text, int32_t width);

}  // extern "C"
