// A task that reads and stores page 3 of the calculation conditions. Its
// starter sends an 8-character verb:
//   "PUT" and 26 bytes: page 3 is loaded and value bytes 1 to 26 stored
//   "GET": nothing is stored
// The answer is value bytes 1 to 32 of page 3 as the server then has them.
#include <cstdint>
#include <string_view>

#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/conditions.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("JKNTASK",
                                      "a test task that reads and stores page 3 of the calculation "
                                      "conditions.",
                                      "Reads and writes: the calculation conditions.")))
    return 0;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  char verb[8] = {};
  if (C_RECV(&channel, verb, 8) != 0) return 1;
  uint8_t page[32] = {};
  if (qor::get_fixed(verb, 8) == "PUT") {
    uint8_t values[26] = {};
    if (C_RECV(&channel, values, 26) != 0) return 1;
    GET_PART_JYOUKEN(3, page);
    PUT_PART_JYOUKEN(3, values);
  }
  GET_PART_JYOUKEN2(3, page);
  C_SEND(&channel, page, 32);
  return 0;
}
