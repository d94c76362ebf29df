// A point or the two ends of a straight line by number, name or pick, over
// an entity store and a figure database in process; the reference variant
// with the point service answered through its handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console_support.h"
#include "entity_fixture.h"
#include "qcore/record.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/point_pick.h"
#include "y4appkit/point_service.h"
#include "y4conlib/console.h"
#include "y4fdbman/y4fdbman.h"

using enttest::Name;

namespace {

class TwoEnds : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    SET_EDB(edb);
    qor::con::reset();
    PUT_NAMSNC(5, 1);  // entity kind 1 (and reference mode 1): numbers
    STT_REF_JPS(1);
    a_ = point_entity(0, 0, "     1#A");
    b_ = point_entity(10, 10, "     2#B");
    SLN_REC r{};
    r.p1 = a_;
    r.p2 = b_;
    FDB_SLNADD(edb + 512, &line_, &r);
    OPN_WND(&w_, 3, 40, 7);
  }
  void TearDown() override {
    appkit::set_pointsrv_handler(nullptr);
    qor::con::reset();
    EntityStoreTest::TearDown();
  }
  int32_t point_entity(double x, double y, const std::string& name) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t fip = 0;
    WT_FDB_PNT(edb, &fip, &c);
    file(1, 1, fip, name);
    return fip;
  }
  struct Got {
    int16_t key;
    int32_t kind, figure, fip1, fip2;
    std::string name1, name2;
  };
  Got run(bool reference = false) {
    Got g{};
    Name n1("junk"), n2("junk");
    g.kind = g.figure = g.fip1 = g.fip2 = -9;
    g.key = (reference ? UIF_REF_2CD2 : UIF_EXT_2CD2)(&w_, edb, 1, 2, &g.kind, &g.figure,
                                                      &g.fip1, n1.p(), &g.fip2, n2.p());
    g.name1 = n1.str();
    g.name2 = n2.str();
    return g;
  }
  int buzzes(size_t from) {
    int n = 0;
    for (auto& l : contest::log_from(from)) n += l.rfind("BUZZER", 0) == 0;
    return n;
  }
  CCB w_{};
  int32_t a_ = 0, b_ = 0, line_ = 0;
};

// The line is listed under entity kind 0 and under its own, so the
// candidate window asks which; either is the same line.
TEST_F(TwoEnds, ALinePickedNearAnEndGivesThatEndFirst) {
  qor::con::use_script("pick 8.5 8 1\nsnapshot\nkey 8\npick 1 2 1.5\nkey 8\n");
  Got g = run();
  EXPECT_EQ(g.key, 0);
  EXPECT_EQ(g.kind, 5);
  EXPECT_EQ(g.figure, line_);
  EXPECT_EQ(g.fip1, b_);
  EXPECT_EQ(g.name1, "     2#B");
  EXPECT_EQ(g.fip2, a_);
  EXPECT_EQ(g.name2, "     1#A");
  g = run();
  EXPECT_EQ(g.key, 0);
  EXPECT_EQ(g.kind, 5);
  EXPECT_EQ(g.fip1, a_);
  EXPECT_EQ(g.fip2, b_);
  contest::expect_golden("twoends_line.txt", contest::session(qor::con::snapshots()));
}

TEST_F(TwoEnds, APointByPickOrNumberIsBothEnds) {
  qor::con::use_script("pick 10 10.2 1\ntype 1\n");
  for (int32_t want : {b_, a_}) {
    const Got g = run();
    EXPECT_EQ(g.key, 0);
    EXPECT_EQ(g.kind, 1);
    EXPECT_EQ(g.fip1, want);
    EXPECT_EQ(g.fip2, want);
    EXPECT_EQ(g.name1, g.name2);
    EXPECT_EQ(g.name1, want == a_ ? "     1#A" : "     2#B");
  }
}

TEST_F(TwoEnds, NothingFoundAsksAgainWithTheBuzzer) {
  // Empty space, a number of no point, then the user leaves.
  qor::con::use_script("pick 50 50 1\ntype 9\nkey 7\n");
  const size_t mark = qor::con::call_log().size();
  const Got g = run();
  EXPECT_EQ(g.key, 7);
  EXPECT_EQ(buzzes(mark), 2);
  EXPECT_EQ(g.kind, 0);
  EXPECT_EQ(g.fip1, 0);
  EXPECT_EQ(g.fip2, 0);
  EXPECT_EQ(g.name1, "");
  EXPECT_EQ(g.name2, "");
}

TEST_F(TwoEnds, ReferenceVariantMakesATypedPointThroughTheService) {
  int calls = 0;
  uint8_t accepted = 1;
  int32_t answer_fip = 0;
  appkit::set_pointsrv_handler([&](uint8_t* req, void*, void*) {
    ++calls;
    EXPECT_EQ(req[0], kPsrvPointName);
    req[0] = 4;
    req[psrv::kAccepted] = accepted;
    qor::st_i32(req + psrv::kFip1, answer_fip);
    qor::st_i32(req + psrv::kFip2, answer_fip);
  });
  // Accepted with a point: that point, both ends.
  answer_fip = b_;
  qor::con::use_script("type 2\ntype 7\ntype 8\n");
  Got g = run(true);
  EXPECT_EQ(g.key, 0);
  EXPECT_EQ(g.kind, 1);
  EXPECT_EQ(g.fip1, b_);
  EXPECT_EQ(g.fip2, b_);
  EXPECT_EQ(g.name1, "     2#B");
  // Accepted without a point: both names empty.
  answer_fip = 0;
  g = run(true);
  EXPECT_EQ(g.key, 0);
  EXPECT_EQ(g.name1, "");
  EXPECT_EQ(g.name2, "");
  // Refused: the input ends with 33.
  accepted = 0;
  g = run(true);
  EXPECT_EQ(g.key, 33);
  EXPECT_EQ(calls, 3);
}

TEST_F(TwoEnds, KeyedFormShowsInDisplayKindFour) {
  qor::con::use_script("key 8\n");
  int32_t kind = 0, figure = 0, f1 = 0, f2 = 0, key = -1;
  Name n1, n2;
  KEY_EXT_2CD2(&w_, edb, 1, 2, &kind, &figure, &f1, n1.p(), &f2, n2.p(), &key);
  EXPECT_EQ(key, 8);
  bool colour2 = false;
  for (auto& l : qor::con::call_log()) colour2 |= l.rfind("CON_COLOR", 0) == 0 && l.find(" 2") != std::string::npos;
  EXPECT_TRUE(colour2);
}

}  // namespace
