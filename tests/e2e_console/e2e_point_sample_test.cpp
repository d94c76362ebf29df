// The point and distance sample task "A:PNTSAMPL.EXE" under qorhost on the
// session's entity database: a point given by its name and a distance,
// played from a script headless, then typed in tmux through the terminal
// front end, whose saved session replayed headless answers the same.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qortest/host.h"
#include "qortest/tmux_session.h"
#include "y4edbdll/entity_store.h"

namespace {

namespace fs = std::filesystem;

// A point entity of the session's store (no drawing lent).
void file_point(const std::string& name, int32_t fip) {
  fs::path dir = qor::host_path("B:\\QORDRAW.QDB").path;
  fs::create_directories(dir);
  EREC r{};
  r.JK = 1;
  r.FK = 1;
  r.FIP = fip;
  r.OPRC_ID = -1;
  r.ENM[0] = uint8_t(name.size());
  std::memcpy(r.ENM + 1, name.data(), name.size());
  qor::edb::EntityStore::open(dir)->put_entity(0, r);
}

const std::string kExpected = "PNT 0     25#S1\nDST 0 12.500\n";

TEST(PointSample, ScriptedHeadlessAndTypedInTmuxGiveTheSameAnswer) {
  qortest::HostWorkspace ws;
  auto init = ws.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(ws.open());
  file_point("    25#S1", 7);

  const std::string script = (ws.dir() / "point.txt").string();
  qortest::write_file(script, "type S1\ntype 12.5\n");
  auto r = ws.host({"run", "PNTSAMPL", "--recv", std::to_string(kExpected.size())},
                   {{"QOR_CONSOLE_SCRIPT", script}});
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_EQ(answer_text(r.out), kExpected) << r.out;

  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string saved = (ws.dir() / "session.txt").string();
  Tmux t;
  std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", "100", "-y", "32",
                               "-e", "LC_ALL=C.UTF-8", "-e", "TERM=xterm",
                               "-e", "QOR_CONSOLE_SAVE_SCRIPT=" + saved};
  for (auto& a : ws.argv({"run", "PNTSAMPL", "--tty"})) cmd.push_back(a);
  ASSERT_EQ(t.run(cmd), 0);
  t.run({"set-option", "-t", "s", "remain-on-exit", "on"});
  ASSERT_TRUE(t.shows(u8s(u8"点と距離"))) << t.pane();
  t.keys("S1");
  t.key("Enter");
  ASSERT_TRUE(t.shows("S1")) << t.pane();
  t.keys("12.5");
  t.key("Enter");
  ASSERT_TRUE(t.shows("task ended with code 0")) << t.pane();
  EXPECT_EQ(answer_text(t.pane()), kExpected) << t.pane();

  auto replay = ws.host({"run", "PNTSAMPL", "--recv", std::to_string(kExpected.size())},
                        {{"QOR_CONSOLE_SCRIPT", saved}});
  EXPECT_EQ(answer_text(replay.out), kExpected) << replay.out;
}

}  // namespace
