// Stores a sheet's drawing file name, relative to its form folder when the
// file lies inside it.
#include "cabinet_path.h"

extern "C" void ZPUTSDRF(int32_t sheet, const uint8_t* path80) {
  std::string folder = flsvcli::sheet_form_folder(sheet);
  std::string name = flsvcli::strip_folder(qor::pstr_view(path80), folder);
  uint8_t text[13];
  flsvcli::put_pstr(text, name, 12);
  SET_SDNA(sheet, text);
}
