// Module NEWAPI: the sheet documents of the computation-sheet programs,
// made with the document output y4cdclep. One document per process: the
// create call sets the module's document context and every other call
// works on it until the document is closed (with output or discarded).
// Texts are length-prefixed code page 932 strings; results are y4cdclep's
// (0 done; a call on no open document answers y4cdclep::kNoDocument and
// changes nothing).
#pragma once

#include <cstdint>

namespace coordarea {

// A document named `name` (up to 20 bytes) on the form `form` (8 bytes).
void NZ_OPN_MAKE_SHEET(const uint8_t* form, const uint8_t* name, int32_t* result);
// Closes the document and outputs it by the output sense of "SVYSENSE.INF"
// (sense 1: second switch only; 2: both; others: first only) on its output
// device. With "NAM_MAKE.CSV" in system folder 0 the closed document's
// texts go through that name list before the output.
void NZ_CLS_MAKE_SHEET(int32_t* result);
// Closes the document with no output.
void NZ_CLS_MAKE_SHEET_DEL(int32_t* result);
void NZ_PUT_SDBM_DATA_ALL(int16_t item, const uint8_t* text, int32_t* result);
// One row of a table: start (block number), cells, end.
void NZ_CSD_WRITE_RECORD_STT(int32_t block);
void NZ_CSD_WRITE_RECORD_MID(int16_t item, const uint8_t* text, int32_t* result);
void NZ_CSD_WRITE_RECORD_END();
void NZ_CSD_WRITE_RECORD_PAGECHG(int32_t number);
// Rows still free on the current page of the table.
int16_t NZ_GET_SDBM_PGRNO(int16_t item);
// Size of a figure group in tenths of a millimetre.
void NZ_GETGRP_SIZE(int16_t item, int32_t* width, int32_t* height);
// A drawing file (up to 255 bytes) into a figure group, as a field or as
// one table row.
void NZ_PUTGRP(int16_t item, const uint8_t* file);
void NZ_PUTGRP_MID(int32_t block, int16_t item, const uint8_t* file);
// The first output-mode byte.
uint8_t NZ_PAPCAT_MODE();

}  // namespace coordarea
