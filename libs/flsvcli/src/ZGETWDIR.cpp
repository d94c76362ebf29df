// The everyday folders: sheet data (kind 10), work (16) and environment
// (12), each with one backslash appended. The service answers folders
// without a trailing backslash; a path of 80 characters has no room for it
// and comes back unchanged.
#include "flsvc_block.h"

namespace {

int32_t folder_with_separator(int32_t kind, uint8_t* path80) {
  int32_t rc = ZGET_DIR(1, kind, path80);
  if (rc == 0 && path80[0] < 80) path80[1 + path80[0]++] = '\\';
  return rc;
}

}  // namespace

extern "C" {

int32_t ZGETSDIR(uint8_t* path80) { return folder_with_separator(10, path80); }
int32_t ZGETWDIR(uint8_t* path80) { return folder_with_separator(16, path80); }
int32_t ZGETENVD(uint8_t* path80) { return folder_with_separator(12, path80); }

}  // extern "C"
