// Y4DBCAL: print conditions, the font table and the string metrics.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

extern "C" {

}  // extern "C"
