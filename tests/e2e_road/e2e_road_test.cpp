// Road conditions between two tasks under qorhost, and a task under a wrong
// CAD system: one message, the end notice, exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

// Writes the command to a message file that the host sends to ROADTASK. `answer` is the number of
// bytes to receive back, so it follows the reply expected: 2 for "OK", 4 for "READ". `env` reaches
// the host process, for example to name a console record.
qortest::Run run_task(qortest::HostWorkspace& ws, const char* command, size_t answer,
                      const qortest::Env& env = {}) {
  const auto msg = ws.write(std::string(command) + ".msg", std::string("text8 ") + command + "\n");
  return ws.host({"run", "ROADTASK", "--send", msg.string(), "--recv", std::to_string(answer)}, env);
}

// The snapshot named `name` in a record file.
std::string snapshot_in(const std::string& record, const std::string& name) {
  // The newline belongs to the search text, so "main" does not match a snapshot whose name merely
  // starts with it. An unknown name gives an empty string; a snapshot without a closing "---" runs
  // to the end of the record.
  const std::string head = "--- snapshot " + name + "\n";
  size_t at = record.find(head);
  if (at == std::string::npos) return {};
  at += head.size();
  size_t end = record.find("---\n", at);
  return record.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The search moves on by one byte after each hit, so overlapping hits count too: "aa" occurs twice
// in "aaa".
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
  // Must use the same workspace as WRITE: the conditions pass from one host run to the next only
  // through what is stored there.
  auto r = run_task(ws, "READ", 2);
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 bytes"), std::string::npos) << r.out;
}

TEST(RoadTasks, WrongSystemShowsOneMessageAndEnds) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  // Stores system id 2 in the place where WRITE stores 15, so it has to run before READONLY.
  run_task(ws, "WRONGID", 2);
  const std::string record = (ws.dir() / "record.txt").string();
  // The 4 bytes would be "READ", sent only if the recall returned; here the task ends inside it
  // with code 1.
  auto r = run_task(ws, "READONLY", 4, {{"QOR_CONSOLE_RECORD", record}});
  EXPECT_NE(r.out.find("task ended with code 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("end notices: 1"), std::string::npos) << r.out;
  const std::string rec = qortest::read_file(record);
  const std::string message(reinterpret_cast<const char*>(u8"ＣＡＤシステム条件設定されていません。"));
  EXPECT_EQ(count(rec, message), 1) << rec;
}

TEST(RoadTasks, ConsoleKitOnTheHostsDrawing) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  ASSERT_TRUE(ws.open());
  const char* kDrawing = "B:\\DRAW\\ROAD.DRW";
  std::filesystem::create_directories(qor::Workspace::drive_root('B') / "DRAW");
  {
    // The drawing starts empty and is closed before the host opens it, so the elements counted
    // later come from the task alone.
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.close();
  }
  // One input for each wait of the task: popup 1 ends the field input, key 8 the nested window's
  // wait, key 5 the error box. Each snapshot is taken before the input that leaves its window.
  const std::string script = ws.write("console.txt",
                                      "snapshot main\n"
                                      "popup 1\n"
                                      "snapshot nested\n"
                                      "key 8\n"
                                      "snapshot box\n"
                                      "key 5\n").string();
  const std::string record = (ws.dir() / "console-record.txt").string();
  const auto msg = ws.write("console.msg", "text8 CONSOLE\n");
  auto r = ws.host({"--drawing", kDrawing, "run", "ROADTASK", "--send", msg.string(), "--recv", "6"},
                   {{"QOR_CONSOLE_SCRIPT", script}, {"QOR_CONSOLE_RECORD", record}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("4B 45 59 20 33 31"), std::string::npos) << r.out;  // "KEY 31"
  const std::string rec = qortest::read_file(record);
  EXPECT_EQ(count(rec, "CON_ERREND"), 1) << rec;
  // The recorded width is one more than the task passes: 39 gives 40 here, 25 gives 26 for the
  // nested window.
  EXPECT_NE(rec.find("CON_OPEN #1 40 20"), std::string::npos) << rec;
  EXPECT_NE(rec.find("CON_OPEN #2 26 5"), std::string::npos) << rec;
  // The second line was taken back by the undo step: one line is left.
  const auto elements = drawfix::read_elements(kDrawing);
  EXPECT_EQ(elements.size(), 1u);

  const std::string snaps = snapshot_in(rec, "main") + snapshot_in(rec, "nested") + snapshot_in(rec, "box");
  const std::string golden = std::string(E2E_ROAD_GOLDEN) + "/console_kit.txt";
  // With QOR_UPDATE_GOLDEN starting with "1" the snapshots replace the golden file and nothing is
  // compared.
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1')
    qortest::write_file(golden, snaps);
  else
    EXPECT_EQ(snaps, qortest::read_file(golden));
}

TEST(RoadTasks, SymbolsOfTwoSectionsKeptAcrossRuns) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  auto e = run_task(ws, "SYMEDIT", 2);
  EXPECT_NE(e.out.find("task ended with code 0"), std::string::npos) << e.out;
  auto r = run_task(ws, "SYMREAD", 2);
  EXPECT_NE(r.out.find("2 bytes"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("4F 4B"), std::string::npos) << r.out;  // "OK"
  // Section 20.0 was the second one edited and SYMREAD erased it, so its file is gone; asking for
  // a new section's name does not create one.
  EXPECT_FALSE(std::filesystem::exists(ws.dir() / "drives" / "B" / "ROAD" / "SYS" / "FKIGO002.FIL"));
  // a run killed after two changes: the next one finds both sections
  run_task(ws, "SYMKILL", 2);
  // The killed run sends no answer, so only this one can show that sections 40.0 and 50.0 were
  // stored before the library was closed.
  auto f = run_task(ws, "SYMFIND", 2);
  EXPECT_NE(f.out.find("4F 4B"), std::string::npos) << f.out;
}
