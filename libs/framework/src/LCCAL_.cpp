// The process's link to the file-and-folder service.
#include "framework/framework.h"

extern "C" {
TCB FLSVC_LINK;
}
