// Writing a drawing file to its destination (module ZMN_SAVE): a plain copy
// of 2048-byte records when the destination has room, otherwise a drawing
// split over several disks, each piece opened by a continuation header
// (the format the drawing-open command reads back) that names the file of
// the next piece in the same folder.
#pragma once

#include <cstdint>

extern "C" {

// Results of ZUMEN_SAVE_LONG2.
enum : int32_t {
  kSaveDone = 0,
  kSaveNoSpace = 1,          // too little free space, the user did not retry
  kSaveSplitDeclined = 3,    // continuation disks needed, the user declined
  kSaveNotReady = 4,         // a drive was not ready and the user gave up
  kSaveNextDeclined = 5,     // the user declined to insert the next disk
  kSaveNextNotReady = 6,     // the drive was not ready for the next disk
  kSaveNextFull = 7,         // the next disk has no free space
  kSaveBadName = 8,          // a path is not a valid file name
  kSaveIoError = 9,          // an I/O error (its message has been shown)
};

// Copies the drawing file `source` to `destination` (length-prefixed suite
// paths, at most 80 bytes); `result` as above. Further pieces of a split
// drawing are written beside the destination as base.C01, base.C02, ...,
// where base is the two-digit year and the six-digit minute of the year,
// moved on to a base not used in that folder yet.
void ZUMEN_SAVE_LONG2(const uint8_t* source, const uint8_t* destination, int32_t* result);

// The six-digit count of minutes from the start of the year (text: 7 bytes,
// length-prefixed).
void TOTAL_TIME_STR(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                    uint8_t* text);
// A number below 100 as two digits (text: 3 bytes, length-prefixed).
void GET_STRING2(int32_t value, uint8_t* text);

// The first I/O error of a run (module IO_ERROR): reset, record a status
// (0 and 65535 are no error; only the first error is kept), no error kept,
// the kept status, and its message in the error window.
void IO_ERR_RESET(void);
void IO_ERR_SET(int32_t status);
bool IO_ERR_GET_BLN(void);
int32_t IO_ERR_GET(void);
void IO_ERROR_MSG(void);

}  // extern "C"
