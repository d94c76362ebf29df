// The operation folder of the file-and-folder service (kind 5), ending in "\".
#include <string>

#include "flsvcli/flsvcli.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"

extern "C" int32_t ZGETOPRD(uint8_t* path80) {
  uint8_t folder[81] = {};
  const int32_t rc = ZGET_DIR(1, 5, folder);
  if (rc != 0) return rc;
  std::string path(qor::pstr_view(folder));
  path += '\\';
  qor::pstr_set(path80, path, 80);
  return 0;
}
