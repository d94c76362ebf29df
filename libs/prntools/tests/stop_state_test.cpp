#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "prntools/stop_state.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"

TEST(StopState, AnotherProcessStopsOneDeviceOnly) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(TqdState_StopGet(12001), 0);  // not mapped yet: never stops
  ASSERT_EQ(TqdState_StopGetInit(), 1);
  EXPECT_EQ(TqdState_StopGet(12001), 0);
  // The print system, in a process of its own, asks device 12001 (slot 3)
  // to stop; device 12002 (slot 5) goes on.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* b = static_cast<uint8_t*>(nubex::shared_block("SHAREMEM_TQDSTATE", prnstate::kBlockSize, false, nubex::BlockScope::kWorkspace));
    if (b == nullptr) ::_exit(1);
    const int32_t ids[2] = {12001, 12002};
    std::memcpy(b + 1024 + 128 * 3, &ids[0], 4);
    b[1024 + 128 * 3 + 104] = 1;
    std::memcpy(b + 1024 + 128 * 5, &ids[1], 4);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(TqdState_StopGet(12001), 1);
  EXPECT_EQ(TqdState_StopGet(12002), 0);
  EXPECT_EQ(TqdState_StopGet(777), 0);  // in no slot
  TqdState_Release();
  EXPECT_EQ(TqdState_StopGet(12001), 0);
}
