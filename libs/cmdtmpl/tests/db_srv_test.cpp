// Edit blocks of a command on the host's drawing: the block is opened by the
// first step only, a break point marks each later one, and the undo list is
// started once per command.
#include <gtest/gtest.h>

#include "cmdtmpl/cmdtmpl.h"
#include "y4dbcal/call_log.h"

TEST(DbSrv, StepUndoBeforeAnyStepTouchesNothing) {
  CMCB cmcb{};
  y4dbcal::call_log_on();
  bool done = true;
  DATA_BASE_STEP_RECOVER2(cmcb.dbcb, &done);
  EXPECT_FALSE(done);
  EXPECT_EQ(y4dbcal::call_count("DB_STEP_RECOVER"), 0);
  y4dbcal::call_log_off();
}
