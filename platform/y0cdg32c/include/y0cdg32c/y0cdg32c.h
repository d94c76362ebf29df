// Y0CDG32C: the cabinet's file selection dialog. A program loads the
// library by name from its program folder ("A:\Y0CDG32C.DLL", installed
// here as "A:\liby0cdg32c.so"); without it there is no cabinet.
//
// The stand-in plays a script: settings/cabinet.ini, section [SELECT],
// FILES = the suite paths the user chooses, one per dialog, separated by
// ";" (each dialog takes the first and removes it; none left: the user
// cancels). Each dialog writes the setting lines it was given, one a line,
// to run/y0cdg32c.txt, so that a test can see where it started.
#pragma once

#include <cstdint>

extern "C" {

// Makes a dialog; `dialog` gets its 4-byte value. 0 when it is ready.
int32_t FileSelectDlgOpen(int32_t* dialog, void* owner, const char* text);
// One setting line: a key padded with blanks, then its value. 0 on success.
int32_t SetFileSelectDlgStat(int32_t* dialog, const char* setting);
// Shows the dialog: 0 when a file was chosen, its path in `path` (256
// bytes, zero-terminated); 1 when the user cancelled; -1 when the dialog
// or its script cannot be written (nothing is chosen).
int32_t GetSelectedFile(int32_t* dialog, char* path);
// Ends the dialog.
int32_t FileSelectDlgClose(int32_t* dialog);

}  // extern "C"
