// Y1DINF, the print system's device information (stand-in): the one call
// the print-database builder makes.
#pragma once

#include <cstdint>

extern "C" {

// The print system's own identifier of the device a drawing's print
// conditions name; 0 for none. This print system numbers its devices as
// the drawings do: a positive identifier answers itself, anything else 0.
int32_t DevInf_GetSeleaseMID(int32_t device);

}
