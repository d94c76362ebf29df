// Target selection at the element row on a lent drawing: picks, areas, the
// undo list, the category's errors, the limit of one selection, the next
// candidate and the step undo; the pick buffer and its heap storage.
#include <string>
#include <vector>

#include <algorithm>

#include "cmdtmpl/db_srv.h"
#include "colorpick.h"
#include "display.h"
#include "fixture.h"
#include "heap_mem.h"
#include "target.h"
#include "y4dbcal/pick.h"

namespace {

using namespace attrtest;

class Target : public Fixture {
 protected:
  // The selection of one category with a script, between the command's
  // start and end; answers the code and the buffered primitives.
  int32_t select(int32_t category, const std::string& script, std::vector<int32_t>* ids) {
    qor::con::reset();
    qor::con::use_script(script);
    attrchng::INIT(0);
    SCREEN_SHOW(&attrchng::cmcb, 1);
    // Fills are picked while a paint row waits, as the kind loop sets it.
    if (category == attrchng::kTargetPaint) PRMPIC_FILL_SET2(attrchng::cmcb.dbcb, 2);
    int32_t code = -1;
    TARGET_INPUT(&attrchng::cmcb, category, 3, 6, &code);
    ids->clear();
    for (int32_t i = 1; i <= PRMID_BUFF_CNT(); ++i) ids->push_back(PRMID_BUFF_GET(i));
    attrchng::FINISH();
    return code;
  }
};

TEST_F(Target, SelectionsAndTheirErrors) {
  struct Case {
    const char* name;
    int32_t category;
    std::string script;
    int32_t code;
    std::vector<int32_t> ids;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"a picked line", attrchng::kTargetLine, "pick 5 0 0.5\n", 0, {kLine1}, {}},
      {"a pick on nothing, then the end", attrchng::kTargetLine, "pick 500 500 0.5\n", 7, {},
       {"102"}},
      {"a line is no string", attrchng::kTargetString, "pick 5 0 0.5\n", 7, {}, {"107"}},
      {"a mark on the mark row", attrchng::kTargetMark, "pick 80 0 0.5\n", 0, {kMark}, {}},
      {"nothing on the symbol row", attrchng::kTargetSymbol, "pick 80 0 0.5\n", 7, {}, {"119"}},
      {"an area", attrchng::kTargetLine, u8(u8"popup \"範囲指定\"\npick 95 95\npick 115 115\n"), 0,
       {kLine4, kLine3}, {}},
      {"end keys leave an area first", attrchng::kTargetLine,
       u8(u8"popup \"範囲指定\"\nkey 7\nkey 5\n"), 5, {}, {}},
      {"a field move goes back to the caller", attrchng::kTargetLine, "key 1\n", 1, {}, {}},
      {"the step undo code goes back to the caller", attrchng::kTargetLine,
       u8(u8"popup \"ＳｔｅｐＵＮＤＯ\"\n"), -700, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> ids;
    EXPECT_EQ(select(c.category, c.script, &ids), c.code);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(errors(), c.errors);
  }
}

TEST_F(Target, StepUndoRestoresTheDrawing) {
  const drawfix::Elements start = drawfix::read_elements(kDrawing);
  for (bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "with step undo" : "without");
    qor::con::reset();
    attrchng::INIT(0);
    uint8_t* dbcb = attrchng::cmcb.dbcb;
    STEP_UNDO(&attrchng::cmcb);  // before any change: nothing
    DATA_BASE_BREAK_POINT(dbcb);
    DATA_BASE_BREAK_POINT(dbcb);
    DBCAL_ELEMENT rec{};
    DB_SEEK(dbcb, kLine1);
    ASSERT_EQ(DB_READ_EX2(dbcb, &rec), 0);
    rec.layno = 7;
    DB_SEEK(dbcb, kLine1);
    ASSERT_EQ(DB_WRITE_EX2(dbcb, &rec), 0);
    if (undo) STEP_UNDO(&attrchng::cmcb);
    attrchng::FINISH();
    const drawfix::Elements now = drawfix::read_elements(kDrawing);
    if (undo) EXPECT_EQ(now, start);
    else EXPECT_EQ(qor::ld_i16(now.at(kLine1).data() + 2), 7);
    DB_CLOSE(DBCB);
  }
}

TEST(HeapStorage, ItemsLieInTheirBlocks) {
  EXPECT_EQ(attrchng::heap_place(1).block, 1);
  EXPECT_EQ(attrchng::heap_place(5000).block, 1);
  EXPECT_EQ(attrchng::heap_place(5000).slot, 5000);
  EXPECT_EQ(attrchng::heap_place(5001).block, 2);
  EXPECT_EQ(attrchng::heap_place(5001).slot, 1);
  EXPECT_EQ(attrchng::heap_place(30000).block, 6);
  HEAP_MEM_ALLOC();
  for (int32_t item : {1, 5000, 5001, 30000}) {
    const uint8_t v[5] = {uint8_t(item), uint8_t(item >> 8), 1, 2, 3};
    HEAP_MEM_PUT(2, item, v);
  }
  for (int32_t item : {1, 5000, 5001, 30000}) {
    uint8_t v[5] = {};
    HEAP_MEM_GET(2, item, v);
    EXPECT_EQ(v[0] | (v[1] << 8), item & 0xFFFF);
    EXPECT_EQ(v[4], 3);
  }
  uint8_t other[5] = {9, 9, 9, 9, 9};
  HEAP_MEM_GET(1, 5000, other);  // the other array is apart
  EXPECT_EQ(other[0], 0);
  HEAP_MEM_FREE();
}

