// The free-format list (module PRN_SRV) and the input list (module
// IPE_SRV): lines of up to 180 columns built piece by piece.
//
// A free-format list writes each finished line as one record of one item
// of an open sheet of the sheet-database manager: record (page - 1) x lines
// per page + line, 181 bytes (the length byte of the line and its 180
// bytes). The input list writes the same lines as text lines (CR LF) of
// "INPUT.LST" in the current folder. Both build their lines in one line
// buffer and column counter per process, so a program builds lines for one
// of them at a time.
//
// Texts are length-prefixed code page 932; every text argument is cut to
// 80 bytes and the line to 180 bytes, at a whole character. The column
// never passes 180 (free-format list only).
//
// A line that runs past the last line of a page starts the next page (its
// record numbers stay those of its place), so a later FREE_ST_TOP never
// overwrites it. A write the sheet-database manager refused (or a record
// number past 32767, which the sheet's 16-bit record field cannot carry,
// and which is not written) is reported by the next FREE_ST_CHECK, which
// then answers false once, and by FREE_ST_LOST, which the task templates
// ask when the work is done.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

extern "C" {

// Starts a list on the sheet (its first 24 bytes are kept) and item:
// page, line and column 1, empty line. Spacing 1 is single, any other
// value double.
void FREE_ST_OPEN(const SHEET_REC* sheet, int32_t lines_per_page, int32_t spacing, int16_t item);
// True when n more lines (2n with double spacing) fit on the page.
bool FREE_ST_CHECK(int32_t n);
// True when a line of the list has been refused since FREE_ST_OPEN; the
// answer clears it, so that a loss is told once.
bool FREE_ST_LOST(void);
// Appends ESC "(1", the text, ESC "(0"; the escapes do not move the column.
void FREE_ST_TITLE(const uint8_t* text);
// Appends ESC "(" first ESC "(" second (numbers in decimal), then the text;
// prefix and text both move the column.
void FREE_ST_TITLE2(int32_t first, int32_t second, const uint8_t* text);
// Writes the line and advances n lines (2n with double spacing), writing
// blank records for the lines skipped.
void FREE_ST_LF(int32_t n);
void FREE_ST_SPACE(int32_t n);
void FREE_ST_TEXT(const uint8_t* text);
// Drops the unfinished line; unless on line 1, writes the rest of the page
// as empty records and starts the next page.
void FREE_ST_TOP(void);
void FREE_ST_CLOSE(void);
// FMPR / ANGPR of the value, its first `count` characters appended as text
// (ANGPRA turns every byte 0xB0 into "-").
void FMPRA(double value, int32_t width, int32_t decimals, uint8_t method, int32_t count);
void ANGPRA(double angle, int32_t width, int32_t decimals, uint8_t method, int32_t count);
// Every byte 0xB0 of the text becomes "-" (bytes, not characters).
void HAIHUN_CHG(uint8_t* text);

// The input list "INPUT.LST" (created or emptied by the open; the title
// is not used). A file that cannot be made drops the lines.
void IPE_ST_OPEN(const uint8_t* title);
void IPE_ST_TITLE(const uint8_t* text);
void IPE_ST_TEXT(const uint8_t* text);
void IPE_ST_SPACE(int32_t n);
// The line, then n - 1 lines of one blank.
void IPE_ST_LF(int32_t n);
void IPE_ST_CLOSE(void);

}  // extern "C"
