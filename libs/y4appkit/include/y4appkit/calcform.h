// The calculation-form definition file "CALCFORM.DEF" in numbered folder 9
// (modules FORM_IO and CALCFORM): one record of 1024 bytes, read and
// written with the base system's record files at record length 1024,
// under the base system's file bracket.
//
// Results: 0 done; -1 the file does not exist (reading); otherwise the
// failing status of the open, the record read or write, or the close.
// A record is handed to the caller only when it was read whole.
//
// FORM_IO reads the file and, when the result is not 0, stores the
// defaults into the caller's record (other bytes keep what the record
// held); the result stays that of the read. Defaults, by offset: 0 int16
// 200; 4 text(16) "*"; 21 byte 0; 22, 26 int16 2; 30, 34, 38 int16 1; 42
// byte 0; 43 int16 0; 47, 51 int16 1; 55 byte 0; 56 int16 2; 60 int16 3;
// 64 int16 2; 68 text(80) "*"; 149..242 a copy of 55..148; 243, 247, 255
// int16 0; 259, 263, 267, 271 real32 0; 275 int16 0; 279 byte 0; 280, 284
// int16 2; 288, 299 text(10) "-"; 310 byte 1; 311 int16 1; 315 int16 999.
#pragma once

#include <cstdint>

inline constexpr int32_t kCalcFormRecordSize = 1024;

extern "C" {

void FORM_IO(int32_t ignored, uint8_t* record1024, int32_t* result);
void FORM_IO_SAVE(int32_t ignored, const uint8_t* record1024, int32_t* result);
void CALCFORM(const uint8_t* record1024, int32_t* result);
void CALCFORM_DEF_READ(uint8_t* record1024, int32_t* result);

}  // extern "C"
