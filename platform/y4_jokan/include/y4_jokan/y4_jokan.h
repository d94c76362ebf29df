// Y4_JOKAN, the route library (stand-in).
//
// The current route is read from the workspace settings file "y4_jokan.ini",
// section [route]: number= (an integer, 0 when missing) and name= (UTF-8).
#pragma once

#include <cstdint>
#include <string_view>

namespace y4_jokan {
inline constexpr std::string_view kSettingsFile = "y4_jokan.ini";
}

extern "C" {

// The route's number and name (a length-prefixed text of 255 bytes at most,
// code page 932, cut at a whole character). Returns 0; the number is 0 when
// no route is set.
int32_t JSK_KUKAN_DB_DEFNO_GET(int32_t* number, uint8_t* name);

}  // extern "C"
