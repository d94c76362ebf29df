// Process-wide coordinate-convention switches.
#include "y4appkit/survey.h"

namespace {
int32_t g_sorm = 0;
int32_t g_eorz = 0;
}  // namespace

extern "C" {

void SET_SORM(int32_t value) { g_sorm = value; }
void SET_EORZ(int32_t value) { g_eorz = value; }
// Only the low byte comes back, so a stored 256 reads as 0 and -1 reads as 255.
uint8_t CUR_SORM(void) { return static_cast<uint8_t>(g_sorm & 0xFF); }
uint8_t CUR_EORZ(void) { return static_cast<uint8_t>(g_eorz & 0xFF); }

}  // extern "C"
