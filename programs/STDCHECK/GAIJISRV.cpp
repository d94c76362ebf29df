// GAIJISRV: registration of the command's user-defined characters.
#include "gaijisrv.h"

#include <cstring>

#include "qcore/text.h"
#include "y4tokuji/y4tokuji.h"

namespace {

uint8_t g_codes[kGaijiCodeCount * 2] = {};

}  // namespace

extern "C" {

void LOADTHISCOMMANDGAIJI() {
  qor::PStr file("A:CADGAIJI.PAT");
  TOKUJI_OPEN(file.raw());
  // Offsets count bytes, two per code: 15 codes take bytes 0 to 29, the single one 30 and 31, the
  // last two 32 to 35.
  TOKUJI_SET(337, g_codes, 15);
  TOKUJI_SET(585, g_codes + 30, 1);
  TOKUJI_SET(451, g_codes + 32, 2);
  TOKUJI_CLOSE();
}

void GETGAIJIREC(uint8_t* codes) { std::memcpy(codes, g_codes, sizeof g_codes); }

}  // extern "C"
