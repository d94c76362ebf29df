// Message windows of the layer editor's operations: a message that waits
// for a key, and a notice that stays while a long piece of work runs.
#include "warning.h"

#include <cstring>
#include <string_view>

#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace {

CCB WARN_CCB{};
bool WARN_OPEN_FLAG = false;

constexpr int32_t kErrorColour = 6;
constexpr int32_t kRunningColour = 1;
constexpr int32_t BRINK_ATTR = 1;

// The message's bytes: at most 80, never half a double-byte character.
std::string_view msg80(const char* msg) {
  std::string_view s = msg ? std::string_view(msg) : std::string_view();
  return s.substr(0, qor::safe_cut(s, 80));
}

}  // namespace

extern "C" {

void DISP_ERROR(const char* msg) {
  std::string_view s = msg80(msg);
  const int32_t n = int32_t(s.size());
  CCB ccb{};
  CON_OPEN(&ccb, n + 2, 1);
  CON_LOCATE(&ccb, 0, 0);
  CON_COLOR(&ccb, kErrorColour);
  DSP_STRING(&ccb, n, s.data());
  CON_COLOR(&ccb, -1);
  CON_LOCATE(&ccb, 0, n);
  GET_FUNCTION(&ccb);
  CON_CLOSE(&ccb);
}

void WARNING_WINDOW_OPEN(int32_t warn_h, int32_t warn_w) {
  CON_OPEN(&WARN_CCB, warn_h, warn_w);
  WARN_OPEN_FLAG = true;
}

void WARNING_WINDOW_CLOSE(void) {
  if (WARN_OPEN_FLAG) CON_CLOSE(&WARN_CCB);
  WARN_OPEN_FLAG = false;
}

void DISP_RUNNING(const char* msg) {
  if (!WARN_OPEN_FLAG) return;
  std::string_view s = msg80(msg);
  CON_LOCATE(&WARN_CCB, 0, 0);
  CON_COLOR(&WARN_CCB, kRunningColour);
  CON_ATTR(&WARN_CCB, BRINK_ATTR);
  DSP_STRING(&WARN_CCB, int32_t(s.size()), s.data());
  CON_ATTR(&WARN_CCB, 0);
  CON_COLOR(&WARN_CCB, -1);
}

void WARNING_INIT(void) { WARN_OPEN_FLAG = false; }

void WARNING_FINISH(void) { WARNING_WINDOW_CLOSE(); }

}  // extern "C"
