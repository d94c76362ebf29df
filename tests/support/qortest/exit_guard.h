// A test program whose code may end the process with exit() (a wrong CAD
// system ends a road program with code 0): once its cases have started, an
// exit before they are all done fails the run (exit code 3) with a line
// naming the program. Registered once in the test source:
//   [[maybe_unused]] auto* const g_guard = qortest::guard_exit("my_test");
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace qortest {

class ExitGuard : public ::testing::Environment {
 public:
  explicit ExitGuard(const char* program) { name() = program; }
  void SetUp() override {
    std::atexit([] {
      if (!finished()) {
        std::fprintf(stderr, "%s: the program ended inside a case\n", name());
        std::_Exit(3);
      }
    });
  }
  void TearDown() override { finished() = true; }

 private:
  static const char*& name() {
    static const char* n = "";
    return n;
  }
  static bool& finished() {
    static bool f = false;
    return f;
  }
};

inline ::testing::Environment* guard_exit(const char* program) {
  return ::testing::AddGlobalTestEnvironment(new ExitGuard(program));
}

}  // namespace qortest
