// Stand-in of the folder library y4cstdrv: the process's current drive and
// the current folder of each drive, kept by the path layer (qcore/paths.h)
// over the workspace's drive map. Plain C exports.
//
// Folders travel as zero-terminated code page 932 texts. A drive is named
// by its letter ('A' to 'Z', either case).
#pragma once

#include <cstdint>

extern "C" {

// Capacity of the buffer _cGetDir fills, the zero byte included.
#define Y4CSTDRV_DIR_SIZE 260

// The current drive's letter, upper case.
int32_t _cGetDrive(void);

// The current folder of `drive` as a full path without a trailing "\"
// ("B:\" for the root, "B:\DATA\SUB" below it) into `buffer`
// (Y4CSTDRV_DIR_SIZE bytes). 0, or -1 with an empty text for a drive that is
// not a letter.
int32_t _cGetDir(int32_t drive, char* buffer);

// Makes `path` ("B:\DATA", "SUB", "..", "\") the current folder of its drive
// (the current drive when it names none); the current drive itself stays.
// 0 when the path names an existing folder; otherwise -1 and nothing
// changes.
int32_t _cSetDir(const char* path);

}  // extern "C"
