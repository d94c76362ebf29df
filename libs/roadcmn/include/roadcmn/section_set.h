// The name of a station's cross-section set in a cross-section drawing:
// "現況" followed by the added distance (width 7, three decimals), padded
// or cut to 12 characters after it (16 in all, code page 932), the name
// the earthwork volume table looks a station's section up by.
#pragma once

#include <string>

namespace road {

std::string section_set_name(double added);

}  // namespace road
