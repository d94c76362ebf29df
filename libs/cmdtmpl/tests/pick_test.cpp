// The candidate walk at a pick and the element field: candidates taken by
// the program's test, the walk round to the first candidate, sets always
// offered, message 100, the next candidate in place of the last pick.
#include "pick_support.h"
#include "y4dbcal/call_log.h"

namespace {

using namespace picktest;

class Picking : public PickTest {
 protected:
  int32_t pick_at_origin() {
    int32_t pid = 0;
    PICK_PRIMITIVE_SET(&cmcb, 0.05, 0.05, 0.5, &pid);
    return pid;
  }
  // The candidates MOVE_PRIMITIVE_NEXT gives in turn.
  std::vector<int32_t> next(int turns) {
    std::vector<int32_t> out;
    for (int i = 0; i < turns; ++i) {
      int32_t pid = 0;
      MOVE_PRIMITIVE_NEXT(&cmcb, &pid);
      out.push_back(pid);
    }
    return out;
  }
};

TEST_F(Picking, TheWalkWrapsToTheFirstAcceptedCandidate) {
  struct Case {
    const char* what;
    std::set<int32_t> accepted;
    int32_t first;
    std::vector<int32_t> walk;
  };
  // the candidates at the origin are 3, 2, 1 (newest first)
  const Case cases[] = {
      {"all taken", {1, 2, 3}, 3, {2, 1, 3, 2}},
      {"only the middle one", {2}, 2, {2, 2}},
      {"the last two", {1, 2}, 2, {1, 2, 1}},
      {"none: one turn, then nothing", {}, -1, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_accept_all = false;
    g_accepted = c.accepted;
    EXPECT_EQ(pick_at_origin(), c.first);
    EXPECT_EQ(PICK_OBJECT_PRIMITIVE_GET(), c.first);
    EXPECT_EQ(next(int(c.walk.size())), c.walk);
  }
  int32_t pid = 0;
  PICK_PRIMITIVE_SET(&cmcb, 30, 30, 0.5, &pid);  // nothing there
  EXPECT_EQ(pid, -1);
}

TEST_F(Picking, ASetIsOfferedWhateverTheTest) {
  qor::PStr name("SET");
  ASSERT_EQ(DB_PRMSET_MAKE(cmcb.dbcb, 0, name.raw(), 0, l1, l2, 0), 0);
  const int32_t set = far + 1;
  g_accept_all = false;
  EXPECT_EQ(pick_at_origin(), set);
  EXPECT_EQ(next(2), (std::vector<int32_t>{set, set}));  // its members are refused
}

TEST_F(Picking, TheElementFieldActsOnPicksAndShowsNothingFound) {
  g_accept_all = false;
  g_accepted = {1};
  qor::con::use_script(
      "pick 0.05 0.05 0.5\n"   // l1 after two refused candidates
      "pick 55 50 0.5\n"       // only a refused element: 100 after one turn
      "pick 30 30 0.5\n"       // nothing: 100
      "key enter\n"            // the last pick again: nothing
      "key 8\n");
  int32_t code = 0;
  INPUT_PRIMITIVE_GET(&cmcb, 5, &code);
  EXPECT_EQ(code, 8);
  EXPECT_EQ(g_actions, (std::vector<Selection>{{l1, 1, 5}}));
  EXPECT_EQ(count_lines(qor::con::call_log(), "ERROR_DISP #1 100"), 3);
}

TEST_F(Picking, AnActionThatChangesNothingGets100AndCodesGoBackToTheCaller) {
  g_changes = false;
  qor::con::use_script("pick 0.05 0.05 0.5\nkey 30\nkey -700\n");
  int32_t code = 0;
  INPUT_PRIMITIVE_GET(&cmcb, 0, &code);
  EXPECT_EQ(code, -700);
  EXPECT_EQ(g_actions, (std::vector<Selection>{{l3, 1, 0}, {-1, 3, 0}}));
  // the undo list reports nothing
  EXPECT_EQ(count_lines(qor::con::call_log(), "ERROR_DISP #1 100"), 1);
}

TEST_F(Picking, NextCandidateReplacesTheLastPick) {
  qor::con::use_script("pick 0.05 0.05 0.5\nkey 29\n");
  int32_t code = 0;
  INPUT_PRIMITIVE_GET(&cmcb, 7, &code);
  ASSERT_EQ(code, 29);
  INPUT_PRIMITIVE_CHANG(&cmcb, 7, code);
  INPUT_PRIMITIVE_CHANG(&cmcb, 7, 30);  // another code does nothing
  EXPECT_EQ(g_actions, (std::vector<Selection>{{l3, 1, 7}, {l2, 1, 7}}));
}

TEST_F(Picking, NextCandidateTakesBackOnlyAStepThatItsPickMade) {
  struct Case {
    const char* what;
    const char* script;
    std::set<int32_t> unchanged;
    int recovers;
  } cases[] = {
      {"the pick changed its element", "pick 0.05 0.05 0.5\nkey 29\n", {}, 1},
      {"the pick changed nothing; an older step stays",
       "pick 55 50 0.5\npick 0.05 0.05 0.5\nkey 29\n", {3}, 0},
      {"the undo list came after the pick", "pick 0.05 0.05 0.5\nkey 30\nkey 29\n", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_unchanged = c.unchanged;
    qor::con::use_script(c.script);
    y4dbcal::call_log_on();
    int32_t code = 0;
    INPUT_PRIMITIVE_GET(&cmcb, 0, &code);
    ASSERT_EQ(code, 29);
    INPUT_PRIMITIVE_CHANG(&cmcb, 0, code);
    EXPECT_EQ(y4dbcal::call_count("DB_STEP_RECOVER"), c.recovers);
    EXPECT_EQ(g_actions.back().pid, l2);  // the next candidate was acted on all the same
    y4dbcal::call_log_off();
  }
}

}  // namespace
