// The sheet record service: names, numbers and element ids converted, both
// counts, the stake-kind marks, renames, and the one view refresh at the
// end of an editor run that changed anything.
#include <gtest/gtest.h>

#include <algorithm>

#include "enmnum.h"
#include "job_fixture.h"
#include "sdbsrv.h"
#include "y4conlib/console.h"

namespace fbdbedit {
namespace {

// Takes the length from the first byte of the field, so bytes left behind a shorter name are not
// compared.
std::string text(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Each test starts with the service already open on an empty job. A test that needs a second run
// pairs finish() with start(), and running_ tells TearDown whether a run is still open, so that
// SDB_FINI is not called a second time.
class Service : public fbdbtest::JobFolder {
 protected:
  void SetUp() override {
    JobFolder::SetUp();
    unlink_blocks();
    // The shared database block is zeroed before SDB_INIT, so that nothing of the previous test's
    // block is carried over.
    std::memset(EDB, 0, sizeof EDB);
    qor::con::reset();
    start();
  }
  void TearDown() override {
    if (running_) SDB_FINI();
    qor::con::reset();
    JobFolder::TearDown();
  }
  void start() {
    int32_t st = -1;
    SDB_INIT(&st);
    // A failed ASSERT returns from start() before running_ is set, so TearDown does not close a
    // service that did not open.
    ASSERT_EQ(st, 0);
    running_ = true;
  }
  void finish() {
    SDB_FINI();
    running_ = false;
  }
  // Counts the logged device calls that begin with "DEV_FUNC " and hold " 524 50". The log goes on
  // growing until the console is reset, so the count covers all runs of one test.
  static int refreshes() {
    auto log = qor::con::call_log();
    return int(std::count_if(log.begin(), log.end(), [](const std::string& l) {
      return l.rfind("DEV_FUNC ", 0) == 0 && l.find(" 524 50") != std::string::npos;
    }));
  }
  void add(int32_t b, int32_t i, int32_t t, double h = 1.0) {
    YACYOU_REC r = fb_line(b, i, t, h, 90.0, 10.0);
    SDB_RADD(nullptr, nullptr, nullptr, &r);
  }
  bool running_ = false;
};

TEST_F(Service, TheViewIsRefreshedOnceWhenTheRunChangedSomething) {
  // Ends the run that SetUp opened, before anything was added.
  finish();
  EXPECT_EQ(refreshes(), 0) << "a run without a change";
  EXPECT_FALSE(SDB_MODIFIED());

  start();
  add(1, 2, 3);
  add(1, 2, 4);
  EXPECT_EQ(SDB_DSPMAX(), 2);
  EXPECT_EQ(SDB_DATMAX(), 2);
  finish();
  EXPECT_EQ(refreshes(), 1);

  // The counts of the next run come from the tables.
  start();
  EXPECT_EQ(SDB_DSPMAX(), 2);
  EXPECT_EQ(SDB_DATMAX(), 2);
  int32_t st = -1;
  // SDB_RDEL takes the current line, so the cursor is put on the first one beforehand.
  SDB_RTOP(&st);
  SDB_DEL_START();
  SDB_RDEL();
  SDB_DEL_END();
  EXPECT_EQ(SDB_DSPMAX(), 1);
  EXPECT_EQ(SDB_DATMAX(), 1);
  finish();
  // One refresh for the run with two additions and one for the run with the deletion; the log was
  // not reset between them.
  EXPECT_EQ(refreshes(), 2);
}

TEST_F(Service, ListedLinesShowNamesAndATargetWithoutEntityAsItsNumber) {
  point_entity(1, "BK", reserved_figure());
  int32_t inst = point_entity(2, "KI", reserved_figure());
  add(1, 2, 3, 12.3456);
  // The line was added without a site text. The 15 and the stake kind 2 come from this point
  // attribute, and they are read below as "  15" and the two-byte mark of kind 2.
  TEN_REC t{3, 15, 2, 0};
  int32_t st = 0;
  TEN_PUT(3, &t, &st);

  uint8_t b[41], i[41], tg[41], site[81], mark[2];
  double h = 0, v = 0, s = 0;
  SDB_READ(1, b, i, tg, &h, &v, &s, site, mark);
  EXPECT_EQ(text(b), "     1#BK");
  EXPECT_EQ(text(i), "     2#KI");
  EXPECT_EQ(text(tg), "     3#");
  EXPECT_DOUBLE_EQ(h, 12.3456);
  EXPECT_DOUBLE_EQ(v, 90.0);
  EXPECT_DOUBLE_EQ(s, 10.0);
  EXPECT_EQ(text(site), "  15");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mark), 2), "\x81\x9B");

  // Past the list: cleared outputs.
  SDB_READ(2, b, i, tg, &h, &v, &s, site, mark);
  EXPECT_EQ(text(tg), "");
  EXPECT_EQ(text(site), "    ");

  // A seek by element ids.
  int32_t bk = 0;
  {
    // The id of point 1 was not kept when it was made, so it is looked up by its number.
    EDB_NSEEK(EDB, 1, qor::PStr("1").raw());
    EDB_RTN(EDB, &bk);
  }
  // Made only now: the listing above needs point 3 without an entity, while the seek needs an id
  // for it.
  int32_t tgt = point_entity(3, "", reserved_figure());
  SDB_RSEK(bk, inst, tgt, &st);
  EXPECT_EQ(st, 0);
  YACYOU_REC r;
  SDB_RGET(&r);
  EXPECT_EQ(r.target, 3);
  int32_t ids[3] = {};
  SDB_RDBEID_GET(&ids[0], &ids[1], &ids[2]);
  EXPECT_EQ(ids[0], bk);
  EXPECT_EQ(ids[1], inst);
  EXPECT_EQ(ids[2], tgt);
}

