// Stand-in of Y4STEPCL, the SXF read-settings dialog: a modal console
// window over the settings file of the SXF import converter. It shows the
// file and the log switch "DISP_LOG" (read and rewritten by the settings
// files' own reader, libs/sxfini: the line of the key is replaced, nothing
// is added); the user types 0 or 1 and accepts with 5 or 8 (the switch is
// written to the file) or cancels with 7 (the file stays as it was). Driven
// by console scripts like every console window.
#pragma once

#include <cstdint>

extern "C" {

// `settings` is a length-prefixed suite path of up to 80 characters. 1 when
// the settings were stored, 0 when the dialog was cancelled or the file
// could not be rewritten (missing, unwritable), -1 when the file name is
// empty.
int32_t _SXFTOCADDLGCALL(int32_t owner_window, const uint8_t* settings);

}  // extern "C"
