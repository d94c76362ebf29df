// The pick utility library on a drawing file opened through the
// drawing-database interface: candidates at a pick with the sets that hold
// them, the walk round the candidates, and the members of nested sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class CadUtl : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
      l1 = b.line(0, 0, 10, 0);    // 1
      l2 = b.line(0, 0, 0, 10);    // 2
      l3 = b.line(5, -5, 5, 5);    // 3, crosses l1 at (5, 0)
      far = b.line(50, 50, 60, 50);  // 4
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  }
  void TearDown() override { DB_CLOSE(dbcb); }

  // A set of the elements first .. last, appended; answers its number.
  int32_t make_set(int32_t first, int32_t last) {
    qor::PStr name("GRP");
    EXPECT_EQ(DB_PRMSET_MAKE(dbcb, 0, name.raw(), 0, first, last, 0), 0);
    DB_EOF(dbcb);
    int32_t next = 0;
    DB_RTN(dbcb, &next);
    return next - 1;
  }
  std::vector<int32_t> walk_from(int32_t start, int turns) {
    std::vector<int32_t> out{start};
    int32_t kind = 0;
    for (int i = 0; i < turns; ++i) {
      int32_t n = 0;
      CADUTLPICKNEXT(dbcb, out.back(), &n, &kind);
      out.push_back(n);
    }
    return out;
  }

  static constexpr const char* kPath = "B:\\CADUTL.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  int32_t l1 = 0, l2 = 0, l3 = 0, far = 0;
};

TEST_F(CadUtl, CandidatesWalkRoundAndRound) {
  int32_t pid = 0, kind = 0;
  CADUTLPICK(dbcb, 0.05, 0.05, 0.5, 1, 1, &pid, &kind);
  EXPECT_EQ(pid, l2);  // newest first
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(walk_from(pid, 4), (std::vector<int32_t>{l2, l1, l2, l1, l2}));

  // a single candidate is its own next one
  CADUTLPICK(dbcb, 55, 50, 0.5, 1, 1, &pid, &kind);
  EXPECT_EQ(walk_from(pid, 2), (std::vector<int32_t>{far, far, far}));

  // an element that is not among the candidates has no next one
  int32_t n = 0;
  CADUTLPICKNEXT(dbcb, l1, &n, &kind);
  EXPECT_EQ(n, -1);

  CADUTLPICK(dbcb, 30, 30, 0.5, 1, 1, &pid, &kind);
  EXPECT_EQ(pid, -1);
  CADUTLPICKNEXT(dbcb, -1, &n, &kind);
  EXPECT_EQ(n, -1);
}

TEST_F(CadUtl, AnotherOpenDoesNotContinueTheWalk) {
  int32_t pid = 0, kind = 0, n = 0;
  CADUTLPICK(dbcb, 0.05, 0.05, 0.5, 1, 1, &pid, &kind);
  DB_CLOSE(dbcb);
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  CADUTLPICKNEXT(dbcb, pid, &n, &kind);
  EXPECT_EQ(n, -1);
}

TEST_F(CadUtl, SetsComeBeforeTheirMembersAndReportThemInTurn) {
  const int32_t inner = make_set(l1, l2);
  const int32_t outer = make_set(l3, inner);  // l3, far and the inner set
  int32_t pid = 0, kind = 0;
  CADUTLPICK(dbcb, 5, 0.05, 0.5, 1, 1, &pid, &kind);
  EXPECT_EQ(pid, outer);
  EXPECT_EQ(kind, 13);
  std::vector<int32_t> turn = walk_from(pid, 3);
  EXPECT_EQ(turn, (std::vector<int32_t>{outer, l3, l1, outer}));

  // without sets the members come alone
  CADUTLPICK(dbcb, 5, 0.05, 0.5, 1, 0, &pid, &kind);
  EXPECT_EQ(walk_from(pid, 2), (std::vector<int32_t>{l3, l1, l3}));

  // the members of the outer set, the inner set's by its own members
  std::vector<int32_t> members;
  int32_t m = outer;
  for (bool more = CADUTLSETPRIMREPORT(dbcb, 1, &m); more; more = CADUTLSETPRIMREPORT(dbcb, 0, &m))
    members.push_back(m);
  EXPECT_EQ(members, (std::vector<int32_t>{l3, far, l1, l2}));
  EXPECT_EQ(m, -1);

  // an element that is not a set has no members
  m = l1;
  EXPECT_FALSE(CADUTLSETPRIMREPORT(dbcb, 1, &m));
  EXPECT_EQ(m, -1);
}

}  // namespace
