// Undo blocks: the drawing side by the drawing interface's call log, the
// entity side by what the figure database takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity_fixture.h"
#include "y4appkit/undo.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"
#include "y4fdbman/y4fdbman.h"

namespace {

using Log = std::vector<std::string>;

class DrawingUndo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DB_OPEN_LONG(dbcb, "B:\\UNDO.DRW"), 0); }
  void TearDown() override { DB_CLOSE(dbcb); }
  // The drawing calls made by `steps`.
  template <class F>
  Log calls(F steps) {
    y4dbcal::call_log_on();
    steps();
    y4dbcal::call_log_off();
    return y4dbcal::call_log();
  }
  qortest::TempWorkspace ws;
  uint8_t dbcb[284] = {};
};

}  // namespace

TEST_F(DrawingUndo, BlockOpensOnItsFirstStep) {
  EXPECT_EQ(calls([&] { STT_DB_UNDO(dbcb); END_DB_UNDO(dbcb); }), Log{});
  EXPECT_EQ(calls([&] {
              STT_DB_UNDO(dbcb);
              SET_DB_UNDO(dbcb);
              SET_DB_UNDO(dbcb);
              RECOVER_DB(dbcb);
              END_DB_UNDO(dbcb);
            }),
            (Log{"DB_BLOCK_START", "DEF_BREAK_POINT", "DB_STEP_RECOVER", "DB_BLOCK_END"}));
  // A block after the end opens a block of its own, even without a start.
  EXPECT_EQ(calls([&] { SET_DB_UNDO(dbcb); END_DB_UNDO(dbcb); END_DB_UNDO(dbcb); }),
            (Log{"DB_BLOCK_START", "DB_BLOCK_END"}));
}

class EntityUndo : public enttest::EntityStoreTest {
 protected:
  int32_t point() {
    double cod[4] = {1, 2, 0, 0};
    int32_t n = 0;
    FDB_CODADD(edb + 512, &n, reinterpret_cast<const COD_REC*>(cod));
    return n;
  }
  bool exists(int32_t n) {
    double cod[4] = {};
    FDB_CODREP(edb + 512, n, reinterpret_cast<COD_REC*>(cod));
    return FDB_RTN(edb + 512) == 0;
  }
};

TEST_F(EntityUndo, FirstStepMarkAfterTheStartIsNotRecorded) {
  STT_EDB_UNDO(edb);
  DEF_EDB_UNDO(edb);  // no mark
  int32_t a = point();
  DEF_EDB_UNDO(edb);  // a mark
  int32_t b = point();
  RECOVER_EDB(edb);
  EXPECT_TRUE(exists(a));
  EXPECT_FALSE(exists(b));
  RECOVER_EDB(edb);
  EXPECT_FALSE(exists(a));
  END_EDB_UNDO(edb);

  // A new start counts its marks afresh.
  STT_EDB_UNDO(edb);
  DEF_EDB_UNDO(edb);
  int32_t c = point();
  RECOVER_EDB(edb);
  EXPECT_FALSE(exists(c));
  END_EDB_UNDO(edb);
}
