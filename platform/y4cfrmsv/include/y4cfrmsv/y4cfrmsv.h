// Y4CFRMSV: the cabinet frames of the CAD system. The default binder
// folder of a frame kind comes from the workspace settings
// (settings/cfrmsv.ini), the same on every drive:
//
//   [DEFAULT]
//   3=LAYSET\PLAN          folder below the drive's root, no drive
//
// A kind that is not listed has no default folder (an empty name: the
// drive's root). The file is read at every call.
#pragma once

#include <cstdint>

extern "C" {

// The default binder folder of frame kind `kind` on `drive` (length-
// prefixed, up to 80 bytes, without drive and without "\" at its ends).
void GETFRAMEDEFAULTNAME(int32_t kind, char drive, uint8_t* name80);

}  // extern "C"
