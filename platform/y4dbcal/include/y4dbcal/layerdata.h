// Y4DBCAL: attribute data by number, layer notes and the second extended layer
// form, the colour rotation, TRNEP2, image records and layer display.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

extern "C" {

}  // extern "C"
