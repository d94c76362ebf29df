// A per-user unique path for a work number: the folder the service keeps
// for the number's mode and kind, then a fresh name from the service.
#include <string>
#include <string_view>

#include "flsvc_block.h"
#include "qcore/paths.h"

namespace {

// Mode and folder kind of a work number.
void mode_and_kind(int32_t n, int32_t* mode, int32_t* kind) {
  if (n < 50) {
    *mode = 1, *kind = n;
  } else if (n <= 97) {
    *mode = 3, *kind = 0;
  } else if (n == 98) {
    *mode = 1, *kind = 12;
  } else {
    *mode = 1, *kind = 16;
  }
}

// The service's name is used as one file name inside its folder: it may
// hold no separator, no drive and no "..".
bool plain_name(std::string_view name) {
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  return qor::host_path_in("/", name).ok();
}

}  // namespace

extern "C" int32_t ZGETUNIQ(int32_t n, uint8_t* path80) {
  int32_t mode = 0, kind = 0;
  mode_and_kind(n, &mode, &kind);
  uint8_t folder[81] = {}, name[81] = {};
  int32_t rc = ZGET_DIR(mode, kind, folder);
  if (rc == 0) rc = GET_UNAM(mode, name);
  if (rc != 0) return rc;
  if (!plain_name(qor::pstr_view(name))) return 4;
  std::string path(qor::pstr_view(folder));
  path += '\\';
  path += qor::pstr_view(name);
  flsvcli::put_pstr(path80, path, 80);
  return 0;
}
