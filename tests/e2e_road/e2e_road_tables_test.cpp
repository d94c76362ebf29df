// The road field-book tables and the road-database link of a task under
// qorhost: the host serves "RELSTOR9" and "HWYDAT  " over the session
// socket; one task writes, a second one reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

qortest::Run run_task(qortest::HostWorkspace& ws, const char* command) {
  const auto msg = ws.write(std::string(command) + ".msg", std::string("text8 ") + command + "\n");
  return ws.host({"run", "RDBTASK", "--send", msg.string(), "--recv", "2"});
}

}  // namespace

TEST(RoadTables, WrittenByOneTaskReadByAnother) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  auto w = run_task(ws, "TABLES");
  EXPECT_NE(w.out.find("task ended with code 0"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("4F 4B"), std::string::npos) << w.out;  // "OK": every step ran
  const auto sys = ws.root() / "drives" / "B" / "ROAD" / "SYS";
  for (const char* f : {"SOJRSN00.DBF", "FXODAT00.DBF", "FXODAN00.ND2", "SOODAT00.NDX"})
    EXPECT_TRUE(std::filesystem::exists(sys / f)) << f;
  auto r = run_task(ws, "TABREAD");
  EXPECT_NE(r.out.find("4F 4B"), std::string::npos) << r.out;
}
