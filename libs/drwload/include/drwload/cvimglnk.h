// Repair of the raster links of a drawing just opened: relative and
// folder-less paths made absolute against the drawing's folder, missing
// files looked up in the folder corrections of this run, or asked for.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// One folder correction: old and new folder, upper case, without the
// trailing "\", each zero-terminated in its 256 bytes.
struct QOR_PACKED RASTER_FIX {
  char old_folder[256];
  char new_folder[256];
};
QOR_RECORD(RASTER_FIX, 512);

// The correction table of one run of the command: the count and 64
// entries (it lives in memory only).
inline constexpr int32_t kRasterFixMax = 64;
struct QOR_PACKED RASTER_FIX_TABLE {
  int32_t count;
  RASTER_FIX entry[kRasterFixMax];
};
QOR_RECORD(RASTER_FIX_TABLE, 4 + 64 * 512);

// The command allocates the table (count 0) before its first drawing and
// frees it at the end of the route; without a table no correction is
// remembered.
void RASTER_TABLE_ALLOC();
void RASTER_TABLE_FREE();

// Checks the background image and every pasted image of the drawing of
// `dbcb`; `folder` (zero-terminated) is the drawing's folder. result 9 when
// nothing was resolved, 0 when at least one path was made absolute or found.
void REPAIR_RASTER_LINKS(uint8_t* dbcb, const char* folder, int32_t* result);

// The steps, for tests and for the file dialog module. Paths hold 256 bytes.
bool RESOLVE_LINK(bool background, const char* folder, char* path, bool* changed);
bool MISSING_RASTER_DIALOG(bool background, char* path, bool* remember);
bool CHECK_IMAGE_FILE(const char* path);
bool IS_ABSOLUTE(const char* path);
void MAKE_ABSOLUTE(char* path, const char* folder);
bool MESSAGE_CONFIRM(const char* text);

}  // extern "C"
