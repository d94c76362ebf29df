// The user of the editor core's tests: message boxes noted and answered.
// (fake_window.h has the controller tests' RecordingUi; both are linked into
// one test program, so their names must differ.)
#pragma once

#include <string>
#include <vector>

#include "shteditr_core/ports.h"

namespace shtedtest {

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
