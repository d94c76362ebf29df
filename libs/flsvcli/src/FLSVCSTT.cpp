// Links the process to the file-and-folder service.
#include "flsvcli/flsvcli.h"

extern "C" int32_t FLSVCSTT() { return SRVLNK2(&FLSVC_LINK, "FLSVC   "); }
