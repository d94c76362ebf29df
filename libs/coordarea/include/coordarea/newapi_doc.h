// The sheet-document wrappers in the build of the sheet with figure: every
// call takes the caller's document context (an int32 the create call
// fills), so several documents can be open at once. The close always
// outputs through the close-with-output call (no name list). The record
// number, field width and flag of the field calls are taken and not used.
// Results are y4cdclep's, as in coordarea/newapi.h.
#pragma once

#include <cstdint>

namespace coordarea::doc {

void NZ_OPN_MAKE_SHEET(int32_t* context, const uint8_t* form, const uint8_t* name,
                       int32_t* result);
void NZ_CLS_MAKE_SHEET(int32_t* context, int32_t* result);
void NZ_CLS_MAKE_SHEET_DEL(int32_t* context, int32_t* result);
int16_t NZ_GET_SDBM_PGRNO(int32_t* context, int16_t item);
void NZ_PUT_SDBM_DATA_ALL(int32_t* context, int16_t item, int32_t record, const uint8_t* text,
                          int32_t width, uint8_t flag, int32_t* result);
void NZ_CSD_WRITE_RECORD_STT(int32_t* context, int32_t block);
void NZ_CSD_WRITE_RECORD_MID(int32_t* context, int16_t item, int32_t record,
                             const uint8_t* text, int32_t width, uint8_t flag, int32_t* result);
void NZ_CSD_WRITE_RECORD_END(int32_t* context);
void NZ_CSD_WRITE_RECORD_PAGECHG(int32_t* context, int32_t number);
void NZ_GETGRP_SIZE(int32_t* context, int16_t item, int32_t* width, int32_t* height);
// A drawing file into a figure group; the result of the put.
int32_t NZ_PUTGRP(int32_t* context, int16_t item, const uint8_t* file);

}  // namespace coordarea::doc
