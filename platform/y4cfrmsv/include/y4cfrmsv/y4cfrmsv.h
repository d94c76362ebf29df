// Y4CFRMSV: the cabinet frames of the CAD system. The default binder
// folder of a frame kind comes from the workspace settings
// (settings/cfrmsv.ini), the same on every drive:
//
//   [DEFAULT]
//   3=LAYSET\PLAN          folder below the drive's root, no drive
//
// A kind that is not listed has no default folder (an empty name: the
// drive's root). The file is read at every call.
//
// The same file holds the current destination of each frame kind, the
// kinds and names of the drives:
//
//   [CURRENT]
//   204=B:\OUT            drive and folder (no "\" at its end)
//   [KIND]
//   B=0                    0 a drive used without folders (a floppy drive),
//                          1 a drive with folders (the default), 2 a
//                          network drive
//   [NAME]
//   B=ＦＤ                 the drive's name (default "B:")
//
// A kind without a current destination starts on drive B with its default
// folder. CFRM_SEL lets the user type another destination in a console
// window (docs/console-scripts.md) and keeps it as the current one.
#pragma once

#include <cstdint>

extern "C" {

// The default binder folder of frame kind `kind` on `drive` (length-
// prefixed, up to 80 bytes, without drive and without "\" at its ends).
void GETFRAMEDEFAULTNAME(int32_t kind, char drive, uint8_t* name80);

// Start and end of the cabinet-frame service of a program.
void CFRM_INIT(void);
void CFRM_TERM(void);
// The current destination of frame kind `kind`: its drive letter and its
// folder (length-prefixed, at most `size` - 1 and 80 bytes, without drive
// and without "\" at its ends; empty for the root).
void CFRM_CUR_GET2(int32_t kind, int32_t size, char* drive, uint8_t* folder);
// Lets the user choose another destination of frame kind `kind`: a window
// with a path field ("B:\FOLDER"). True and the new drive and folder (kept
// as the current destination) when one was chosen; false when cancelled.
// `mode` is not used.
bool CFRM_SEL(int32_t mode, int32_t kind, char* drive, uint8_t* folder);
// The same two with the folder first (81 bytes: length-prefixed, up to 80),
// as the data-file programs call them.
void CFRM_CUR_GET(uint8_t* folder80, char* drive, int32_t kind);
bool CFRM_SEL_FDFOLDER(uint8_t* folder80, char* drive, int32_t kind, int32_t mode);
// The drive's kind (0 no folders, 1 folders, 2 network) and name (up to 20
// bytes, length-prefixed).
int32_t CFRM_DRV_KND(char drive);
void CFRM_DRV_NAM(char drive, uint8_t* name);
// True for a floppy drive (kind 0).
bool DRIVE_FD(char drive);
// A path shortened for display to at most `width` bytes (as CUTCABINETPATH
// of Y4CMNDLG); `out` 256 bytes.
void CFRM_LASTPATH(const uint8_t* path, int32_t width, uint8_t* out);

}  // extern "C"
