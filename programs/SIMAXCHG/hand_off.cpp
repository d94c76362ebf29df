// The hand-off of a SIMA file to the route converter HWYSIMCV: one task
// channel, the request records one message each, one answer byte.
#include <cstring>

#include "qcore/text.h"
#include "simaxchg.h"
#include "y4nubexd/y4nubexd.h"

namespace simaxchg {

void HWYSIMCV(uint8_t first, uint8_t second, const std::string& file, uint8_t opt1, uint8_t opt2,
              uint8_t opt3, uint8_t& answer) {
  TCB tcb{};
  if (TSKOPEN(&tcb, "A:HWYSIMCV.EXE ", " ") != 0) return;
  const char tag[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  auto byte = [&](uint8_t b) { P_SEND(&tcb, &b, 1); };
  P_SEND(&tcb, tag, 8);
  byte(0);
  byte(1);
  byte(first);
  byte(second);
  uint8_t name[81] = {};
  qor::pstr_set(name, file.substr(0, qor::safe_cut(file, 80)), 80);
  P_SEND(&tcb, name, 81);
  byte(opt1);
  byte(opt2);
  byte(opt3);
  P_RECV(&tcb, &answer, 1);
  TSKCLS(&tcb);
}

}  // namespace simaxchg
