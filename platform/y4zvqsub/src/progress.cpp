// The progress window: a window of its own with the text and a count line.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "y4zvqsub/y4zvqsub.h"

namespace {

// One progress window serves the whole process, kept in a static object that the three exports
// share. Its open flag makes a count without a window do nothing and lets the end call come at any
// time.
struct Progress {
  CCB ccb{};
  bool open = false;
  int32_t maximum = 0;
};

Progress& progress() {
  static Progress p;
  return p;
}

void show_count(Progress& p, int32_t count) {
  const std::string line = std::to_string(count) + "/" + std::to_string(p.maximum);
  // The line is cleared first, so a shorter count leaves no characters of a longer one behind.
  CON_ERASE(&p.ccb, 1, 0, 1, 39);
  CON_LOCATE(&p.ccb, 1, 1);
  DSP_STRING(&p.ccb, int32_t(line.size()), line.data());
}

}  // namespace

extern "C" void PROGRESS_STT(const uint8_t* text80, int32_t maximum) {
  Progress& p = progress();
  // The close must come before the reset, which wipes the control block the window is closed with.
  if (p.open) CON_CLOSE(&p.ccb);
  p = Progress{};
  p.maximum = std::max(maximum, 0);
  std::string text(qor::pstr_view(text80));
  // 38 bytes from column 1 leave one column free at either side of the 40.
  text.resize(qor::safe_cut(text, 38));
  CON_OPEN(&p.ccb, 40, 2);
  p.open = true;
  CON_LOCATE(&p.ccb, 0, 1);
  DSP_STRING(&p.ccb, int32_t(text.size()), text.data());
  show_count(p, 0);
}

extern "C" void PROGRESS_MID(int32_t count) {
  Progress& p = progress();
  if (!p.open) return;
  show_count(p, std::clamp(count, 0, p.maximum));
}

extern "C" void PROGRESS_END(void) {
  Progress& p = progress();
  if (p.open) CON_CLOSE(&p.ccb);
  p = Progress{};
}
