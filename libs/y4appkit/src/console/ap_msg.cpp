// Module AP_MSG: the message line of a long step, the application error
// and warning windows that wait for acknowledgement, the system error.
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"

namespace {

// The message window (one per process).
struct MessageWindow {
  CCB ccb{};
  bool open = false;
};
MessageWindow& msg() {
  static MessageWindow m;
  return m;
}

// The widest acknowledgement window; a longer message is cut to fit it.
constexpr size_t kWidest = 74;

void acknowledge(const uint8_t* text80, int32_t colour) {
  std::string t = appkit::text_upto(text80, 80);
  // A message too long for the widest window is cut at a whole character
  // rather than not shown at all.
  if (t.size() + 1 > kWidest) t.resize(qor::safe_cut(t, kWidest - 1));
  const int32_t n = int32_t(t.size());
  const int32_t w = n % 2 == 0 ? n + 2 : n + 1;
  CCB ccb{};
  qor::PStr none;
  OPN_WND2(&ccb, 1, w, none.raw(), 2, 2);
  CON_COLOR(&ccb, colour);
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, n, t.data());
  int32_t status = 0;
  do {
    CON_LOCATE(&ccb, 0, n + 1);
    GET_FUNCTION(&ccb);
    status = CON_RTN(&ccb);
  } while (status != 5 && status != 7 && status != 8);
  CON_CLOSE(&ccb);
}

}  // namespace

extern "C" {

void STT_MSG(const uint8_t* text80) {
  MessageWindow& m = msg();
  const std::string t = appkit::text_upto(text80, 80);
  qor::PStr none;
  OPN_WND2(&m.ccb, 1, int32_t(t.size()), none.raw(), 4, 4);
  CON_ATTR(&m.ccb, 1);
  qor::PStr p(t);
  CDSP_STR(&m.ccb, 1, 0, 0, p.raw());
  m.open = true;
}

void END_MSG(void) {
  MessageWindow& m = msg();
  if (m.open) CLS_WND(&m.ccb);
  m.open = false;
}

void APERROR(int32_t, const uint8_t* text80) { acknowledge(text80, 6); }
void APWARNING(int32_t, const uint8_t* text80) { acknowledge(text80, 4); }

void SYSERROR(int32_t code) {
  CCB scratch{};
  CON_OPEN(&scratch, 0, 0);
  ERROR_DISP(&scratch, code);
  CON_CLOSE(&scratch);
}

}  // extern "C"
