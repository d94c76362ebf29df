// Test support of the picking modules: a drawing file opened in the
// command's block, a program whose element test and action the test
// chooses, and a console without windows, script or log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "cmdtmpl/db_srv.h"
#include "cmdtmpl/pick.h"
#include "cmdtmpl/second_window.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cad_de/atrsel.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace picktest {

struct Selection {
  int32_t pid, delmd, arg;
  bool operator==(const Selection&) const = default;
};

// What the program takes and what its action saw.
inline std::set<int32_t> g_accepted;
inline bool g_accept_all = true;
inline bool g_changes = true;
inline std::set<int32_t> g_unchanged;  // picks of these change nothing
inline std::vector<Selection> g_actions;

inline bool accepts(uint8_t*, int32_t pid) { return g_accept_all || g_accepted.count(pid) > 0; }
// A change is one step of the command's edit block, as the programs make it.
inline bool action(CMCB* cmcb, int32_t pid, int32_t delmd, int32_t arg) {
  g_actions.push_back({pid, delmd, arg});
  const bool changed = g_changes && g_unchanged.count(pid) == 0;
  if (changed) DATA_BASE_BREAK_POINT(cmcb->dbcb);
  return changed;
}

inline int count_lines(const std::vector<std::string>& log, const std::string& prefix) {
  int n = 0;
  for (const auto& l : log) n += l.compare(0, prefix.size(), prefix) == 0;
  return n;
}

// The drawing: three lines through the origin (1, 2, 3, newest last) and
// one far away (4).
class PickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      l1 = b.line(0, 0, 10, 0);
      l2 = b.line(0, 0, 0, 10);
      l3 = b.line(0, 0, 10, 10);
      far = b.line(50, 50, 60, 50);
    }
    CMCB nothing{};
    DATA_BASE_INIT(&nothing);  // no edit block yet (no host's drawing here)
    ASSERT_EQ(DB_OPEN_LONG(cmcb.dbcb, kPath), 0);
    qor::con::reset();
    CON_OPEN(&cmcb.ccb, 14, 2);  // the command window, #1
    g_accepted.clear();
    g_accept_all = true;
    g_changes = true;
    g_unchanged.clear();
    g_actions.clear();
    cmdtmpl::PickProgram p;
    p.accepts = accepts;
    p.action = action;
    cmdtmpl::set_pick_program(p);
    PICK_PRIMITIVE_INIT();
    SECOND_WINDOW_INIT();
    ATRSEL_INIT();
  }
  void TearDown() override {
    SECOND_WINDOW_FINISH();
    DB_CLOSE(cmcb.dbcb);
    qor::con::reset();
  }

  static constexpr const char* kPath = "B:\\PICK.DRW";
  qortest::TempWorkspace ws;
  CMCB cmcb{};
  int32_t l1 = 0, l2 = 0, l3 = 0, far = 0;
};

}  // namespace picktest
