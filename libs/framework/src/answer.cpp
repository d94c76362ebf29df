// The one-byte answer of a sub-task: the low byte of the work procedure's
// result. A result whose low byte is 0 but which is not 0 itself (256, 512,
// ...) is a failure and answers 255, so that it never reads as success.
#include "framework/framework.h"

extern "C" uint8_t FW_ANSWER_BYTE(int32_t result) {
  uint8_t low = uint8_t(result & 0xFF);
  if (low == 0 && result != 0) return 255;
  return low;
}
