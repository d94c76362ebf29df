// Removes every item of a sheet's file-name list whose first three
// characters equal the prefix.
#include "cabinet_path.h"

extern "C" void ZDELSDT2(int32_t sheet, const uint8_t* prefix80) {
  std::string_view prefix = qor::pstr_view(prefix80);
  int32_t n = 0;
  GET_SDCA(sheet, &n);
  int32_t k = 1;
  for (int32_t pass = 0; pass < n; ++pass) {
    uint8_t item[16] = {};
    GET_SDFA(sheet, k, item);
    std::string_view it = qor::pstr_view(item);
    if (it.size() >= 3 && it.substr(0, 3) == prefix)
      DEL_SDFA(sheet, k);  // the next item moves up into place k
    else
      ++k;
  }
}
