// Texts of the computation sheets' fields: the district text of an
// address code and a point's name by the point-name display selection.
#pragma once

#include <cstdint>
#include <string>

namespace coordarea {

// The district text of a code: the main district's name (code div 1000 ×
// 1000) followed by the sub-district's; a code that is its own main
// district (or below 1000) is its name alone; empty when the main district
// is missing. Trailing blanks removed. Needs the district table open.
std::string CKU_NAM_DIVGET(int32_t code);

// A point's entity name as the sheet's table shows it (trailing blanks
// removed): selection 0 or 3 a blank and the part after "#"; 1 the part
// before "#" right-aligned in 13; 2 "#" turned to ":"; a name without "#"
// or another selection unchanged.
std::string SHT_DISP_SP(std::string name, int selection);

}  // namespace coordarea
