// The cut-in answer of the application message area and the helper tasks
// that the title-bar buttons start (field book, coordinates).
//
// The helper tasks are programs of their own that the host does not start
// yet: a run is recorded and answered at once, so that an input that
// started one goes on as after the task has ended.
#include <cstring>
#include <string>

#include "console_internal.h"
#include "y4appkit/console.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Application message area: a flag byte (1: a message is posted) and the
// 256-byte message; byte 0 of the message is its kind, byte 255 the cut-in
// mark ("I" allowed, "X" not).
constexpr int32_t kMessageArea = 0xFCE0;
constexpr int kMessageSize = 256;

std::string& runs() {
  static std::string r;
  return r;
}

}  // namespace

namespace appkit {

std::string helper_runs() { return runs(); }
void clear_helper_runs() { runs().clear(); }

}  // namespace appkit

extern "C" {

bool REP_MBD_CUT_ARI(void) {
  uint8_t area[1 + kMessageSize] = {};
  if (SYS_MEM_GET(kMessageArea, area, sizeof area) != 0) return true;
  if (area[0] == 0) return true;  // nothing posted
  // Reading takes the message off the area.
  const uint8_t flag = 0;
  SYS_MEM_PUT(kMessageArea, &flag, 1);
  const uint8_t* m = area + 1;
  if (m[0] == 3) return m[1] != 0;
  return m[kMessageSize - 1] == 'I';
}

void AP_YACHOU_TASK(void) { runs() += 'Y'; }
void AP_ZAHYO_TASK(void) { runs() += 'Z'; }

}  // extern "C"
