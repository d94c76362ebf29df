// Unlinks the process from the file-and-folder service.
#include "flsvcli/flsvcli.h"

extern "C" int32_t FLSVCEND() { return SRVUNLNK(&FLSVC_LINK); }
