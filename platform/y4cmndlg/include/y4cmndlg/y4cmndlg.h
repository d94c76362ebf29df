// Y4CMNDLG: the common file dialogs and path shortening.
//
// A dialog is modal: it opens a console window of its own (titled with the
// caller's title), lists the filter's file kinds, the folder it starts in
// and a name field holding the caller's name, and waits there
// (docs/console-scripts.md; the lines a script gives are described in
// docs/editor-standins.md):
//   - a typed name (ended with 0, 5 or 8; Enter alone keeps the name shown)
//     is the choice: a name without drive or leading "\" lies in the
//     folder shown; the answer is 0 and the path variable gets the full
//     suite path (at most 255 bytes; a longer one is refused with the
//     buzzer and the field waits again);
//   - 7 cancels: the answer is -1 and the path variable is unchanged;
//   - in DC_FILEOPENDIALOG_EX2 a click on the line of a file kind calls the
//     caller's callback with (0, the kind's position from 0, 0) and the
//     dialog goes on waiting;
//   - any other ending waits again.
// Texts are length-prefixed; the filter is "name|pattern|name|pattern..."
// (a leading "|" is skipped).
#pragma once

#include <cstdint>

extern "C" {

// The callback of DC_FILEOPENDIALOG_EX2: three 32-bit values.
typedef int32_t (*DC_DLGCALLBACK)(int32_t a, int32_t code, int32_t b);

// The open dialog; `path` (256 bytes) brings the name in and the choice
// out; `err` gets 0 chosen or -1 cancelled.
void DC_FILEOPENDIALOG_EX(const uint8_t* title, const uint8_t* filter, const uint8_t* folder, uint8_t* path,
                          int32_t* err);
// The save dialog, the same way.
void DC_FILECLOSEDIALOG_EX(const uint8_t* title, const uint8_t* filter, const uint8_t* folder, uint8_t* path,
                           int32_t* err);
// The open dialog with a callback (null: none); `answer` as `err` above.
void DC_FILEOPENDIALOG_EX2(const uint8_t* title, const uint8_t* filter, const uint8_t* folder,
                           DC_DLGCALLBACK callback, uint8_t* path, int32_t* answer);
// A path shortened to at most `width` bytes for display: as it stands when
// it fits; otherwise the drive (with ":\") and "...\" followed by as many
// whole trailing components as fit, or, when not even the last one does,
// its last bytes (never half a double-byte character). `out`: 256 bytes.
void CUTCABINETPATH(const uint8_t* path, int32_t width, uint8_t* out);

}  // extern "C"
