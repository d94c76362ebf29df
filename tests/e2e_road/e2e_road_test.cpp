// Road conditions between two tasks under qorhost, and a task under a wrong
// CAD system: one message, the end notice, exit code 0.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

qortest::Run run_task(qortest::HostWorkspace& ws, const char* command, size_t answer,
                      const qortest::Env& env = {}) {
  const auto msg = ws.write(std::string(command) + ".msg", std::string("text8 ") + command + "\n");
  return ws.host({"run", "ROADTASK", "--send", msg.string(), "--recv", std::to_string(answer)}, env);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(RoadTasks, ConditionsWrittenByOneReadByAnother) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  auto w = run_task(ws, "WRITE", 2);
  EXPECT_NE(w.out.find("task ended with code 0"), std::string::npos) << w.out;
  auto r = run_task(ws, "READ", 2);
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 bytes"), std::string::npos) << r.out;
}

TEST(RoadTasks, WrongSystemShowsOneMessageAndEnds) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  run_task(ws, "WRONGID", 2);
  const std::string record = (ws.dir() / "record.txt").string();
  auto r = run_task(ws, "READONLY", 4, {{"QOR_CONSOLE_RECORD", record}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("end notices: 1"), std::string::npos) << r.out;
  const std::string rec = qortest::read_file(record);
  const std::string message(reinterpret_cast<const char*>(u8"ＣＡＤシステム条件設定されていません。"));
  EXPECT_EQ(count(rec, message), 1) << rec;
}
