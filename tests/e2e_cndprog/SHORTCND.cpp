// A condition program that answers too little: it takes the exchange of
// the DXF condition call-out, answers 100 bytes of 0xEE in place of the
// 284-byte control block and a valid flag of 0, and ends.
#include <cstdint>
#include <cstring>

#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SHORTCND",
                                      "a test condition program that answers too little.",
                                      "Reads and writes: only its task channel.")))
    return 0;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  uint8_t dbcb[284], name[81];
  if (C_RECV(&channel, dbcb, 284) != 0 || C_RECV(&channel, name, 81) != 0) return 1;
  uint8_t part[100];
  std::memset(part, 0xEE, sizeof part);
  C_SEND(&channel, part, sizeof part);
  const uint8_t valid = 0;
  C_SEND(&channel, &valid, 1);
  return 0;
}
