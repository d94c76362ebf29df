// The save and open dialogs of the layer-set file, repeated while the
// chosen path is too long, and the choice split into drive, folder and name.
#pragma once

#include <cstdint>

#include "qcore/record.h"

// The file choice: drive letter, drive name (kept as given), the folder
// without drive and without "\" at either end ("********" for the root) and
// the file name; texts length-prefixed, up to 80 bytes.
struct QOR_PACKED cnv_rec {
  uint8_t drv;
  uint8_t drvnam[81];
  uint8_t binnam[81];
  uint8_t fnam[81];
};
QOR_RECORD(cnv_rec, 244);

extern "C" {

// Dialog result codes.
inline constexpr int32_t SELECT_OK = 0;
inline constexpr int32_t SELECT_CANCEL = -1;
inline constexpr int32_t SELECT_TOO_LONG = -2;

// True with the chosen file in *rec; *rec gives the starting drive, folder
// and file name.
bool INPUTDLGSELECTSAVE(cnv_rec* rec);
bool INPUTDLGSELECTLOAD(cnv_rec* rec);
// The length check of a chosen path (length-prefixed, up to 255 bytes):
// with *errcode 0 the path is upper-cased and a path over 80 bytes gives
// SELECT_TOO_LONG.
void CHECKFILENAME(uint8_t* fnam, int32_t* errcode);

}  // extern "C"
