// The road checks answer what the workspace settings say and record each
// call in the session's log.
#include <gtest/gtest.h>

#include <string>

#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y4roadap/y4roadap.h"

TEST(RoadAp, AnswersFromSettingsAndLogsEachCall) {
  qortest::TempWorkspace ws;
  uint8_t dbcb[284] = {};
  EXPECT_EQ(VARNOK_ROAD_START(), 0);
  EXPECT_EQ(NBXROADD_CHK(dbcb, 1), 0);
  ASSERT_TRUE(qor::reg::set_dword(qor::reg::Hive::LocalMachine,
                                  std::string(qor::reg::kQorKey) + "\\QorROAD", "NBXROADPCHK", 2));
  EXPECT_EQ(NBXROADP_CHK(dbcb), 2);
  EXPECT_EQ(NBXROADS_CHK(dbcb), 0);
  EXPECT_EQ(qortest::read_file(qor::run_log_path(y4roadap::kLogName)),
            "VARNOK_ROAD_START -> 0\nNBXROADD_CHK 1 -> 0\nNBXROADP_CHK -> 2\nNBXROADS_CHK -> 0\n");
}
