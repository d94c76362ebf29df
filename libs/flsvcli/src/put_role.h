// Replacing the item of one role in a sheet's file-name list (module-private).
#pragma once

#include "cabinet_path.h"

namespace flsvcli {

inline void put_role(int32_t sheet, const char* role, const uint8_t* path80) {
  uint8_t prefix[4];
  put_pstr(prefix, role, 3);
  ZDELSDT2(sheet, prefix);
  std::string rest = strip_folder(qor::pstr_view(path80), sheet_form_folder(sheet));
  if (rest.empty()) return;
  uint8_t item[16];
  put_pstr(item, std::string(role) + rest, 15);
  SET_SDFA(sheet, item);
}

}  // namespace flsvcli
