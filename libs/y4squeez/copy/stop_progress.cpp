// The stop question and the progress window of the copy engine.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"
#include "y4squeez/prm_cpy.h"

namespace {

std::function<bool()>& stop_question() {
  static std::function<bool()> f;
  return f;
}

// The question window: "1" stops, "2" (or a function key) goes on.
bool ask_console() {
  static const char kQuestion[] = "コンバート処理を中断しますか [2] 1:中断 2:続行";
  const int32_t cols = int32_t(sizeof kQuestion - 1) + 4;
  CCB ccb{};
  CON_OPEN(&ccb, cols + (cols & 1), 1);
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, int32_t(sizeof kQuestion - 1), kQuestion);
  int32_t answer = 2;
  for (;;) {
    int32_t value = 0, status = 0;
    IINT(&ccb, 0, int32_t(sizeof kQuestion - 1) + 1, 2, &value, &status);
    if (status != 0) { answer = 2; break; }  // a function key
    if (value == 1 || value == 2) { answer = value; break; }
    BUZZER(&ccb);
  }
  CON_CLOSE(&ccb);
  return answer == 1;
}

struct Progress {
  bool open = false;
  CCB ccb{};
  int32_t columns = 0;
  int32_t shown = -1;
};
Progress& progress() {
  static Progress p;
  return p;
}

void draw_progress(Progress& p, int32_t percent, int32_t value) {
  static const char kBlock[] = "■";
  int32_t blocks = std::clamp(percent, 0, 100) / 5;
  std::string bar;
  for (int32_t i = 0; i < blocks; ++i) bar += kBlock;
  CON_ERASE(&p.ccb, 0, 0, 0, p.columns - 1);
  CON_LOCATE(&p.ccb, 0, 0);
  if (!bar.empty()) DSP_STRING(&p.ccb, int32_t(bar.size()), bar.data());
  CON_LOCATE(&p.ccb, 1, 0);
  DSP_INT(&p.ccb, value, 3);
  p.shown = value;
}

}  // namespace

namespace squeez {
void set_stop_question(std::function<bool()> ask) { stop_question() = std::move(ask); }
}  // namespace squeez

extern "C" {

void TEISHI() { SFLGRST(8); }

void TEISHI_NOP() {}

bool TEISHI_ASK() {
  if (auto& ask = stop_question()) return ask();
  if ((SFLGTEST() & 0x0F) < 8) return false;
  CANCEL_FORBIT();
  bool stop = ask_console();
  CANCEL_ALLOW();
  SFLGRST(8);
  return stop;
}

void MESSAGE_OPEN(const uint8_t* caption255) {
  Progress& p = progress();
  std::string caption(reinterpret_cast<const char*>(caption255 + 1), caption255[0]);
  // Forty bytes hold the whole bar (twenty double-byte blocks).
  p.columns = std::max<int32_t>({20, int32_t(caption.size()) + 4, 40});
  if (p.open) {
    CHG_WINDSIZE(&p.ccb, p.columns, 2);
  } else {
    CON_OPEN(&p.ccb, p.columns, 2);
    p.open = true;
  }
  qor::PStr title(caption);
  DSP_TITLE(&p.ccb, title.raw());
  draw_progress(p, 0, 0);
}

void MESSAGE(int32_t percent, int32_t value) {
  Progress& p = progress();
  if (!p.open || value == p.shown) return;
  draw_progress(p, percent, value);
}

void MESSAGE_CLOSE() {
  Progress& p = progress();
  if (!p.open) return;
  draw_progress(p, 100, 100);
  CON_CLOSE(&p.ccb);
  p = Progress{};
}

void TRIM_LEADBYTE(uint8_t* text255) {
  // A lead byte without its second byte is one that starts a character at
  // the end of the text.
  size_t n = text255[0];
  for (;;) {
    size_t i = 0;
    bool dangling = false;
    while (i < n) {
      if (qor::is_lead(text255[1 + i], qor::LeadSet::Cp932)) {
        if (i + 1 >= n) { dangling = true; break; }
        i += 2;
      } else {
        ++i;
      }
    }
    if (!dangling) break;
    --n;
  }
  text255[0] = uint8_t(n);
}

}  // extern "C"
