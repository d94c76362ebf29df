// The paged figure-formula file: pages, the free list, figure-formula
// records and target lists, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"

namespace {

class Paged : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(STT_SEIKA_DB(name_.raw()), 0); }
  void TearDown() override { END_SEIKA_DB(); }
  void targets(int32_t page, int32_t count) {
    STT_TAISYO(1, page, &rc_);
    for (int32_t i = 1; i <= count; ++i) PUT_TAISYO(1000 + i, &rc_);
    END_TAISYO(&rc_);
  }
  qortest::TempWorkspace ws_;
  qor::PStr name_{"B.Z01"};
  int32_t rc_ = 99;
};

TEST_F(Paged, DeletingTheOnlyPageGivesItsRecordsBack) {
  uint8_t f[298] = {};
  PUT_ZUSIKI(1, f, &rc_);
  ASSERT_EQ(rc_, 0);
  targets(1, 3);
  EXPECT_EQ(MAX_SEIKA_PAGE(), 1);
  DEL_SEIKA_PAGE(1, &rc_);
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(MAX_SEIKA_PAGE(), 0);
  EXPECT_EQ(SEIKA_DB_NEW_PTR(), 2);  // the target chain went back last: first reused
  EXPECT_EQ(SEIKA_DB_NEW_PTR(), 1);
  EXPECT_EQ(SEIKA_DB_NEW_PTR(), 3);
}

TEST_F(Paged, TargetListOf127IdsAndReadBack) {
  uint8_t f[298] = {};
  PUT_ZUSIKI(1, f, &rc_);
  targets(1, 127);
  STT_TAISYO(2, 1, &rc_);
  int32_t id = 0, n = 0;
  for (;;) {
    GET_TAISYO(&id, &rc_);
    ASSERT_EQ(rc_, 0);
    if (id == 0) break;
    EXPECT_EQ(id, 1000 + ++n);
  }
  EXPECT_EQ(n, 127);
  END_TAISYO(&rc_);
  EXPECT_EQ(rc_, 0);
  END_TAISYO(&rc_);
  EXPECT_EQ(rc_, 104);
  PUT_TAISYO(5, &rc_);
  EXPECT_EQ(rc_, 103);
  GET_TAISYO(&id, &rc_);
  EXPECT_EQ(rc_, 102);
}

TEST_F(Paged, FigureFormulaMarkersInsertAndLimits) {
  uint8_t f[298], back[298] = {};
  for (int i = 0; i < 298; ++i) f[i] = static_cast<uint8_t>(i * 7);
  PUT_ZUSIKI(2, f, &rc_);
  GET_ZUSIKI(2, back, &rc_);
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(std::memcmp(f, back, 298), 0);
  GET_ZUSIKI(1, back, &rc_);
  EXPECT_EQ(rc_, 101);
  PUT_ZUSIKI(100, f, &rc_);
  EXPECT_EQ(rc_, 101);
  // Insert at page 1: page 2's record moves to page 3.
  INS_SEIKA_PAGE(1, &rc_);
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(MAX_SEIKA_PAGE(), 3);
  GET_ZUSIKI(3, back, &rc_);
  EXPECT_EQ(rc_, 0);
  EXPECT_EQ(std::memcmp(f, back, 298), 0);
  // A record without the markers gets the default group.
  SEIKA_REC r{};
  ASSERT_EQ(REP_SEIKA_DB(1, &r), 0);
  uint8_t* s = reinterpret_cast<uint8_t*>(&r) + 2;
  s[292] = s[293] = 0;
  ASSERT_EQ(DEF_SEIKA_DB(1, &r), 0);
  GET_ZUSIKI(3, back, &rc_);
  EXPECT_EQ(back[255], 3);
  EXPECT_EQ(back[256], 1);
  EXPECT_EQ(std::memcmp(back + 257, f + 249, 4), 0);
}

