// TUF writer driver: one open drawing written as a TUF file.
#pragma once

#include <cstdint>

namespace cnvrtr {

// Writes the drawing of `dbcb` (opened on a work copy; composite elements
// are broken down in it) as TUF to `tuf_name` (length-prefixed suite
// path, up to 80 characters). rtn: 0, 1102 when the target's drive cannot
// take the text (an existing target stays as it was), 1501 when the text
// could not be made, or the file copy's own result.
void TUFOUTCONVERTMAIN(uint8_t* dbcb, const uint8_t* tuf_name, int32_t* rtn);

// Moves the cursor past deleted elements and notes the element reached;
// answers the cursor status (0 on a live element).
int16_t DEL_PRM_SKIP(uint8_t* dbcb);
// Reads the rest of the head of an element whose kind word was read,
// applies the layer rule and writes the element.
void DATA_WRITE_BY_CASE(uint8_t* dbcb, int16_t vfno, int16_t kind);
// One contour-line set with its members; other sets are left alone.
void DATA_WRITE_CONTA_SET(uint8_t* dbcb, int32_t set_no, int16_t vfno);

// Bytes of the fixed head of an element of `kind` (its absolute value),
// kind word included.
int16_t tuf_head_size(int16_t kind);

}  // namespace cnvrtr
