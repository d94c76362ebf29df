// Links the process to the file-and-folder service.
#include "framework/framework.h"

extern "C" void FLSVCSTT() { SRVLNK2(&FLSVC_LINK, "FLSVC   "); }
