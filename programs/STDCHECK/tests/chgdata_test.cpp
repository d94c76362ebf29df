// The attribute change of picked elements: an area pick honours the user's
// attribute filter, a set changes its members only, one call is one undo
// step; and the command's user-defined characters.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "chgdata.h"
#include "dbsrv.h"
#include "drawfix/drawfix.h"
#include "gaijisrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cad_de/atrsel.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class ChgData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    DATA_BASE_INIT(dbcb);
    ATRSEL_INIT();
    uint8_t block[72] = {};
    for (int16_t l = 1; l <= 9; ++l) DEF_LAYER_EX(dbcb, l, "", 1, 0, 0, block, 1);
  }
  void TearDown() override {
    ATRSEL_FINISH();
    DATA_BASE_FINISH(dbcb);
    DB_CLOSE(dbcb);
  }
  int32_t line_on(int16_t layer, double y) {
    auto dfa = drawfix::line_rec(0, y, 10, y);
    DBCAL_ELEMENT rec{};
    std::memcpy(&rec, &dfa, sizeof rec);
    rec.layno = layer;
    DB_EOF(dbcb);
    int32_t id = 0;
    DB_RTN(dbcb, &id);
    EXPECT_EQ(DB_WRITE_EX2(dbcb, &rec), 0);
    return id;
  }
  int16_t layer_of(int32_t id) {
    uint8_t c[kDbcalDbcbSize];
    std::memcpy(c, dbcb, sizeof c);
    DBCAL_ELEMENT rec{};
    if (DB_SEEK(c, id) != 0 || DB_READ_EX2(c, &rec) != 0) return -1;
    return rec.layno;
  }
  std::vector<uint8_t> bytes_of(int32_t id) {
    uint8_t c[kDbcalDbcbSize];
    std::memcpy(c, dbcb, sizeof c);
    DB_SEEK(c, id);
    DBCAL_ELEMENT rec{};
    DB_READ_EX2(c, &rec);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&rec);
    return {p, p + sizeof rec};
  }

  static constexpr const char* kPath = "B:\\CHGDATA.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(ChgData, AreaPickChangesWhatPassesTheFilter) {
  const int32_t a = line_on(1, 0), b = line_on(1, 1), c = line_on(2, 2);
  const int32_t outside = line_on(1, 50);
  qor::con::reset();
  qor::con::use_script("type 1\nkey 0\n");  // the filter takes layer 1 only
  ATRSEL_INPUT();
  DBCAL_PICK_AREA area{0, -1, -1, 12, 4, 0};
  int32_t first = -1;
  FA_PIC_PRM(dbcb, &area, &first);
  ASSERT_NE(first, -1);
  bool changed = false;
  CHANGE_ATTRIB_DB(dbcb, first, 2, 7, -1, -1, -1, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(layer_of(a), 7);
  EXPECT_EQ(layer_of(b), 7);
  EXPECT_EQ(layer_of(c), 2);
  EXPECT_EQ(layer_of(outside), 1);

  // The whole change is one step.
  bool done = false;
  DB_STEP_UNDO(dbcb, &done);
  ASSERT_TRUE(done);
  EXPECT_EQ(layer_of(a), 1);
  EXPECT_EQ(layer_of(b), 1);
}

TEST_F(ChgData, ASetChangesItsMembersOnly) {
  const int32_t a = line_on(1, 0), b = line_on(1, 1), other = line_on(1, 2);
  qor::PStr name("GRP");
  ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 0, name.raw(), 0, a, b, 0), 0);
  DB_EOF(dbcb);
  int32_t next = 0;
  DB_RTN(dbcb, &next);
  const int32_t set = next - 1;
  const std::vector<uint8_t> set_before = bytes_of(set);
  bool changed = false;
  CHANGE_ATTRIB_DB(dbcb, set, 1, 5, -1, -1, -1, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(layer_of(a), 5);
  EXPECT_EQ(layer_of(b), 5);
  EXPECT_EQ(layer_of(other), 1);
  EXPECT_EQ(bytes_of(set), set_before);
}

TEST_F(ChgData, NothingPickedOrAllKept) {
  const int32_t a = line_on(1, 0);
  bool changed = true;
  CHANGE_ATTRIB_DB(dbcb, -1, 1, 5, -1, -1, -1, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(layer_of(a), 1);
  bool done = true;
  DB_STEP_UNDO(dbcb, &done);
  EXPECT_FALSE(done);  // no step was opened
  // All four kept: the element is still rewritten and counts as changed.
  const std::vector<uint8_t> before = bytes_of(a);
  CHANGE_ATTRIB_DB(dbcb, a, 1, -1, -1, -1, -1, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(bytes_of(a), before);
}

TEST(Gaiji, EighteenCodesInPatternOrder) {
  qortest::TempWorkspace ws;
  LOADTHISCOMMANDGAIJI();
  uint8_t codes[36] = {};
  GETGAIJIREC(codes);
  for (int i = 0; i < 18; ++i) {
    EXPECT_GE(codes[2 * i], 0xF0) << i;  // the user-defined area
    EXPECT_LE(codes[2 * i], 0xF9) << i;
  }
  // A second load gives the same codes: the patterns keep theirs.
  uint8_t again[36] = {};
  LOADTHISCOMMANDGAIJI();
  GETGAIJIREC(again);
  EXPECT_EQ(std::memcmp(codes, again, sizeof codes), 0);
  // The eighteen codes are distinct.
  for (int i = 0; i < 18; ++i)
    for (int j = i + 1; j < 18; ++j)
      EXPECT_FALSE(codes[2 * i] == codes[2 * j] && codes[2 * i + 1] == codes[2 * j + 1]) << i << " " << j;
}

}  // namespace
