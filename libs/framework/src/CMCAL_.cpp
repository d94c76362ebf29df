// Control blocks of the sub-task templates: the program's operation control
// block and entity-database block.
#include "framework/framework.h"

extern "C" {
OCB PROGRAM_OCB;
uint8_t EDB[kEdbSize];
}
