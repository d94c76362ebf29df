// The fixture of an end-to-end test of a cross-section task under qorhost:
// a workspace of its own, made and opened in this process, filled by the
// test's own `fill` (its sections, in the FX tables served here) before
// each case. For tests that link what qortest/host.h and
// qortest/road_fieldbook.h need.
#pragma once

#include <gtest/gtest.h>

#include "qortest/host.h"

namespace qortest::roadfb {

class CrossSectionTask : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ws.init().code, 0);
    ASSERT_TRUE(ws.open());
    fill();
  }
  // The case's workspace made ready; a fatal failure stops the case.
  virtual void fill() = 0;

  HostWorkspace ws;
};

}  // namespace qortest::roadfb
