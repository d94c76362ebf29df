// "GRJYOKEN.FIL": the first run, the conversion of a first-layout file, the
// upgrades on read, and files of other sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "y4conlib/console.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr const char* kFile = "B:\\ROAD\\SPEC\\GRJYOKEN.FIL";

class DrawingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint8_t road_id = 15;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
  }
  static std::string file() { return qortest::read_file(qor::host_path(kFile).path); }
  static std::vector<uint8_t> get(uint8_t kind) {
    std::vector<uint8_t> r(road::kGrJknRecord, 0);
    r[0] = kind;
    road::GR_JKN_GET(r.data());
    return r;
  }
  qortest::TempWorkspace ws_;
};

}  // namespace

TEST_F(DrawingFile, FirstRunWritesTheSecondLayout) {
  // Road drawing conditions 3 and 4 feed the defaults of kind 4.
  std::vector<uint8_t> k3(road::kGrJknSize, 0), k4(road::kGrJknSize, 0);
  for (int i = 0; i < 60; ++i) k3[316 + i] = static_cast<uint8_t>(i + 1);
  for (int i = 0; i < 15; ++i) k4[316 + i] = static_cast<uint8_t>(0x80 + i);
  road::STR_GRJKN(3, k3.data());
  road::STR_GRJKN(4, k4.data());

  EXPECT_FALSE(road::GR_JKNF_ARI());
  const auto pen = get(1);
  const std::string bytes = file();
  ASSERT_EQ(bytes.size(), 2056u);
  const std::string golden = std::string(ROADCMN_GOLDEN) + "/GRJYOKEN.FIL";
  if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1')
    qortest::write_file(golden, bytes);
  else
    EXPECT_EQ(bytes, qortest::read_file(golden));
  // The file keeps version 1 of the pen and cross-section records; the
  // caller gets them upgraded.
  EXPECT_EQ(bytes[257 + 1], 1);
  EXPECT_EQ(bytes[7 * 257 + 1], 1);
  EXPECT_EQ(pen[1], 3);
  EXPECT_EQ(get(7)[1], 3);
  // Kind 4 took its values from the common area.
  EXPECT_EQ(static_cast<uint8_t>(bytes[4 * 257 + 16]), 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[4 * 257 + 76]), 0x80);
  EXPECT_TRUE(road::GR_JKNF_ARI());
}

TEST_F(DrawingFile, FirstLayoutIsConvertedAndPensCorrected) {
  std::vector<uint8_t> first(road::kGrJknFirstSize, 0);
  road::INIT_GR_HEAD_JKN_1(first.data());
  road::INIT_GR_PEN_JKN_1(first.data() + 257);
  qor::st_u16(first.data() + 257 + 1 + 2 * 0, 150);  // item 0
  qor::st_u16(first.data() + 257 + 1 + 2 * 1, 99);
  qor::st_u16(first.data() + 257 + 1 + 2 * 2, 0);
  qor::st_u16(first.data() + 257 + 1 + 2 * 7, 42);   // item 7 is given anew
  road::INIT_GR_MRM_JKN_1(first.data() + 2 * 257);
  road::INIT_GR_JDW_JKN_1(first.data() + 3 * 257);
  road::INIT_GR_SNK_JKN_1(first.data() + 5 * 257);
  road::INIT_GR_ZMN_JKN_1(first.data() + 6 * 257);
  qortest::write_suite_file(kFile, std::string(first.begin(), first.end()));

  const auto pen = get(1);
  const std::string bytes = file();
  ASSERT_EQ(bytes.size(), 2056u);
  EXPECT_EQ(qor::ld_u16(bytes.data() + 257 + 2), 150);  // the file keeps it
  EXPECT_EQ(qor::ld_u16(pen.data() + 2), 1);            // read as 1
  EXPECT_EQ(qor::ld_u16(pen.data() + 4), 99);
  EXPECT_EQ(qor::ld_u16(pen.data() + 6), 0);
  EXPECT_EQ(qor::ld_u16(pen.data() + 2 + 2 * 7), 67);
  EXPECT_EQ(qor::ld_u16(pen.data() + 2 + 2 * 30), 1);
  // The rounding record in its second form, byte 24 added on read.
  const auto mrm = get(2);
  EXPECT_EQ(mrm[1], 2);
  EXPECT_EQ(mrm[24], 1);
  EXPECT_EQ(mrm[5], 2);
  // The records of the other kinds are carried over.
  EXPECT_EQ(std::string(bytes.data() + 3 * 257, 257), std::string(first.begin() + 3 * 257, first.begin() + 4 * 257));
}

TEST_F(DrawingFile, KindSevenVersionOneRewritesTheCommonArea) {
  get(0);  // makes the file
  for (int round = 0; round < 2; ++round) {
    const uint8_t zero[4] = {};
    AP_COM_AREA_PUT(0, 836 + 7, zero, 1);  // record byte 75 of kind 7
    const auto odn = get(7);
    EXPECT_EQ(odn[1], 3);
    EXPECT_EQ(odn[232], 1);
    std::vector<uint8_t> k7(road::kGrJknSize, 0);
    road::RCL_GRJKN(7, k7.data());
    EXPECT_EQ(k7[75], 3) << round;  // again on every read
    EXPECT_EQ(qor::ld_f32(k7.data() + 76), 1.5f);
  }
}

TEST_F(DrawingFile, OtherSizesAreUsedAsTheyAre) {
  // A short file: the records it holds whole are read, the others not.
  std::string bytes(300, '\0');
  bytes[257] = 1;
  qortest::write_suite_file(kFile, bytes);
  auto r = get(0);
  EXPECT_EQ(r[0], 0);
  std::vector<uint8_t> seven(road::kGrJknRecord, 0xAB);
  seven[0] = 7;
  seven[1] = 3;  // an upgraded version: no common-area change
  road::GR_JKN_GET(seven.data());
  EXPECT_EQ(seven[2], 0xAB);  // not in the file: the caller's record stays
  EXPECT_EQ(file().size(), 300u);
  // A kind beyond the last record reads nothing.
  std::vector<uint8_t> far(road::kGrJknRecord, 0x11);
  far[0] = 200;
  road::GR_JKN_GET(far.data());
  EXPECT_EQ(far[1], 0x11);
}

// A special folder that takes no file (its drive mapped to /proc): the
// error box says so at the first read and nothing is made.
TEST_F(DrawingFile, AFileThatCannotBeMadeIsSaid) {
  ASSERT_TRUE(qor::Workspace::map_drive('R', "/proc"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorROAD", "SPECDIR", "R:\\"));
  qor::con::use_script("");
  get(1);
  bool said = false;
  for (const std::string& l : qor::con::call_log())
    said = said || l.find(qor::cp932_to_utf8("図面条件ファイル GRJYOKEN.FIL が書き込めません。")) != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_FALSE(road::GR_JKNF_ARI());
}
