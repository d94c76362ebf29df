// Output sheets (modules MAK_SHEET, CLS_SHEET, TQDFORM): a sheet of the
// sheet-database manager laid out by a form, opened by form name, its
// field formats changed inside a macro bracket, filled item by item, then
// closed: registered on the form server, passed to the paper register or
// the document output, its first data file converted.
//
// The close keeps three parts of the calculation-form definition
// (CALCFORM.DEF, bytes 241-272, 37-124 and 125-212) in "SHEET.DEF" of the
// current folder while it runs and puts them back at its end. The whole
// close holds the session's lock run/sheetdef.lock, so closes of several
// programs run one after the other and none restores another's parts.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

inline constexpr int32_t kSheetDefSize = 208;

extern "C" {

// The form application name (length-prefixed, 8 bytes: a 9-byte buffer)
// of a form number / of the form of a sheet number.
void SHEET_FORM_SRH(int32_t form, uint8_t* app_name9);
void SHEET_FORM_REQUEST(int32_t sheet, uint8_t* app_name9);
// Opens an output sheet by form name (request 1, the name blank padded to
// 8); rec gets the server part and keeps the number given (-1: a new sheet,
// registered at its close).
void OPN_MAKE_SHEET(const uint8_t* formname, int32_t number, SHEET_REC* rec, int32_t* result);
// The macro bracket: request 98 (no reply), message 99 (answered).
void SHT_MACRO_STT(const SHEET_REC* rec);
void SHT_MACRO_END(const SHEET_REC* rec, int32_t* result);
// Display-format changes of a field (message 71, no reply).
void MAKE_SHT_FORM_CHG(const SHEET_REC* rec, int16_t item, int16_t format);
void MAKE_SHT_ZHY_FORM(const SHEET_REC* rec, int16_t item, int16_t format);
void MAKE_SHT_KYORI_FORM(const SHEET_REC* rec, int16_t item, int16_t format);
// Angle mode -> format: 0:4, 1:5, 2:6, -60:2, -30:0, any other 4.
void MAKE_SHT_ANG_FORM(const SHEET_REC* rec, int16_t item, int32_t mode);
// The kind-7 value of a field: set (message 71) and asked (message 75).
void MAKE_SHT_FORM_RSPC(const SHEET_REC* rec, int16_t item, int16_t value);
void GET_SHT_FORM_RSPC(const SHEET_REC* rec, int16_t item, int32_t* value);
// Closes an output sheet; title (a 256-byte text) comes back fitted to 20
// bytes. The result is that of the close request, or the refusal of the
// sheet's buffered writes when the server refused them. The _CSK form
// also runs the name-table conversion of the sheet's first data file.
void CLS_MAKE_SHEET(SHEET_REC* rec, const uint8_t* formname, uint8_t* title, int32_t* result);
void CLS_MAKE_SHEET_CSK(SHEET_REC* rec, const uint8_t* formname, uint8_t* title,
                        int32_t* result);
// Byte 1 of item 2 of calculation-condition page 6.
uint8_t GET_OUTPUT_MODE(void);

}  // extern "C"