// A file cut inside a record, a control record whose heads leave the file,
// a target chain that loops: -1, and the file keeps its bytes.
TEST(PagedDamage, DamagedFilesGiveErrorsAndStayUnchanged) {
  qortest::TempWorkspace ws;
  qor::PStr name("D.Z01");
  const auto path = qor::host_path("D.Z01").path;
  qortest::write_file(path, std::string(700, '\0'));
  EXPECT_EQ(STT_SEIKA_DB(name.raw()), -1);
  std::string b(512 * 3, '\0');
  auto i16 = [&](size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); };
  i16(0, 1);
  i16(2, 2);
  i16(6, 9);  // page 1's figure formula past the end
  qortest::write_file(path, b);
  EXPECT_EQ(STT_SEIKA_DB(name.raw()), -1);
  EXPECT_EQ(qortest::read_file(path), b);

  i16(6, 0);
  i16(8, 1);                // page 1's targets at record 1
  i16(512, 2);              // 1 -> 2
  i16(1024, 1);             // 2 -> 1: a loop
  for (int r = 1; r <= 2; ++r)
    for (int k = 0; k < 127; ++k) std::memset(b.data() + 512 * r + 2 + 4 * k, 7, 4);
  qortest::write_file(path, b);
  ASSERT_EQ(STT_SEIKA_DB(name.raw()), 0);
  int32_t rc = 0, id = 0, got = 0;
  STT_TAISYO(2, 1, &rc);
  for (int guard = 0; guard < 10000; ++guard) {
    GET_TAISYO(&id, &rc);
    if (rc != 0 || id == 0) break;
    ++got;
  }
  EXPECT_EQ(rc, -1);
  EXPECT_LE(got, 3 * 127);
  END_TAISYO(&rc);
  EXPECT_NE(GOMI_SYORI(1), 0);  // the looping chain is not given back
  END_SEIKA_DB();
}

}  // namespace

namespace {

// Sheet 10's files move to number 9: the figure-formula file and the target
// file of each of its pages.
TEST(FigureFormulaFiles, SheetTenMovesToNine) {
  qortest::TempWorkspace ws;
  uint8_t base[81] = {};
  qor::pstr_set(base, "B");
  ASSERT_EQ(DEF_SEIKA_FNAME(base), 0);
  ASSERT_EQ(STT_MKF_ZUSIKI(10), 0);
  uint8_t f[298] = {};
  f[0] = 0x42;
  PUT_MKF_ZUSIKI_DATA(1, f);
  PUT_MKF_ZUSIKI_DATA(2, f);
  WTS_MKF_ZUSIKI_EID(0, 2);
  WTM_MKF_ZUSIKI_EID(77);
  WTE_MKF_ZUSIKI_EID();
  ASSERT_EQ(END_MKF_ZUSIKI(), 0);
  qortest::write_suite_file("B.A10", "a");
  qortest::write_suite_file("B.B10", "b");
  SUB_MKF_ZUSIKI_DATA(10);
  auto there = [](const char* n) { return std::filesystem::exists(qor::host_path(n).path); };
  EXPECT_FALSE(there("B.Z10") || there("B.A10") || there("B.B10"));
  EXPECT_TRUE(there("B.Z09") && there("B.A09") && there("B.B09"));
  EXPECT_EQ(qortest::read_file(qor::host_path("B.B09").path), "b");
  ASSERT_EQ(STT_MKF_ZUSIKI(9), 0);
  EXPECT_EQ(GET_MKF_ZUSIKI_MAX(), 2);
  uint8_t back[298] = {};
  GET_MKF_ZUSIKI_DATA(2, back);
  EXPECT_EQ(back[0], 0x42);
  int32_t id = 0;
  RDS_MKF_ZUSIKI_EID(0, 2);
  RDE_MKF_ZUSIKI_EID(&id);
  EXPECT_EQ(id, 77);
  RDE_MKF_ZUSIKI_EID(&id);
  EXPECT_EQ(id, 0);
  END_MKF_ZUSIKI();
  DED_MKF_ZUSIKI_DATA(9);
  EXPECT_FALSE(there("B.Z09"));
}

}  // namespace

namespace {

// Each id once, also when its first copy is already in the file; read back
// in order to the end.
TEST(WorkTable, IdsOnceAcrossBlocks) {
  qortest::TempWorkspace ws;
  OPN_WORK_TBL();
  for (int32_t id = 1; id <= 1030; ++id) ASSERT_EQ(ADD_WORK_TBL(id), 0);
  ADD_WORK_TBL(5);     // in the file
  ADD_WORK_TBL(1029);  // in the block being filled
  ASSERT_EQ(CLS_WORK_TBL(), 0);
  EXPECT_EQ(qortest::read_file(qor::host_path("WORK_TBL.WF1").path).size(), 2u * 4096);
  RDS_WORK_EID();
  int32_t id = 0, n = 0;
  for (RDE_WORK_EID(&id); id != 0 && n < 5000; RDE_WORK_EID(&id)) EXPECT_EQ(id, ++n);
  EXPECT_EQ(n, 1030);
  OPN_WORK_TBL();
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("WORK_TBL.WF1").path));
}

}  // namespace
