// SXFOPTDL, the settings dialogs of the SXF conversions. The batch front
// end loads the library by name for each use, calls one export and unloads
// it. Each export reads its settings file, shows its dialog modally (over
// the parent window when one is given: an X11 window id, 0 for none) and
// rewrites the file when the user confirms; it makes a QApplication when
// the host has none.
#pragma once

#include <cstdint>

extern "C" {

// The read-settings dialog over the import settings file `path` (a
// zero-terminated suite path, cut to 255 bytes). -1 after "取り消し" or
// Escape, 0 otherwise ("設定", or the close box: nothing saved).
int32_t SxfToCadDlgCall(uintptr_t parent_window, const char* path);

// The write-settings dialog over the export settings file `path`; the same
// answers.
int32_t CadToSxfDlgCall(uintptr_t parent_window, const char* path);

}  // extern "C"