TEST_F(Service, StakeKindMarks) {
  struct Case {
    // Kinds outside 1 to 15, such as 0, 16 and -1, give two blanks.
    int32_t kind;
    const char* mark;
  } cases[] = {{0, "  "}, {16, "  "}, {-1, "  "}, {1, "\xF0\x4B"}, {2, "\x81\x9B"},
               {8, "\xF0\x42"}, {15, "\xF0\x4F"}};
  for (const auto& c : cases) {
    uint8_t m[2] = {};
    GET_PROT_MARK(c.kind, m);
    // The mark has no length byte, so the string is built with an explicit length of 2.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m), 2), c.mark) << c.kind;
  }
}

TEST_F(Service, RenamesChangeOnlyElementsThatExist) {
  int32_t id = point_entity(5, "OLD", reserved_figure());
  // The unknown id goes first, because after the successful rename the modified flag would be set
  // anyway.
  SDB_NAM_PUT(987654, qor::PStr("     5#NEW").raw());
  EXPECT_FALSE(SDB_MODIFIED()) << "an id that cannot be positioned changes nothing";
  SDB_NAM_PUT(id, qor::PStr("     5#NEW").raw());
  EXPECT_TRUE(SDB_MODIFIED());
  uint8_t name[41];
  EID_TO_ENM(id, name);
  EXPECT_EQ(text(name), "     5#NEW");
}

TEST_F(Service, DeleteByNamesTakesEveryLineOfTheInstrumentAndBacksight) {
  for (int32_t t = 3; t <= 6; ++t) add(1, 2, t);
  add(1, 7, 3);
  add(9, 2, 3);
  // An empty target name stands for every target: of the six lines the four of 1,2 go, while 1,7,3
  // and 9,2,3 share only one of the two names and stay.
  SDB_RDEL2(qor::PStr("    1#").raw(), qor::PStr("    2#").raw(), qor::PStr("").raw());
  EXPECT_EQ(SDB_DATMAX(), 2);
  int32_t st = -1;
  SSRDB_SEK(1, 2, 4, &st);
  EXPECT_NE(st, 0);
  SSRDB_SEK(1, 7, 3, &st);
  EXPECT_EQ(st, 0);
  SSRDB_SEK(9, 2, 3, &st);
  EXPECT_EQ(st, 0);
  // One target of a pair.
  SDB_RDEL2(qor::PStr("    9#").raw(), qor::PStr("    2#").raw(), qor::PStr("    3#").raw());
  SSRDB_SEK(9, 2, 3, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(SDB_DATMAX(), 1);
}

// Derived from JobFolder and not from Service, whose SetUp would already demand that the opening
// succeeds.
class BrokenService : public fbdbtest::JobFolder {};

TEST_F(BrokenService, AFieldBookThatCannotBeOpenedIsReportedAndCountsNothing) {
  unlink_blocks();
  std::memset(EDB, 0, sizeof EDB);
  {
    // The stream lives in its own block, so the bytes are written and the file is closed before
    // SDB_INIT tries to open it.
    std::ofstream junk(angle_file(), std::ios::binary);
    junk << "not a table";
  }
  int32_t st = 0;
  SDB_INIT(&st);
  EXPECT_NE(st, 0);
  YACYOU_REC r = fb_line(1, 2, 3, 1.0, 90.0, 10.0);
  SDB_RADD(nullptr, nullptr, nullptr, &r);
  EXPECT_EQ(SDB_DATMAX(), 0);
  EXPECT_EQ(SDB_DSPMAX(), 0);
  uint8_t b[41], i[41], t[41], site[81], mark[2];
  double h = 0, v = 0, s = 0;
  SDB_READ(1, b, i, t, &h, &v, &s, site, mark);
  // The buffer was never initialised, so this zero length must come from SDB_READ.
  EXPECT_EQ(t[0], 0);
  SDB_FINI();
}

TEST(Names, NumbersAndNames) {
  // The number is what stands before '#': without a '#', or with nothing before it, the result is
  // 0. A minus between the digits makes the whole number negative, so "1-2" gives -12.
  struct Case {
    const char* name;
    int32_t number;
  } cases[] = {{"   12#A", 12}, {"    7#", 7}, {"ABC", 0}, {"#12", 0}, {"", 0},
               {"1-2#X", -12}};
  for (const auto& c : cases) {
    // Starts at 99, so that an expected 0 has to be written by the call.
    int32_t n = 99;
    GET_ENM_NUM(qor::PStr(c.name).raw(), &n);
    EXPECT_EQ(n, c.number) << c.name;
  }
  uint8_t name[41] = {5, 'x', 'x', 'x', 'x', 'x'};
  EDB_SRCN_NUM_SUB(nullptr, 1, 0, name);
  EXPECT_EQ(name[0], 0) << "number 0 gives an empty name";
}

class NameLookups : public fbdbtest::EdbWorld {};

TEST_F(NameLookups, UnknownIdsAndNumbers) {
  uint8_t name[41] = {3, 'a', 'b', 'c'};
  EID_TO_ENM(4242, name);
  EXPECT_EQ(name[0], 0);
  point_entity(12, "KNOWN", 0);
  EDB_SRCN_NUM_SUB(EDB, 1, 12, name);
  EXPECT_EQ(text(name), "    12#KNOWN");
  EDB_SRCN_NUM_SUB(EDB, 1, 13, name);
  // No entity has number 13, so the name is just the number, right-aligned in six columns, and
  // '#'.
  EXPECT_EQ(text(name), "    13#");
}

}  // namespace
}  // namespace fbdbedit
