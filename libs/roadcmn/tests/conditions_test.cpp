// The road and survey conditions in the common areas: the pieces of the
// map, pens, reals, the second writer, the mode bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"
#include "roadcmn/context.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Every test starts with system id 15 at 0:0 and 11 at 1:4096, because the condition readers and
// writers check the id and a wrong one ends the whole test program, as the last test of this
// fixture shows. Tests write a record through the road calls, then compare raw bytes of the two
// common areas, so they pin the byte layout and not just the round trip.
class RoadConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
  }
  // Returns a copy, so a result taken before a call can be compared with the area after it.
  static std::vector<uint8_t> area(int a, int offset, int length) {
    std::vector<uint8_t> b(static_cast<size_t>(length));
    AP_COM_AREA_GET(a, offset, b.data(), length);
    return b;
  }
  qortest::TempWorkspace ws_;
};

// Byte i is (i * 7 + seed) % 251. As 251 is prime, a value comes back only after 251 bytes, so a
// piece copied from a wrong offset shows up. With seed 3 the record starts 3, 10, 17, and byte 36
// wraps to 4.
std::vector<uint8_t> pattern(int seed) {
  std::vector<uint8_t> r(road::kGrJknSize);
  for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
  return r;
}

}  // namespace

TEST_F(RoadConditions, KindThreeReadsTheSecondPiece) {
  const auto rec = pattern(3);
  road::STR_GRJKN(3, rec.data());
  // Kind 3 puts the start of the record in two places that overlap in content: 376 bytes at 1:869
  // and 391 bytes at 1:10042.
  EXPECT_EQ(area(1, 869, 376), std::vector<uint8_t>(rec.begin(), rec.begin() + 376));
  EXPECT_EQ(area(1, 10042, 391), std::vector<uint8_t>(rec.begin(), rec.begin() + 391));
  // Another value in the first piece only: the reader keeps the second.
  const uint8_t other = 0xEE;
  AP_COM_AREA_PUT(1, 869, &other, 1);
  std::vector<uint8_t> back(road::kGrJknSize, 0);
  road::RCL_GRJKN(3, back.data());
  // rec[0] is 3, so reading 0xEE (238) here would mean the reader had taken the piece at 1:869.
  EXPECT_EQ(back[0], rec[0]);
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 391),
            std::vector<uint8_t>(rec.begin(), rec.begin() + 391));
}

