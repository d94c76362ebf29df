// A drawing filled past its size class: the write that needs a page the
// class does not have is refused whole, nothing stored before it changes,
// and the drawing saved at close opens again with exactly those elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4nubexd/y4nubexd.h"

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

// Appends that a full drawing refuses, each after an end (13), answer as
// the same appends after a rewind (12) and an end, which goes the whole way
// round: the control block and the condition the base system holds after
// every command, and the drawing saved at close, which is the full drawing
// as it was. Line-sized elements leave the directory's last entries on a
// page near the capacity, whose every use reports it (2 after the end, 3
// after the write); elements of one piece of 448 bytes leave them on a page
// further below it, where the end reports nothing.
TEST_F(FullDrawing, RefusedAppendsAnswerAsAfterARewind) {
  struct Case {
    size_t body;
    int32_t after_end;  // the condition held after the end
  } cases[] = {{40, 2}, {440, 3}};
  const auto other = ws.drive('B') / "OTHER.DRW";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.body);
    write_file(file, new_drawing(0));
    {
      Caller c = slot3();
      c.open("B:\\FULL.DRW");
      int first_refused = 0;
      fill(c, k.body, k.body < 100 ? 150000 : 20000, first_refused);
      ASSERT_GT(first_refused, 0);
      c.cmd(10);
      ZUMEN_CLOSE_X3(c.blk.dbcb());
    }
    const auto full = read_file(file);
    write_file(other, full);
    Caller fast = slot1(), round = slot3();
    fast.open("B:\\FULL.DRW");
    round.open("B:\\OTHER.DRW");
    auto reported = [] {
      int32_t code = -1;
      SYS_MEM_GET(0xF9F0, &code, 4);
      return code;
    };
    auto block = [](Caller& c) { return std::vector<uint8_t>(c.blk.dbcb(), c.blk.dbcb() + 284); };
    for (int i = 1; i <= 40; ++i) {
      SCOPED_TRACE(i);
      const auto e = element(2, 1, k.body, uint8_t(i));
      fast.cmd(13);
      const int32_t fast_end = reported();
      round.cmd(12);
      round.cmd(13);
      EXPECT_EQ(reported(), fast_end);
      if (i > 1) {
        EXPECT_EQ(fast_end, k.after_end);
      }
      EXPECT_EQ(block(fast), block(round));
      fast.write(e);
      const int32_t fast_write = reported();
      round.write(e);
      EXPECT_EQ(reported(), fast_write);
      EXPECT_EQ(fast_write, 3);
      EXPECT_EQ(fast.blk.rtn1(), 3);
      EXPECT_EQ(block(fast), block(round));
    }
    fast.cmd(10);
    round.cmd(10);
    ZUMEN_CLOSE_X1(fast.blk.dbcb());
    ZUMEN_CLOSE_X3(round.blk.dbcb());
    EXPECT_TRUE(read_file(file) == full);
    EXPECT_TRUE(read_file(other) == full);
  }
}

namespace {

// One engine on a drawing of the smallest class filled up with elements.
struct FullTables : ::testing::Test, dbeng::testing::OpenDrawing {
  void append(const std::vector<uint8_t>& e) {
    cmd(13);
    for (size_t at = 0; at < e.size(); at += 400) {
      const size_t n = std::min<size_t>(400, e.size() - at);
      qor::st_u16(blk.at(286), uint16_t(n));
      std::memcpy(blk.at(288), e.data() + at, n);
      cmd(18);
    }
  }
  // Appends elements of `body` bytes until one is refused.
  void fill(size_t body) {
    for (int i = 0; i < 10000; ++i) {
      append(element(2, 1, body, uint8_t(i)));
      if (blk.rtn1() == 3) return;
    }
    FAIL() << "the drawing took every element";
  }
  static std::string name_of(const char* prefix, int n) { return prefix + std::to_string(n); }
  bool layer_is(int16_t n, const std::string& name) {
    drawfile::LayerRecord r{};
    return eng.lay_get(n, r) && qor::get_fixed(r.name, 16) == name;
  }
  bool view_is(int16_t n, const std::string& name) {
    drawfile::VFieldRecord r{};
    return eng.vf_get(n, r) && r.number == n && qor::get_fixed(r.name, 16) == name;
  }
};

}  // namespace

// Once the elements have taken every page of the class, layers, view
// fields and element items are taken while their pages have room and
// refused after: a refused one leaves no trace (no entry without its
// record), and after close and reopen exactly the ones taken are there.
TEST_F(FullTables, TablesOfAFullDrawingKeepWhatTheyTook) {
  open(new_drawing(0));
  fill(3000);
  fill(32);
  ASSERT_EQ(eng.pages_free(), 0);

  static const double ident[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
  int16_t layers = 0;
  for (int16_t n = 1; n <= 200; ++n) {
    if (!eng.lay_define(n, name_of("L", n), 7, 8, ident)) break;
    layers = n;
  }
  ASSERT_LT(layers, 200);
  drawfile::LayerRecord none{};
  EXPECT_FALSE(eng.lay_get(int16_t(layers + 1), none));

  int16_t views = 0;
  for (int16_t n = 1; n <= 200; ++n) {
    if (!eng.vf_define(n, name_of("V", n), false, ident)) break;
    views = n;
  }
  ASSERT_LT(views, 200);
  EXPECT_EQ(eng.vf_max(), views);

  const std::vector<uint8_t> item(200, 0x5A);
  int32_t items = 0;
  for (int32_t ext = 1; ext <= 200; ++ext) {
    if (eng.pex_put(ext, -1, item.data(), int32_t(item.size())) != int32_t(item.size())) break;
    items = ext;
  }
  ASSERT_LT(items, 200);
  EXPECT_EQ(eng.pex_get(items + 1, -1, nullptr, 0), 0);

  reopen();
  for (int16_t n = 1; n <= layers; ++n) EXPECT_TRUE(layer_is(n, name_of("L", n))) << n;
  EXPECT_FALSE(eng.lay_get(int16_t(layers + 1), none));
  for (int16_t n = 1; n <= views; ++n) EXPECT_TRUE(view_is(n, name_of("V", n))) << n;
  EXPECT_EQ(eng.vf_max(), views);
  std::vector<uint8_t> back(300);
  for (int32_t ext = 1; ext <= items; ++ext) {
    ASSERT_EQ(eng.pex_get(ext, -1, back.data(), 300), int32_t(item.size())) << ext;
    EXPECT_TRUE(std::equal(item.begin(), item.end(), back.begin())) << ext;
  }
  EXPECT_EQ(eng.pex_get(items + 1, -1, nullptr, 0), 0);
}
