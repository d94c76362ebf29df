// The sheet dialogue end to end: qorhost plays the sheet task from an
// events file for the sample program SHTSMPL, answering its requests and
// printing every message it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

// The lines of `out` that show a message of the task, in order.
std::vector<std::string> task_lines(const std::string& out) {
  std::vector<std::string> v;
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    if (line.rfind("task request ", 0) == 0 || line.rfind("task answer ", 0) == 0) v.push_back(line);
    at = end + 1;
  }
  return v;
}

TEST(E2eSheet, DialogueThroughTheSheetTask) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  const auto events = host.dir() / "dialogue.events";
  qortest::write_file(events,
                      "# the sheet task's side of the dialogue\n"
                      "open LIST\n"
                      "buttons 1 0\n"
                      "start\n"
                      "cell 3 4 51 ABC\n"
                      "button 10 1 2 3\n"
                      "close\n");
  auto run = host.host({"sheet", "SHTSMPL", "--events", events.string(), "--timeout", "20000"});
  ASSERT_EQ(run.code, 0) << run.out;
  const std::vector<std::string> expected = {
      // The start: the program sends the start back and asks for its sheet.
      "task request 41: cell 0 1 1 1 sub 13",
      "task request 110: cell 0 0 0 0 sub 0",
      // A cell entered (event 305): the echo, the overflow to page 4 of 3
      // (41, 40, then request 80), and the answer with sub-kind 13.
      "task request 20: cell 0 3 4 51 sub 13",
      "task request 41: cell 0 4 4 1 sub 13",
      "task request 40: cell 0 4 4 1 sub 13",
      "task request 80: cell -1 0 0 0 sub 0 word -1",
      "task answer 61: cell 0 3 4 51 sub 13 text \"ABC\"",
      // A button (event 304): the button states asked, button 1 sent.
      "task request 112: cell 0 0 0 0 sub 0",
      "task request 20: cell 0 1 2 3 sub 13",
      "task answer 61: cell 0 1 2 3 sub 10 text \"\"",
      // The close notice.
      "task answer 50: cell 128 0 0 0 sub 13",
  };
  EXPECT_EQ(task_lines(run.out), expected) << run.out;
  EXPECT_NE(run.out.find("task ended with code 0"), std::string::npos) << run.out;
}

TEST(E2eSheet, BadEventsFilesAreRefusedBeforeAnythingRuns) {
  qortest::HostWorkspace host;
  ASSERT_EQ(host.init().code, 0);
  struct Case { const char* line; const char* said; };
  for (const Case& c : {Case{"cell 1 2", "expected cell PAGE ITEM LINE TEXT"},
                        Case{"jump 3", "unknown step"},
                        Case{"buttons 1 300", "button states are 0 to 255"},
                        Case{"close now", "close takes nothing"}}) {
    const auto events = host.dir() / "bad.events";
    qortest::write_file(events, std::string("start\n") + c.line + "\n");
    auto run = host.run(host.argv({"sheet", "SHTSMPL", "--events", events.string()}));
    EXPECT_EQ(run.code, 2) << c.line;
  }
  auto run = host.run(host.argv({"sheet", "SHTSMPL"}));
  EXPECT_EQ(run.code, 2);
}

}  // namespace
