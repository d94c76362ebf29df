// A drawing filled past its size class: the write that needs a page the
// class does not have is refused whole, nothing stored before it changes,
// and the drawing saved at close opens again with exactly those elements.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

using namespace dbeng::testing;
using Elements = std::map<int32_t, std::vector<uint8_t>>;

namespace {

struct FullDrawing : ::testing::Test {
  qortest::TempWorkspace ws;
  std::filesystem::path file = ws.drive('B') / "FULL.DRW";

  // Appends elements of `body` bytes after their header until `tries`
  // were asked for; answers the elements taken and notes the first refused.
  Elements fill(Caller& c, size_t body, int tries, int& first_refused, Elements taken = {}) {
    first_refused = 0;
    for (int i = 1; i <= tries; ++i) {
      auto e = element(2, 1, body, uint8_t(i * 7));
      c.cmd(13);
      c.write(e);
      if (c.blk.rtn1() == 3) {
        if (first_refused == 0) first_refused = i;
        continue;
      }
      EXPECT_EQ(first_refused, 0) << "an append after the first refused one was taken: " << i;
      EXPECT_EQ(c.blk.rtn1(), 2);
      taken[int32_t(taken.size()) + 1] = e;
    }
    return taken;
  }

  Elements dfaccess_walk() {
    dfa_dbcb cb{};
    if (db_open_long(&cb, "B:\\FULL.DRW") != 0) return {};
    Elements out = drawfix::walk(cb);
    db_not_update();
    db_close(&cb);
    return out;
  }
};

}  // namespace

// 150,000 line-sized appends to a drawing of the smallest class: the first
// that does not fit answers 3 and so does every later one; after close the
// file holds every element taken, byte for byte, and nothing else. Opening
// and closing it again changes nothing, and the engine sees as many
// elements as the access library.
TEST_F(FullDrawing, AppendsPastTheClassAreRefusedAndNothingIsLost) {
  write_file(file, new_drawing(0));
  Caller c = slot3();
  c.open("B:\\FULL.DRW");
  int first_refused = 0;
  Elements taken = fill(c, 32, 150000, first_refused);
  ASSERT_GT(first_refused, 100000);
  ASSERT_LT(first_refused, 150000);
  c.cmd(10);
  ZUMEN_CLOSE_X3(c.blk.dbcb());
  EXPECT_EQ(file_elements(file), taken);

  const auto saved = read_file(file);
  Caller again = slot3();
  again.open("B:\\FULL.DRW");
  EXPECT_EQ(again.walk().size(), taken.size());
  again.cmd(10);
  ZUMEN_CLOSE_X3(again.blk.dbcb());
  EXPECT_EQ(read_file(file), saved);
  EXPECT_EQ(dfaccess_walk().size(), taken.size());
}

// Elements written in pieces: the one whose piece finds no page keeps none
// of its pieces; a refused write leaves the cursor refusing until it
// moves. An element that would grow to the end of the full area stays as
// it was.
TEST_F(FullDrawing, RefusedElementKeepsNoneOfItsPieces) {
  write_file(file, new_drawing(0));
  Caller c = slot3();
  c.open("B:\\FULL.DRW");
  const auto small = element(2, 1, 32, 5);
  c.append(small);
  int first_refused = 0;
  Elements taken = fill(c, 3000, 4000, first_refused, {{1, small}});
  ASSERT_GT(first_refused, 0);
  // What is left is filled up with small elements.
  taken = fill(c, 32, 4000, first_refused, taken);
  ASSERT_GT(first_refused, 0);
  // Another piece after the refusal is refused as well.
  c.write(element(2, 1, 8, 1));
  EXPECT_EQ(c.blk.rtn1(), 3);

  // Element 1 rewritten longer than it is: it would move to the area's end.
  c.seek(1);
  auto longer = element(2, 1, 100, 9);
  c.write(longer);
  EXPECT_EQ(c.blk.rtn1(), 3);
  // Written in place (no longer than it is), it changes.
  c.seek(2);
  auto same = element(2, 1, 3000, 99);
  c.write(same);
  EXPECT_EQ(c.blk.rtn1(), 0);
  taken[2] = same;
  c.cmd(12);
  EXPECT_EQ(c.walk(), taken);
  c.cmd(10);
  ZUMEN_CLOSE_X3(c.blk.dbcb());
  EXPECT_EQ(file_elements(file), taken);
}
