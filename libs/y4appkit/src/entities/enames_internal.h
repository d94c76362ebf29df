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

namespace appkit {

// NAME_CNTUP0: adds `step` to the trailing number of a name part, keeping
// the width of its digits.
std::string name_count_up(int32_t step, std::string part);

// An internal error of the name routines (a sense or figure kind outside
// its table, which comes from drawing data): shown to the user, never a
// stop of the program.
void report_bad_value(const char* what, int32_t value);

}  // namespace appkit
