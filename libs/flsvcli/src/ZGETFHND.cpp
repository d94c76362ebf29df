// Full path of a form's "hdt" companion file; empty when it has none.
#include "cabinet_path.h"

extern "C" void ZGETFHND(int32_t form, uint8_t* path80) {
  int32_t n = 0;
  GET_FPCA(form, &n);
  for (int32_t i = 1; i <= n; ++i) {
    uint8_t part[16] = {};
    GET_FPGA(form, i, part);
    std::string_view p = qor::pstr_view(part);
    if (p.size() > 4 && p.substr(0, 3) == "hdt") {
      flsvcli::put_pstr(path80, flsvcli::folder_of(3, 0) + "\\" + std::string(p.substr(3)), 80);
      return;
    }
  }
  path80[0] = 0;
}
