// Full path of a sheet's drawing: its form folder and its data name.
#include "cabinet_path.h"

extern "C" void ZGETSDRF(int32_t sheet, uint8_t* path80) {
  std::string folder = flsvcli::sheet_form_folder(sheet);
  uint8_t name[13] = {};
  GET_SDNA(sheet, name);
  flsvcli::put_pstr(path80, folder + "\\" + std::string(qor::pstr_view(name)), 80);
}
