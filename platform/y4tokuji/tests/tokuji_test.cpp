// Codes of user-defined characters handed out for pattern numbers.
#include <gtest/gtest.h>

#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4tokuji/y4tokuji.h"

namespace {

uint16_t code_at(const uint8_t* b, int i) { return static_cast<uint16_t>(b[2 * i] << 8 | b[2 * i + 1]); }

class Tokuji : public ::testing::Test {
 protected:
  void SetUp() override { qor::tokuji::reset(); }
  qortest::TempWorkspace ws;
};

TEST_F(Tokuji, CodesFollowTheUserAreaAndStayWithTheirPattern) {
  qortest::write_file(ws.drive('A') / "CADGAIJI.PAT", "x");
  EXPECT_EQ(TOKUJI_OPEN(qor::PStr("A:CADGAIJI.PAT").raw()), 0);
  uint8_t b[200] = {};
  ASSERT_EQ(TOKUJI_SET(337, b, 15), 15);
  EXPECT_EQ(code_at(b, 0), 0xF540);
  EXPECT_EQ(code_at(b, 14), 0xF54E);
  ASSERT_EQ(TOKUJI_SET(451, b, 2), 2);
  EXPECT_EQ(code_at(b, 0), 0xF54F);
  TOKUJI_CLOSE();
  EXPECT_EQ(TOKUJI_SET(451, b, 2), 0);  // closed: nothing handed out

  // The same file from another drive keeps its codes; a missing file still
  // gets codes, and reports 1.
  EXPECT_EQ(TOKUJI_OPEN(qor::PStr("H:\\SUB\\cadgaiji.pat").raw()), 1);
  uint8_t c[4] = {};
  ASSERT_EQ(TOKUJI_SET(452, c, 1), 1);
  EXPECT_EQ(code_at(c, 0), 0xF550);
  ASSERT_EQ(TOKUJI_SET(451, c, 1), 1);
  EXPECT_EQ(code_at(c, 0), 0xF54F);
  EXPECT_EQ(qor::tokuji::code_of("A:CADGAIJI.PAT", 337), 0xF540);
  TOKUJI_CHG_PAT_FILE(qor::PStr("A:SVYGAIJI.PAT").raw());  // another file, new codes
  ASSERT_EQ(TOKUJI_SET(451, c, 1), 1);
  EXPECT_EQ(code_at(c, 0), 0xF551);
  TOKUJI_CLOSE();
}

TEST_F(Tokuji, SequenceSkips7FAndEndsAtF9FC) {
  TOKUJI_OPEN(qor::PStr("A:SVYGAIJI.PAT").raw());
  static uint8_t b[2 * 1000];
  ASSERT_EQ(TOKUJI_SET(1, b, 64), 64);
  EXPECT_EQ(code_at(b, 62), 0xF57E);
  EXPECT_EQ(code_at(b, 63), 0xF580);  // 64th: F57F is skipped
  ASSERT_EQ(TOKUJI_SET(65, b, 125), 125);
  EXPECT_EQ(code_at(b, 124), 0xF640);  // 189th: the next lead byte
  // 5 lead bytes of 188 codes: 940 in all
  EXPECT_EQ(TOKUJI_SET(190, b, 1000), 940 - 189);
  EXPECT_EQ(code_at(b, 940 - 190), 0xF9FC);
  uint8_t c[2] = {' ', ' '};
  EXPECT_EQ(TOKUJI_SET(2000, c, 1), 0);
  EXPECT_EQ(c[0], ' ');
}

TEST_F(Tokuji, PackagesHaveTheirOwnCodes) {
  TOKUJI_OPEN(qor::PStr("A:SDBSHEET.PAT").raw());
  uint8_t a[2], p[4];
  TOKUJI_SET(1, a, 1);
  EXPECT_EQ(GET_PKG_TOKUJI_CODE(1, p, 2), 0);  // no package loaded
  PKG_TOKUJI_LOAD(qor::PStr("A:SDBSHEET.PAT").raw());
  ASSERT_EQ(GET_PKG_TOKUJI_CODE(1, p, 2), 2);
  EXPECT_EQ(code_at(p, 0), 0xF541);
  EXPECT_EQ(code_at(p, 1), 0xF542);
  EXPECT_EQ(code_at(a, 0), 0xF540);
}

}  // namespace
