// A program starter for the editor core's tests: notes each argument
// vector and starts nothing.
#pragma once

#include <string>
#include <vector>

#include "shteditr_core/ports.h"

namespace shtedtest {

struct FakeRunner : shted::ProcessRunner {
  std::vector<std::vector<std::string>> started;
  bool Start(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return true;
  }
};

}  // namespace shtedtest
