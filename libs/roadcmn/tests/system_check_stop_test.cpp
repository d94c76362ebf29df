// A test program whose fixture forgot the road system's ids: the first
// condition transfer stops it at the system check. ctest expects this
// program to fail (WILL_FAIL); should the check ever end a program with a
// success code again, the entry fails.
#include <gtest/gtest.h>

#include <vector>

#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"

TEST(SystemCheckStop, AProgramStoppedByTheCheckFails) {
  qortest::TempWorkspace ws;
  std::vector<uint8_t> rec(road::kGrJknSize, 0);
  road::RCL_GRJKN(3, rec.data());  // no road system id: ends the program here
  SUCCEED();
}
