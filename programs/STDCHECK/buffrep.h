// The repair: the findings of a check that are marked for repair applied
// to the drawing as one undo step.
#pragma once

#include <cstdint>

#include "chkmain.h"

extern "C" {

// Sets the proposed paper, shifts the drawing into it, rewrites every
// element that a marked finding of the mask's items covers, and copies,
// deletes and renames layers after the destination names of the marked
// layer findings.
void RESULT_BUFF_REPAIR(uint8_t* dbcb, STANDARD_SELECTION selection, int32_t mask);

}  // extern "C"
