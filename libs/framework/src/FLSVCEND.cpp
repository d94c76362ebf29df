// Unlinks the process from the file-and-folder service.
#include "framework/framework.h"

extern "C" void FLSVCEND() { SRVUNLNK(&FLSVC_LINK); }
