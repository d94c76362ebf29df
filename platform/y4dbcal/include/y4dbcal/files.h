// Y4DBCAL: the drawing and its file (original file name, size class, the link to the
// current drawing, setting updates) and the links between elements and
// the entities and figures of the survey databases.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

extern "C" {

}  // extern "C"