// A drawing of many lines: 1,200 in a column at x 1000 and, for the limit,
// 20,001 short lines at y 5000.
class ManyTargets : public Target {
 protected:
  void build(drawfix::Builder& b) override {
    for (int32_t i = 0; i < 1200; ++i) b.line(1000, i, 1001, i);
    for (int32_t i = 0; i < 20001; ++i) b.line(i * 0.01, 5000, i * 0.01 + 0.001, 5000);
  }
};

TEST_F(ManyTargets, BufferPastItsFixedPartAndTheLimitOfOneSelection) {
  std::vector<int32_t> ids;
  EXPECT_EQ(select(attrchng::kTargetLine,
                   u8(u8"popup \"範囲指定\"\npick 999 -1\npick 1002 1300\n"), &ids),
            0);
  ASSERT_EQ(ids.size(), 1200u);  // past the first 1,000: the heap storage
  std::vector<int32_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted.front(), kLine4 + 1);
  EXPECT_EQ(sorted.back(), kLine4 + 1200);
  // More than 20,000 in one area: error 154 and nothing kept to change.
  EXPECT_EQ(select(attrchng::kTargetLine,
                   u8(u8"popup \"範囲指定\"\npick -1 4999\npick 201 5001\n"), &ids),
            7);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(errors(), std::vector<std::string>{"154"});
}

}  // namespace

namespace {

// Two lines crossing at (5, 50) and a third lying apart.
class Candidates : public Target {
 protected:
  void build(drawfix::Builder& b) override {
    a_ = b.line(0, 50, 10, 50);
    b_ = b.line(5, 45, 5, 55);
  }
  // Picks at `x, y`, then asks for the next candidate `times`; answers the
  // buffered element after each.
  std::vector<int32_t> walk(double x, double y, int times) {
    qor::con::reset();
    qor::con::use_script("pick " + std::to_string(x) + " " + std::to_string(y) + " 0.5\n");
    attrchng::INIT(0);
    SCREEN_SHOW(&attrchng::cmcb, 1);
    int32_t code = -1;
    TARGET_INPUT(&attrchng::cmcb, attrchng::kTargetLine, 3, 6, &code);
    std::vector<int32_t> out{PRMID_BUFF_GET(1)};
    for (int i = 0; i < times; ++i) {
      bool done = false;
      NEXT_CANDIDATE(&attrchng::cmcb, &done);
      out.push_back(done ? PRMID_BUFF_GET(1) : -1);
    }
    attrchng::FINISH();
    return out;
  }
  int32_t a_ = 0, b_ = 0;
};

TEST_F(Candidates, NextCandidateCyclesAndFindsNoneAlone) {
  const std::vector<int32_t> crossing = walk(5, 50, 3);
  ASSERT_EQ(crossing.size(), 4u);
  EXPECT_NE(crossing[0], crossing[1]);
  EXPECT_EQ(crossing[2], crossing[0]);  // round to the first element
  EXPECT_EQ(crossing[3], crossing[1]);
  std::vector<int32_t> both{crossing[0], crossing[1]};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, std::vector<int32_t>({a_, b_}));
  // A single candidate: none, and the buffer keeps it.
  EXPECT_EQ(walk(1, 0, 1), std::vector<int32_t>({kLine1, -1}));
}

}  // namespace

namespace {

// Two square fills, one of a negative paint pattern, written through the
// drawing interface with their face attributes.
class Fills : public Target {
 protected:
  int32_t fill(uint8_t* dbcb, double x, int16_t pattern) {
    return attrchng::append_record(
        dbcb, attrchng::rect_fill_record(1, 0, 3, ATT_FACE(dbcb, 3, pattern), x, 300, x + 10, 310));
  }
};

TEST_F(Fills, APaintRowDropsAFillOfNegativePattern) {
  int32_t plain = -1, negative = -1;
  {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    plain = fill(dbcb, 300, 5);
    negative = fill(dbcb, 400, -2);
    DB_CLOSE(dbcb);
  }
  std::vector<int32_t> ids;
  EXPECT_EQ(select(attrchng::kTargetPaint, "pick 305 300 0.3\n", &ids), 0);
  EXPECT_EQ(ids, std::vector<int32_t>{plain});
  EXPECT_EQ(select(attrchng::kTargetPaint, "pick 405 300 0.3\n", &ids), 7);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(errors(), std::vector<std::string>{"116"});
  // On a line row the same fill is no target either way.
  EXPECT_EQ(select(attrchng::kTargetLine, "pick 405 300 0.3\n", &ids), 7);
  EXPECT_NE(negative, -1);
}

}  // namespace
