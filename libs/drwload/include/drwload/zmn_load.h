// Loading a drawing file into the work area: the record-by-record copy of
// a drawing (also one split over several disks, each piece opened by a
// continuation header) into a work file, with the name, version, free-space
// and medium checks and the questions to the user.
#pragma once

#include <cstdint>

extern "C" {

// Results of LOAD_DRAWING_FILE.
enum : int32_t {
  kLoadDone = 0,
  kLoadNoSpace = 2,         // not enough free space on the work drive
  kLoadSplitDeclined = 3,   // the user declined to load a split drawing
  kLoadNoSource = 4,        // the source or its drive did not become available
  kLoadNextDeclined = 5,    // the user declined to set the next disk
  kLoadNoNext = 6,          // the next piece did not become available
  kLoadBadName = 8,         // the source or work name is not a valid file name
  kLoadIoError = 9,         // a read or write failed: the work file was removed
  kLoadNewerVersion = 11,   // the drawing is newer than the system
};

// Copies the drawing file `source` (a suite path, zero-terminated, up to 80
// bytes) into the work file `work_name` ("M:DRAFT.0A1"); `result` as above.
// A piece of another split drawing is refused and the next disk asked for
// again. A load that ends on a read or write error removes the work file.
void LOAD_DRAWING_FILE(const char* source, const char* work_name, int32_t* result);

// Whether the file `path` (its name taken in the source folder of the load
// running) can be read now; asks the user to retry while it cannot. `path`
// holds 256 bytes and is set to the path tried.
bool CHECK_SOURCE_MEDIUM(char* path);

}  // extern "C"
