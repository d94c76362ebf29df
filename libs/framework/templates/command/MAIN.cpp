// Command template: runs the program's command loop, then tells the base
// system's server task that the command has ended.
#include "framework/framework.h"
#include "framework/outside.h"

extern "C" {

void MAIN() {
  COMMAND();
  COMDTERM();
}

void COMDTERM() {
  TCB link{};  // neither kept nor unlinked
  uint8_t notice[2];
  qor::st_i16(notice, 40);
  fw::call_log("COMDTERM");
  SRVLNK2(&link, "Nubex   ");
  P_SEND(&link, notice, 2);
}

}  // extern "C"
