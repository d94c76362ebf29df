// The view calls about entities and modes on the host's view: the elements
// linked to an entity drawn again (here erased), the selection reference
// mode kept per view.
#include <cmath>

#include "fixture.h"
#include "y4dbcal/call_log.h"
#include "y4newosg/y4newosg.h"

namespace dbcaltest {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kW = 840, kH = 594;

class EntityView : public Lent {
 protected:
  void SetUp() override {
    osgw_reset();
    ASSERT_NE(osgw_window_create(1, kW, kH), 0);
    Lent::SetUp();
  }
  void TearDown() override {
    call_log_off();
    Lent::TearDown();
    osgw_reset();
  }
  DBCAL_VO_WMATRIX m{};
  // The view shows (-10, -10) - (90, 90).
  void zoom() {
    ASSERT_TRUE(y4dbcal::wmatrix_fit(m, -10, -10, 90, 90, kW, kH));
    SET_VO_WMATRIX(dbcb, &m);
    VO_REFRESH(dbcb);
  }
  // Whether anything is drawn within a pixel of the drawing point.
  bool inked(double x, double y) {
    const int px = int(std::floor(m.m[0] * x + m.m[2])), py = int(std::floor(m.m[4] * y + m.m[5]));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (osgw_pixel(osgw_window_surface(1, 0), px + dx, py + dy) != kWhite) return true;
    return false;
  }
  void link(int32_t element, int32_t entity) {
    uint8_t block[736] = {};
    qor::st_i16(block, 47);
    qor::st_i32(block + 286, element);
    qor::st_i32(block + 290, entity);
    qor::st_i32(block + 294, 0x1000000 + element);
    ASSERT_TRUE(y4dbcal::control(dbcb, block));
  }
  static void call_log_off() { y4dbcal::call_log_off(); }
};

// The drawing's two lines, (0, 0) - (10, 0) and (0, 0) - (0, 10), shown
// by entities 7 and 9: erasing entity 7 takes away only its line.
TEST_F(EntityView, TheElementsOfAnEntityAreDrawnAgain) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  zoom();
  link(1, 7);
  link(2, 9);
  ASSERT_TRUE(inked(5, 0));
  ASSERT_TRUE(inked(0, 5));
  y4dbcal::call_log_on();
  VO_ERASE_START(dbcb);
  EID_REFRESH_STT(dbcb);
  EID_REFRESH_MDL(dbcb, 7);
  EID_REFRESH_MDL(dbcb, 8);  // no element shows entity 8
  EID_REFRESH_END(dbcb);
  VO_ERASE_END(dbcb);
  EXPECT_FALSE(inked(5, 0));
  EXPECT_TRUE(inked(0, 5));
  EXPECT_EQ(y4dbcal::call_count("ID_DIRECT_DISP"), 1);
  EXPECT_EQ(y4dbcal::call_count("EID_REFRESH_MDL"), 2);

  EID_REFRESH_MDL(dbcb, 7);  // drawn as stored again
  EXPECT_TRUE(inked(5, 0));
  DB_CLOSE(dbcb);
}

TEST_F(EntityView, TheSelectionReferenceModeIsKeptPerView) {
  uint8_t mode = 99;
  SLCT_REFMOD_REP(41, &mode);
  EXPECT_EQ(mode, 0) << "never defined";
  SLCT_REFMOD_DEF(41, 1);
  SLCT_REFMOD_DEF(42, 2);
  SLCT_REFMOD_REP(41, &mode);
  EXPECT_EQ(mode, 1);
  SLCT_REFMOD_REP(42, &mode);
  EXPECT_EQ(mode, 2);
  SLCT_REFMOD_REP(41, nullptr);  // nowhere to answer: nothing happens
}

}  // namespace
}  // namespace dbcaltest
