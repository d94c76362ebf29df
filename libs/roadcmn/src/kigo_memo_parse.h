// The memo parser shared by the parsing calls and the field-book entries.
#pragma once

#include <string>

#include "roadcmn/symbols.h"

namespace road {

// Parses a memo into `p` (parameters cleared first); true when its code is
// in the table.
bool parse_memo(const std::string& memo, bool lrmark, KIGO_PARAM& p);

}  // namespace road
