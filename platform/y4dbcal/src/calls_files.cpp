// The calls of the family in y4dbcal/files.h.
#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

extern "C" {

}  // extern "C"
