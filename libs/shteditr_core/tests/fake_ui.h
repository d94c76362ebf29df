// The user of the editor core's tests: message boxes noted and answered.
#pragma once

#include <string>
#include <vector>

#include "shteditr_core/ports.h"

namespace shtedtest {

// Named apart from fake_window.h's RecordingUi: both live in one test program.
struct NotingUi : shted::UiPort {
  int beeps = 0;
  std::vector<std::string> shown;
  shted::Answer answer = shted::Answer::kYes;
  void beep() override { ++beeps; }
  shted::Answer message_box(const std::string& text, shted::BoxKind, shted::Buttons) override {
    shown.push_back(text);
    return answer;
  }
};

}  // namespace shtedtest
