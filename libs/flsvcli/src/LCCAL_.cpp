// The process's link to the file-and-folder service.
#include "flsvcli/flsvcli.h"

extern "C" {
TCB FLSVC_LINK;
}
