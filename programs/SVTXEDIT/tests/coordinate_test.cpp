// Coordinate-value texts of a survey point: the lines by the check boxes,
// the frame, the leader and their set; a second run on the same point
// replaces the first texts through the link record it added; two writes
// taken back by two step undos.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "svtxedit.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\LOT.D01";

int count_kind(const drawfix::Elements& e, int16_t kind) {
  int n = 0;
  for (const auto& [id, bytes] : e)
    if (bytes.size() >= 2 && qor::ld_i16(bytes.data()) == kind) ++n;
  return n;
}

bool holds(const drawfix::Elements& e, const std::string& text) {
  for (const auto& [id, bytes] : e)
    if (std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos) return true;
  return false;
}

class Coordinate : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.point(10, 20), 1);
    ASSERT_EQ(b.point(30, 40), 2);
    b.close();
    start_ = drawfix::read_elements(kDrawing);
  }
  void open() {
    ASSERT_EQ(DB_OPEN(DBCB, kDrawing), 0);
    STT_LNKDB_NM(DBCB, qor::PStr(kDrawing).raw());
    INIT_SET_HEAD();
  }
  void close() {
    CLEAR_SET_HEAD();
    EXPECT_EQ(END_LNKDB(DBCB), 0);
    DB_CLOSE(DBCB);
  }
  int32_t write(int32_t point, int32_t mode, bool xy, bool z) {
    DRAG_POINTS p{};
    p.count = 2;
    p.xy[0][0] = 10;
    p.xy[0][1] = 20;
    p.xy[1][0] = 15;
    p.xy[1][1] = 25;
    return PUT_DRAGOUT_DATA2(mode, point, 2.0, &p, 10.0, 20.0, 12.3456, xy, z);
  }
  qortest::TempWorkspace ws_;
  drawfix::Elements start_;
};

TEST_F(Coordinate, ASecondRunReplacesTheFirstTexts) {
  open();
  write(1, 2, false, true);  // only the height, no frame
  close();
  drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_kind(e, 7), 1);
  EXPECT_TRUE(holds(e, "Ｚ＝"));
  EXPECT_FALSE(holds(e, "Ｘ＝"));
  EXPECT_EQ(count_kind(e, 10), 1);
  EXPECT_EQ(count_kind(e, 13), 1);
  EXPECT_EQ(count_kind(e, 6), 0);
  EXPECT_TRUE(holds(e, "座標値作図測点"));

  open();
  write(1, 1, true, false);  // X and Y in a frame
  close();
  e = drawfix::read_elements(kDrawing);
  EXPECT_EQ(count_kind(e, 7), 2);
  EXPECT_FALSE(holds(e, "Ｚ＝"));
  EXPECT_TRUE(holds(e, "Ｘ＝"));
  EXPECT_TRUE(holds(e, "Ｙ＝"));
  EXPECT_EQ(count_kind(e, 6), 1);
  EXPECT_EQ(count_kind(e, 10), 1);
  EXPECT_EQ(count_kind(e, 13), 1);
  EXPECT_EQ(e.size(), 2u + 2 + 1 + 1 + 1);
  EXPECT_EQ(std::filesystem::file_size(qor::host_path("B:\\LOT.DAB").path), sizeof(LNK_STORE));
}

TEST_F(Coordinate, TwoWritesAndTwoStepUndos) {
  open();
  write(1, 1, true, true);
  write(2, 1, true, true);
  UNDO_DRAGOUT_DATA();
  UNDO_DRAGOUT_DATA();
  CLEAR_SET_HEAD();
  DB_CLOSE(DBCB);
  EXPECT_EQ(drawfix::read_elements(kDrawing), start_);
}

}  // namespace