TEST_F(RoadConditions, PensNarrowToOneByteAndBack) {
  std::vector<uint8_t> rec(road::kGrJknSize, 0);
  // Pens are 16-bit words in the record but single bytes in the area. A value over 99 is stored as
  // 1, so 100, 250 and 0xFFFF all become 1, while 99 passes unchanged.
  qor::st_u16(rec.data() + 16, 100);     // 0:1030
  qor::st_u16(rec.data() + 20, 0xFFFF);  // -1 at 0:1031
  qor::st_u16(rec.data() + 30, 99);      // 1:32
  qor::st_u16(rec.data() + 134, 250);    // 0:1072, only the full writer
  road::STR_GRJKN2(11, rec.data());
  EXPECT_EQ(area(0, 1030, 2), (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(area(1, 32, 1)[0], 99);
  // Still 0 after the second writer; the same record through STR_GRJKN then sets it to 1.
  EXPECT_EQ(area(0, 1072, 1)[0], 0);
  road::STR_GRJKN(11, rec.data());
  EXPECT_EQ(area(0, 1072, 1)[0], 1);
  std::vector<uint8_t> back(road::kGrJknSize, 0);
  road::RCL_GRJKN(11, back.data());
  // The narrowing loses the old value: 100 went in and 1 comes back, widened to a word again.
  EXPECT_EQ(qor::ld_u16(back.data() + 16), 1);
  EXPECT_EQ(qor::ld_u16(back.data() + 20), 1);
  EXPECT_EQ(qor::ld_u16(back.data() + 30), 99);
  EXPECT_EQ(qor::ld_u16(back.data() + 134), 0);  // written only: never read back
}

TEST_F(RoadConditions, SecondWriterLeavesTheFullWritersPieces) {
  const auto rec = pattern(8);
  // Taken before any write, to prove that STR_GRJKN2 leaves this piece alone. It stores record
  // bytes 0 to 90 at 0:875; bytes 91 to 259, 169 of them, reach 0:1086 only through STR_GRJKN.
  const auto before = area(0, 1086, 169);
  road::STR_GRJKN2(8, rec.data());
  EXPECT_EQ(area(0, 875, 91), std::vector<uint8_t>(rec.begin(), rec.begin() + 91));
  EXPECT_EQ(area(0, 1086, 169), before);
  road::STR_GRJKN(8, rec.data());
  EXPECT_EQ(area(0, 1086, 169), std::vector<uint8_t>(rec.begin() + 91, rec.begin() + 260));
  // Kind 16 is the full writer's alone.
  const auto k16 = area(0, 1255, 26);
  road::STR_GRJKN2(16, pattern(16).data());
  EXPECT_EQ(area(0, 1255, 26), k16);
}

TEST_F(RoadConditions, ComputedPiecesAndReals) {
  auto rec = pattern(1);
  // Byte 9 is the length of the name and must be set by hand, since the pattern would leave 64
  // there. The name fills bytes 10 to 12, the interval starts at 13 and the origin at 21.
  rec[9] = 3;
  std::memcpy(rec.data() + 10, "No.", 3);
  qor::st_f32(rec.data() + 13, 20.0f);
  qor::st_f64(rec.data() + 21, 100.5);
  road::STR_GRJKN(1, rec.data());
  // The station name widened to a string[8] at 1:4130 and 1:8488; the
  // interval and origin also in the survey condition area.
  const auto sok = area(1, 4130, 25);
  EXPECT_EQ(sok[0], 3);
  EXPECT_EQ(std::string(sok.begin() + 1, sok.begin() + 4), "No.");
  // A string[8] takes 9 bytes with its length byte, against 4 in the record, so the interval sits
  // at 9 here and the origin at 17, still 8 bytes apart.
  EXPECT_EQ(qor::ld_f32(sok.data() + 9), 20.0f);
  EXPECT_EQ(qor::ld_f64(sok.data() + 17), 100.5);
  EXPECT_EQ(area(1, 8488, 4), (std::vector<uint8_t>{3, 'N', 'o', '.'}));

  rec = pattern(7);
  // Set after the pattern, which would otherwise leave arbitrary float bits here. The writer
  // stores 0.8 at 1:104 and 1.5 at 1:9180, so neither place holds the record's own 3.0.
  qor::st_f32(rec.data() + 64, 3.0f);
  road::STR_GRJKN(7, rec.data());
  EXPECT_EQ(qor::ld_f32(area(1, 104, 4).data()), 0.8f);
  EXPECT_EQ(area(1, 9175, 1)[0], rec[63]);
  EXPECT_EQ(qor::ld_f32(area(1, 9180, 4).data()), 1.5f);

  std::vector<uint8_t> k10(road::kGrJknSize, 0);
  // The record holds a double but the area a 4-byte float, so the digits beyond float precision
  // are lost. The exact comparisons hold because the expected values are rounded to float in the
  // same way.
  qor::st_f64(k10.data() + 0, 12.345678901);
  road::STR_GRJKN(10, k10.data());
  EXPECT_EQ(qor::ld_f32(area(1, 2261, 4).data()), 12.345678901f);
  std::vector<uint8_t> back(road::kGrJknSize, 0);
  road::RCL_GRJKN(10, back.data());
  EXPECT_EQ(qor::ld_f64(back.data()), static_cast<double>(12.345678901f));

  std::vector<uint8_t> k0(road::kGrJknSize, 0);
  // The area does not get the 3 itself: both places receive 1.
  k0[765] = 3;
  road::STR_GRJKN(0, k0.data());
  EXPECT_EQ(area(1, 4155, 1)[0], 1);
  EXPECT_EQ(area(1, 8531, 1)[0], 1);
}

TEST_F(RoadConditions, ModeBytesOfKindZero) {
  std::vector<uint8_t> k0 = pattern(0);
  road::STR_GRJKN(0, k0.data());
  uint8_t mode[road::kModeRecordSize] = {};
  road::CRTJKN_MODEGET(1, mode);
  EXPECT_EQ(mode[11], k0[766]);
  // k0[766] is 5362 % 251 = 91, so 0x5A, which is 90, is a real change and the check below cannot
  // pass by chance.
  mode[11] = 0x5A;
  road::CRTJKN_MODEPUT(1, mode);
  std::vector<uint8_t> after(road::kGrJknSize, 0);
  road::RCL_GRJKN(0, after.data());
  k0[766] = 0x5A;
  // Comparing the whole record shows two things: kind 0 comes back complete, and CRTJKN_MODEPUT
  // changed byte 766 alone.
  EXPECT_EQ(after, k0);
  road::CRTJKN_MODEGET(3, mode);
  // Mode kind 3 gathers two neighbouring pieces of kind 0 in swapped order: record bytes 748 to
  // 756 go to mode bytes 11 to 19, and 744 to 747 go to 44 to 47.
  EXPECT_EQ(std::vector<uint8_t>(mode + 11, mode + 20), std::vector<uint8_t>(k0.begin() + 748, k0.begin() + 757));
  EXPECT_EQ(std::vector<uint8_t>(mode + 44, mode + 48), std::vector<uint8_t>(k0.begin() + 744, k0.begin() + 748));
}

TEST_F(RoadConditions, SurveyConditionsAndFixedPieces) {
  EXPECT_EQ(road::COM_NO_AREA(), 4128);
  EXPECT_EQ(road::COM_SOK_AREA(), 4130);
  EXPECT_EQ(road::COM_SUCHI_AREA(), 4162);
  EXPECT_EQ(road::COM_STGIA_AREA(), 4178);
  EXPECT_EQ(road::COM_DUMMY_AREA(), 4194);
  uint8_t r[road::kSJknSize] = {};
  // Byte 0 selects the kind and has to be set before a read as well as a write. Kind 3 lives at
  // 4178, the offset COM_STGIA_AREA returns.
  r[0] = 3;
  for (int i = 1; i <= 9; ++i) r[i] = static_cast<uint8_t>(i);
  road::STR_JKN(r);
  EXPECT_EQ(area(1, 4178, 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  uint8_t back[road::kSJknSize] = {};
  back[0] = 3;
  road::RCL_SJKN(back);
  EXPECT_EQ(std::memcmp(back, r, 10), 0);
  back[0] = 9;  // no such kind: nothing moves
  road::RCL_SJKN(back);
  EXPECT_EQ(back[1], 1);

  road::STR_OPEN_DUMMY(4, 5, 6);
  int32_t a = 0, b = 0, c = 0;
  road::RCL_OPEN_DUMMY(a, b, c);
  // Folding the three values into 456 also checks their order: swapping the first two would give
  // 546.
  EXPECT_EQ(a * 100 + b * 10 + c, 456);
  const uint8_t rrnd[3] = {7, 8, 9};
  road::STR_RRNDJKN(rrnd);
  EXPECT_EQ(area(0, 1807, 3), (std::vector<uint8_t>{7, 8, 9}));
}

// A program stopped by the check fails: a test program that reaches it
// never passes by ending early.
TEST_F(RoadConditions, WrongSystemEndsTheProgramWithAFailureCode) {
  // In this style the child process runs the test again from its start up to the EXPECT_EXIT, so
  // the wrong id is written there too and the exit does not end the main test program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const uint8_t other = 2;
  AP_COM_AREA_PUT(0, 0, &other, 1);
  std::vector<uint8_t> rec(road::kGrJknSize, 0);
  EXPECT_EXIT(road::RCL_GRJKN(3, rec.data()), ::testing::ExitedWithCode(road::kSystemCheckExit), "");
}
