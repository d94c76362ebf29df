// The stake-kind table and the cadastral check-point table: add, change,
// read, walk, count and delete through the module operations.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "survcalc/kuisrv.h"
#include "survcalc/tisten.h"
#include "y4appkit/obs_tables.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
  }
  void TearDown() override {
    // Both tables are ended after every test, though none opens both, so each end call must accept
    // a table that was never started.
    KUI_END();
    TS_TEN_END();
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

// The stake-kind table as the suite's table maintenance makes it.
void make_stake_table() {
  // KUI_STT does not create this table, unlike TS_TEN_STT with its own, so tests that need stake
  // kinds call this first. The code field is two characters wide, which limits codes to 99. The
  // name field holds 40 bytes, although KUI_REC has room for 80.
  RDB_FIELD_DEF defs[2]{};
  qor::pstr_set(defs[0].name, "杭種CD", 10);
  defs[0].type = 'N';
  defs[0].width = 2;
  qor::pstr_set(defs[1].name, "杭種名", 10);
  defs[1].type = 'C';
  defs[1].width = 40;
  int32_t st = -1;
  RDB_GEN(2, defs, qor::PStr("杭種別.DBC").raw(), &st);
  ASSERT_EQ(st, 0);
}

KUI_REC kui(int32_t code, const char* name) {
  KUI_REC r{};
  r.code = code;
  qor::pstr_set(r.name, name, 80);
  return r;
}

TEST_F(Tables, StakeKindsPutGetWalkDelete) {
  make_stake_table();
  KUI_STT();
  int32_t st = -1;
  // Written out of order on purpose, so that the walk below proves the order comes from the key.
  for (auto [code, name] : {std::pair{3, "金属標"}, {1, "コンクリート杭"}, {12, "木杭"}}) {
    const KUI_REC r = kui(code, name);
    KUI_PUT(code, &r, &st);
    EXPECT_EQ(st, 0);
  }
  KUI_REC changed = kui(3, "金属鋲");
  KUI_PUT(3, &changed, &st);
  int32_t count = 0;
  KUI_MAX(&count);
  EXPECT_EQ(count, 3);

  KUI_REC got = kui(-1, "unchanged");
  KUI_GET(3, &got, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got.code, 3);
  // The field comes back padded with blanks to its width, hence the trim before comparing.
  EXPECT_EQ(qor::trim_right(qor::pstr_view(got.name)), "金属鋲");  // as the field holds it

  got = kui(-1, "unchanged");
  KUI_GET(7, &got, &st);
  EXPECT_NE(st, 0);
  // A failed read leaves the caller's record alone. TS_TEN_GET behaves differently and sets its
  // outputs to zero.
  EXPECT_EQ(got.code, -1);
  EXPECT_EQ(qor::pstr_view(got.name), "unchanged");

  // Key order: " 1", " 3", "12".
  std::vector<int32_t> codes;
  // The status ends the loop: LOS-style walking past the last record gives a nonzero value. Codes
  // are right-aligned in the key; without the leading blank, 12 would sort before 3.
  for (KUI_TOP(&st); st == 0; KUI_SKP(&st)) {
    KUI_READ(&got);
    codes.push_back(got.code);
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 3, 12}));

  KUI_DEL(1, &st);
  EXPECT_EQ(st, 0);
  KUI_SEK(1, &st);
  EXPECT_NE(st, 0);
  KUI_MAX(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(Tables, StakeKindListPicksACode) {
  make_stake_table();
  KUI_STT();
  int32_t st = -1;
  for (int32_t code : {1, 3, 12}) {
    const KUI_REC r = kui(code, "K");
    KUI_PUT(code, &r, &st);
  }
  struct Case {
    const char* script;
    int32_t code_in, status, code_out;
  };
  // Typing a code picks it whatever code was passed in, 12 giving way to 3. The scripted key 7
  // ends the list with status -1 and leaves the passed code, 0 or 3, untouched.
  for (const Case& c : {Case{"type 12\n", 0, 0, 12}, Case{"type 3\n", 12, 0, 3},
                        Case{"key 7\n", 0, -1, 0}, Case{"key 7\n", 3, -1, 3}}) {
    SCOPED_TRACE(c.script);
    // Clears what the previous case left in the console, so that each script starts alone.
    qor::con::reset();
    qor::con::use_script(c.script);
    int32_t code = c.code_in;
    KUI_LST(&code, &st);
    EXPECT_EQ(st, c.status);
    EXPECT_EQ(code, c.code_out);
  }
  qor::con::reset();
}

TEST_F(Tables, StakeKindsWithoutTableAnswerAStatus) {
  KUI_STT();
  EXPECT_FALSE(fs::exists(qor::host_path("杭種別.DBC").path));
  // Set to success beforehand, so a call that forgets its status is noticed. A missing table has
  // to answer through the status, with the record kept.
  int32_t st = 0;
  KUI_REC got = kui(5, "x");
  KUI_GET(5, &got, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(got.code, 5);
  KUI_PUT(5, &got, &st);
  EXPECT_NE(st, 0);
}

TEST_F(Tables, CheckPointsPutReplaceCheckCountDelete) {
  TS_TEN_STT();
  EXPECT_TRUE(fs::exists(qor::host_path("地籍点検.DBF").path));
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\WORK\\地籍点検.IDX").path));
  // The arguments are point, instrument, backsight, kind and the two values; the point number is
  // the key.
  TS_TEN_PUT(120, 10, 11, 1, 1000.125, -250.5);
  TS_TEN_PUT(7, 10, 12, 3, 45.25, 0);
  TS_TEN_PUT(35, 10, 11, 1, 1, 2);
  TS_TEN_PUT(120, 20, 21, 3, 12.5, 0);  // replaces the record of 120

  int32_t inst = -1, back = -1, kind = -1, st = -1;
  double x = -1, y = -1;
  TS_TEN_GET(120, &inst, &back, &kind, &x, &y, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(inst, 20);
  EXPECT_EQ(back, 21);
  EXPECT_EQ(kind, 3);
  EXPECT_DOUBLE_EQ(x, 12.5);
  EXPECT_DOUBLE_EQ(y, 0);
  TS_TEN_GET(99, &inst, &back, &kind, &x, &y, &st);
  EXPECT_NE(st, 0);
  // Zeros replace the values of point 120 read just before, so a caller that ignores the status
  // sees no stale record.
  EXPECT_EQ(inst + back + kind, 0);
  EXPECT_EQ(x + y, 0.0);

  struct Check {
    int32_t point, instrument, backsight;
    bool found;
    int32_t kind;
  };
  // Found needs both instrument and backsight to match. The kind is delivered as soon as the point
  // exists, even on a mismatch, as with point 35; for the unknown point 99 it keeps its preset -5.
  for (const Check& c : {Check{7, 10, 12, true, 3}, Check{7, 10, 11, false, 3},
                         Check{35, 9, 11, false, 1}, Check{99, 10, 11, false, -5}}) {
    SCOPED_TRACE(c.point);
    // Preset to the opposite of the expected answer, so the check passes only if the call writes
    // it.
    bool found = !c.found;
    kind = -5;
    TS_TEN_CHK(c.point, c.instrument, c.backsight, &kind, &found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(kind, c.kind);
  }

  int32_t count = -1;
  // The argument 3 counts all records, not those of kind 3, of which there are two. The argument 1
  // counts kind 1 alone, here just point 35.
  TS_TEN_CNT(3, &count);
  EXPECT_EQ(count, 3);  // every record
  TS_TEN_CNT(1, &count);
  EXPECT_EQ(count, 1);

  // Index order of the keys "    7", "   35", "  120".
  std::vector<int32_t> points;
  int32_t point = 0;
  for (TS_TEN_TOP(&st); st == 0; TS_TEN_SKP(&st)) {
    int32_t rs = -1;
    TS_TEN_READ(&point, &inst, &back, &kind, &x, &y, &rs);
    EXPECT_EQ(rs, 0);
    points.push_back(point);
  }
  EXPECT_EQ(points, (std::vector<int32_t>{7, 35, 120}));

  TS_TEN_DEL(35, &st);
  EXPECT_EQ(st, 0);
  TS_TEN_DEL(35, &st);
  // Deleting a point that is already gone answers 1 and is no silent success.
  EXPECT_EQ(st, 1);

  // A later start finds the records again.
  TS_TEN_END();
  TS_TEN_STT();
  TS_TEN_CNT(3, &count);
  // Two of the three records remain, so starting on an existing table keeps its contents and the
  // deletion lasted.
  EXPECT_EQ(count, 2);
}

TEST_F(Tables, CheckPointKeyAndDigits) {
  qor::PStr key;
  SET_STR(42, key.raw());
  EXPECT_EQ(key.view(), "   42");
  double v = -1;
  RDB_SETREAL(qor::PStr("12.5").raw(), 1, 4, &v);
  // The result is 125 and not 12.5: the decimal point in the text does not scale the value.
  EXPECT_DOUBLE_EQ(v, 125);
}

}  // namespace
