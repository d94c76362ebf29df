// Message-board reset: an empty application message of kind 0.
#include "y4appkit/console.h"
#include "y4appkit/message_board.h"

extern "C" {

void PUT_MBD_INIT_NAME(void) {
  uint8_t area[256] = {};
  PUT_MESSAGE_APAREA(area);
}

}  // extern "C"
