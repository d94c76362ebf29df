// The program's sheet-database link block.
#include "framework/framework.h"

extern "C" {
uint8_t SDBM[kSdbmSize];
}
