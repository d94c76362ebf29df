// Starters of helper task programs (modules PCLRDR, WT_ENT, CAL_AP,
// WT_DRAFT, CHG_FNM): each opens a task channel to the named program, sends
// a request tag (8 characters) and a 28-byte sheet record (with a value
// where the request has one), and waits for the helper's one-byte answer.
// The channel is not closed: the helper ends after its answer.
//
// The result is the answer byte (0 to 255); when the channel cannot be
// opened, a send fails or no answer byte arrives, the result is -1.
#pragma once

#include <cstdint>

inline constexpr int32_t kHelperSheetRecSize = 28;

extern "C" {

// The 15-character program name of the task channel: "A:" put in front
// when the second character is not ":", ".EXE" appended when the name does
// not contain it, blank padded and cut to 15. `program` is a
// length-prefixed text (at most 16 characters are used).
void CHR_FM_STR(const uint8_t* program, char* name15);

void EXEC_PCLRDR(const uint8_t* program, int32_t value, const uint8_t* sheet_rec,
                 int32_t* result);
void EXEC_WT_ENT(const uint8_t* program, const uint8_t* sheet_rec, int32_t* result);
void EXEC_CAL_AP(const uint8_t* program, const uint8_t* sheet_rec, int32_t* result);
void EXEC_WT_DRF(const uint8_t* program, const uint8_t* sheet_rec, int16_t value,
                 int32_t* result);

}  // extern "C"
