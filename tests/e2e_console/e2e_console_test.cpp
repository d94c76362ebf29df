// The console sample task "A:CONSAMPL.EXE" run with `qorhost run CONSAMPL
// --tty`: a person's session played in tmux, its saved script replayed
// headless, and the terminal's modes after the host ends the task.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/pty.h"
#include "qortest/tmux_session.h"

namespace {

TEST(ConsoleTask, TerminalSessionInTmuxAndItsReplay) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  qortest::HostWorkspace ws;  // made by the host of the session (--init)
  std::string saved = (ws.dir() / "session.txt").string();
  std::string rec_tty = (ws.dir() / "tty.rec").string(), rec_replay = (ws.dir() / "replay.rec").string();
  Tmux t;
  std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", "100", "-y", "32",
                               "-e", "LC_ALL=C.UTF-8", "-e", "TERM=xterm",
                               "-e", "QOR_CONSOLE_SAVE_SCRIPT=" + saved,
                               "-e", "QOR_CONSOLE_RECORD=" + rec_tty};
  for (auto& a : ws.argv({"--init", "--from", ws.shipped().string(), "run", "CONSAMPL", "--tty"}))
    cmd.push_back(a);
  ASSERT_EQ(t.run(cmd), 0);
  t.run({"set-option", "-t", "s", "remain-on-exit", "on"});
  ASSERT_TRUE(t.shows(u8s(u8"コンソール見本"))) << t.pane();
  ASSERT_TRUE(t.shows(u8s(u8"整数"))) << t.pane();

  t.keys("42");
  t.key("Down");
  t.keys("3.25");
  t.key("Tab");
  t.keys(u8s(u8"測量A"));
  t.key("Enter");
  t.keys("12.3015");
  t.key("Up");  // back to the text field, the angle kept
  t.keys(u8s(u8"測量A"));
  t.key("Enter");
  t.key("Enter");  // the angle as it stands
  ASSERT_TRUE(t.shows(u8s(u8"測点を選択"))) << t.pane();
  // The second point of the list: window line 7, column 2; the frame's
  // corner is at line 2, column 4 of the screen.
  t.keys("\033[<0;8;11M");
  ASSERT_TRUE(t.shows(u8s(u8"位置を指示"))) << t.pane();
  t.key("F6");
  t.keys("10.5 20");
  t.key("Enter");
  ASSERT_TRUE(t.shows(u8s(u8"メニューで終了"))) << t.pane();
  std::string screen = t.pane();
  EXPECT_NE(screen.find(u8s(u8"│整数  [    42]")), std::string::npos) << screen;
  EXPECT_NE(screen.find(u8s(u8"│実数  [      3.250]")), std::string::npos) << screen;
  EXPECT_NE(screen.find(u8s(u8"│名称  [測量A")), std::string::npos) << screen;
  EXPECT_NE(screen.find(u8s(u8"B-2 補助点")), std::string::npos) << screen;
  // The title buttons' user-defined characters by their stand-ins, never
  // the placeholder.
  EXPECT_NE(screen.find(u8s(u8"機能")), std::string::npos) << screen;
  EXPECT_EQ(screen.find(u8s(u8"〓")), std::string::npos) << screen;
  t.key("F10");
  t.keys("1");
  ASSERT_TRUE(t.shows("task ended with code 0")) << t.pane();

  const std::string expected = u8s(u8"INT 42\nREAL 3.250\nTEXT 測量A\nANGLE 12°30'15\nHIT -102\n"
                                   u8"PICK 6 10.5 20 0\nEND -700\n");
  std::string report = t.pane();
  EXPECT_EQ(answer_text(report), expected) << report;

  // The saved session played headless: the same answer, the same calls and
  // the same screens.
  std::string script = qortest::read_file(saved);
  ASSERT_NE(script.find("click 7 2"), std::string::npos) << script;
  auto r = ws.host({"run", "CONSAMPL", "--recv", std::to_string(qor::utf8_to_cp932(expected).size())},
                   {{"QOR_CONSOLE_SCRIPT", saved}, {"QOR_CONSOLE_RECORD", rec_replay}});
  EXPECT_EQ(answer_text(r.out), expected) << r.out;
  std::string a = qortest::read_file(rec_tty), b = qortest::read_file(rec_replay);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST(ConsoleTask, HostPutsTheTerminalModesBackWhenItEndsTheTask) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  qortest::PtyProcess p;
  ASSERT_TRUE(p.start(ws.argv({"run", "CONSAMPL", "--tty", "--timeout", "1500"}),
                      {{"TERM", "xterm"}}));
  termios before{};
  ASSERT_TRUE(p.modes(before));
  ASSERT_TRUE(p.wait_for([&] {
    termios now{};
    return p.modes(now) && !(now.c_lflag & ICANON);  // the task has the terminal
  }, 10000));
  EXPECT_EQ(p.wait_exit(20000), 1);  // the task was ended by the host
  EXPECT_NE(p.screen().find("ended by the host"), std::string::npos) << p.screen();
  termios after{};
  ASSERT_TRUE(p.modes(after));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

}  // namespace
