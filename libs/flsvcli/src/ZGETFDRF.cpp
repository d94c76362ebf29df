// Full path of a form's data file; empty when the form names none.
#include "cabinet_path.h"

extern "C" void ZGETFDRF(int32_t form, uint8_t* path80) {
  uint8_t name[13] = {};
  GET_FDNA(form, name);
  std::string_view n = qor::pstr_view(name);
  if (n.empty()) {
    path80[0] = 0;
    return;
  }
  flsvcli::put_pstr(path80, flsvcli::folder_of(3, 0) + "\\" + std::string(n), 80);
}
