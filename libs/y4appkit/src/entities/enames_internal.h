// Internal helpers of the entity-name modules: the name-part step of the
// mode defaults and the report of a bad value. Texts go in and out of their
// fields with text_upto and qor::pstr_set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace appkit {

// NAME_CNTUP0: adds `step` to the trailing number of a name part, keeping
// the width of its digits.
std::string name_count_up(int32_t step, std::string part);

// An internal error of the name routines (a sense or figure kind outside
// its table, which comes from drawing data): shown to the user, never a
// stop of the program.
void report_bad_value(const char* what, int32_t value);

// ---------------------------------------------------- entity-name prompts

// A point named anew (the point number of the name typed); status 5
// gives no point.
void GET_ENM_SP(CCB* ccb, int32_t line, int32_t column, int32_t* number, int32_t* status);
// A point given by number, name or pick; status -103 when left empty.
void GET_FEN_SP(CCB* ccb, int32_t line, int32_t column, int32_t mode, int32_t* number, int32_t* status);
// An entity name in its 16-character list form.
void DSP_ENM(CCB* ccb, int32_t line, int32_t column, const uint8_t* name40);

}  // namespace appkit
