// The 32-bit value of an operation record, read with the program's block on
// the program's link; the body is Y4APPKIT's (y4appkit/edb_client.h).
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void READ_OPEREC(int32_t id, int32_t* value, int32_t* rc) {
  appkit::oprc_read_value(OPRC_SEND_RECV, PROGRAM_OCB.raw, id, value, rc);
}
