// The glyph control file on damaged bytes: each input is the control file
// "VOKGAIJI.CTL" of a workspace whose program folder holds two small glyph
// files; the application's glyph file is opened and its codes handed out.
// No count, however long or odd, may overflow or run past the codes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/gaiji.h"

namespace {

struct Setup {
  qortest::TempWorkspace ws;
  Setup() {
    qor::set_current_drive('A');
    qortest::write_file(ws.drive('A') / "ONE.FNT", std::string(116 * 3, '\x55'));
    qortest::write_file(ws.drive('A') / "TWO.FNT", std::string(116 * 2 + 7, '\x2A'));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  qortest::write_file(setup.ws.drive('A') / "VOKGAIJI.CTL", std::string(reinterpret_cast<const char*>(data), size));
  for (const char* name : {"TWO.FNT", "B:\\DIR\\ONE.FNT", "NONE.FNT"}) {
    AP_TOKUJI_OPEN(qor::PStr(name).raw());
    uint8_t codes[2 * 8] = {};
    int32_t count = 8;
    AP_TOKUJI_SET(2, codes, &count);
    if (count < 0 || count > 8) __builtin_trap();
    AP_TOKUJI_CLOSE();
  }
  return 0;
}
