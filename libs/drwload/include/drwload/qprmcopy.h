// Element copy between two drawings: the converting copy from a drawing of
// an older format (QPRMCOPY), the copy between current-format drawings with
// attribute renumbering only (PRMCOPY), and the steps they share.
#pragma once

#include <cstdint>

extern "C" {

void QPRMCOPY_MAIN(uint8_t* source, uint8_t* target);
void PRMCOPY_MAIN(uint8_t* source, uint8_t* target);
// Reads the element at the source cursor: its kind, then size - 2 further
// bytes when the head size of that kind (older or current format) is above
// 2; `head` gets the record's first 10 bytes. `record` holds at least 128
// bytes.
void READ_ELEMENT(uint8_t* source, bool old_format, uint8_t* head, uint8_t* record, int16_t* size);
// Appends deleted elements to the target until its next element number,
// counted from `base`, reaches the source's.
void ALIGN_NUMBERS(uint8_t* target, int32_t base, int32_t source_no, int32_t* target_no);
// Turns the spline `n` of the target into a contour (or deletes it when two
// points or fewer remain).
void SPLINE_TO_CONTOUR(uint8_t* target, int32_t n);

}  // extern "C"

namespace drwopenr {
// The walk both copies share; `old_format` selects the converting copy.
void copy_elements(uint8_t* source, uint8_t* target, bool old_format);
}  // namespace drwopenr
