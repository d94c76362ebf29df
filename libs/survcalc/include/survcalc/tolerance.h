// The tolerance table "TISEKILM.DAT" of the survey calculations (module
// TISEKILM): one row of ten integers per survey kind and accuracy class.
//
// The file is a code page 932 text in the current folder: a heading, a
// rule and 26 data rows, each a 12-byte label and ten integers right-
// aligned in fields of 5 (lines end in CR LF; a bare LF reads as well).
// Rows are chosen by their place, the labels are for the reader; the
// integers are read in free format, so a user may edit the numbers as long
// as each label keeps its 12 bytes. An existing file is never rewritten.
//
// Columns: 1, 2 direction closure A + B·√n (seconds); 3, 4 position
// closure P + Q·√S (millimetres); 5 ratio; 6 height method (1 direct,
// 2 indirect); 7, 8 direct method; 9, 10 indirect method (millimetres).
#pragma once

#include <cstdint>

extern "C" {

// Creates or overwrites "TISEKILM.DAT" with the heading, the rule and the
// 26 default rows, whole: a write that fails leaves the file as it was (no
// file, where SEIGEN_GET makes it, so that SEIGEN_GET then answers 1).
void SEIGEN_WRITE(void);

// The ten integers of the row of `code` (survey kind x 10 + accuracy class:
// 10, 11-16, 21-26, 31-36, 41-46, 51). Result 0 when the row was read.
// Result 1 with ten zeros for a code without a row (the file is not
// touched), and result 1 when the table cannot be made or read, or the
// row does not hold ten integers (the values read before that are kept).
// A missing file is made with the defaults first.
void SEIGEN_GET(int32_t code, int32_t* values, int32_t* result);

}  // extern "C"
