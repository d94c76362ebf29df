// The window library on the host's view: the host's drawing lent through
// the drawing-database server registered in process, shown in window 1 of
// the graphics library's window side, made here before the drawing is lent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "drawfix/drawfix.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/nubex.h"
#include "y4windca/y4windca.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kW = 840, kH = 594;  // A3 at two pixels a millimetre

class HostView : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  uint8_t window[40] = {};
  uint8_t dbcb[kDbcalDbcbSize] = {};

  void SetUp() override {
    {
      drawfix::Builder b("B:\\HOST.DRW");
      ASSERT_TRUE(b.ok());
      b.line(10, 10, 20, 10);
      b.close();
    }
    ::setenv("QOR_LENT_DRAWING", "B:\\HOST.DRW", 1);
    osgw_reset();
    if (with_window()) {
      ASSERT_NE(osgw_window_create(1, kW, kH), 0);
    }
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
    ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);  // the server shows the drawing
  }
  void TearDown() override {
    DB_CLOSE(dbcb);
    nubex::unregister_server(y4dbcal::kServerName);
    nubex::reset_process_state();
    ::unsetenv("QOR_LENT_DRAWING");
    osgw_reset();
    y4windca::call_log_off();
  }
  virtual bool with_window() const { return true; }

  // Whether anything is drawn within a pixel of window point (wx, wy), y up.
  bool inked(double wx, double wy) {
    const int px = int(std::floor(wx)), py = int(std::floor(kH - wy));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (osgw_pixel(osgw_window_surface(1, 0), px + dx, py + dy) != kWhite) return true;
    return false;
  }
  void shown(double& x0, double& y0, double& x1, double& y1) {
    GETDISP(dbcb, &x0, &y0, &x1, &y1);
    if (y0 > y1) std::swap(y0, y1);
  }
};

// The paper (A3 landscape) fills the window: the window frame has y up, so
// the paper's lower-left corner is the window's origin.
TEST_F(HostView, TheMatrixOfTheHostsViewHasYUp) {
  DBCAL_VO_WMATRIX m{};
  ASSERT_TRUE(INFMTX(window, 61, &m));
  EXPECT_EQ(m.tag, 61);
  EXPECT_DOUBLE_EQ(m.part[2], kW);
  EXPECT_DOUBLE_EQ(m.part[3], kH);
  EXPECT_NEAR(m.m[0] * 0 + m.m[2], 0, 1e-9);
  EXPECT_NEAR(m.m[4] * 0 + m.m[5], 0, 1e-9);
  EXPECT_NEAR(m.m[0] * 420 + m.m[2], kW, 1e-9);
  EXPECT_NEAR(m.m[4] * 297 + m.m[5], kH, 1e-9);

  DBCAL_VO_WMATRIX other{};
  EXPECT_FALSE(INFMTX(window, 60, &other)) << "only kind 61";
  EXPECT_EQ(other.tag, 0);
}

// A matrix set and redrawn is what the view shows, the right way up, and
// what INFMTX answers next; PIC_WND_REFRESH2 shows the paper again.
TEST_F(HostView, SetMatrixZoomsAndTheWholeDrawingComesBack) {
  DBCAL_VO_WMATRIX m{};
  ASSERT_TRUE(INFMTX(window, 61, &m));
  // (0, 0) - (42, 29.7): twenty pixels a millimetre, y up.
  m.m[0] = 20, m.m[2] = 0, m.m[4] = 20, m.m[5] = 0;
  y4windca::call_log_on();
  SETMTX(window, &m);
  WND_REFRESH(window);
  EXPECT_EQ(y4windca::call_log(), (std::vector<std::string>{"SETMTX", "WND_REFRESH"}));

  double x0, y0, x1, y1;
  shown(x0, y0, x1, y1);
  EXPECT_NEAR(x0, 0, 1e-9);
  EXPECT_NEAR(x1, 42, 1e-9);
  EXPECT_NEAR(y0, 0, 1e-9);
  EXPECT_NEAR(y1, 29.7, 1e-9);
  EXPECT_TRUE(inked(20 * 15, 20 * 10)) << "the line (10, 10) - (20, 10)";
  EXPECT_FALSE(inked(20 * 15, 20 * 20));

  DBCAL_VO_WMATRIX back{};
  ASSERT_TRUE(INFMTX(window, 61, &back));
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(back.m[k], m.m[k], 1e-9) << k;

  PIC_WND_REFRESH2(window);
  shown(x0, y0, x1, y1);
  EXPECT_NEAR(x0, 0, 1e-9);
  EXPECT_NEAR(x1, 420, 1e-9);
  EXPECT_NEAR(y1 - y0, 297, 1e-9);
  EXPECT_TRUE(inked(15 * 2, 10 * 2)) << "the line at two pixels a millimetre";
}

// A record of another tag is not handed on.
TEST_F(HostView, ARecordOfAnotherTagChangesNothing) {
  DBCAL_VO_WMATRIX m{};
  ASSERT_TRUE(INFMTX(window, 61, &m));
  DBCAL_VO_WMATRIX wrong = m;
  wrong.tag = 60;
  wrong.m[0] = 100;
  SETMTX(window, &wrong);
  DBCAL_VO_WMATRIX now{};
  ASSERT_TRUE(INFMTX(window, 61, &now));
  EXPECT_DOUBLE_EQ(now.m[0], m.m[0]);
}

// Without the host's window there is no matrix, and the calls that show
// something do nothing.
class NoHostView : public HostView {
 protected:
  bool with_window() const override { return false; }
};

TEST_F(NoHostView, ThereIsNoMatrix) {
  DBCAL_VO_WMATRIX m{};
  EXPECT_FALSE(INFMTX(window, 61, &m));
  EXPECT_EQ(m.tag, 0);
  PIC_WND_REFRESH2(window);
  WND_REFRESH(window);
  MODE_DSP_REFRESH(window);
  EXPECT_FALSE(INFMTX(window, 61, &m));
}

// The temporary viewer: its window opens only while it is switched on and
// only on a drawing file that exists; switching it off closes the window.
TEST(TemporaryViewer, OpensOnAnExistingDrawingWhileSwitchedOn) {
  qortest::TempWorkspace ws;
  { drawfix::Builder b("B:\\PAL.TBL"); }
  uint8_t window[40] = {};
  const qor::PStr title_text("TITLE"), name_text("B:\\PAL.TBL"), missing_text("B:\\NO.TBL");
  const uint8_t* title = title_text.raw();
  const uint8_t* name = name_text.raw();
  const uint8_t* missing = missing_text.raw();
  EXPECT_FALSE(TMP_WINDOW_OPEN_LONG(window, title, name));  // switched off
  TMP_VIEWER_FLIP(1);
  EXPECT_EQ(REP_WND_OPEN_STATUS2(), 0);
  EXPECT_FALSE(TMP_WINDOW_OPEN_LONG(window, title, missing));
  ASSERT_TRUE(TMP_WINDOW_OPEN_LONG(window, title, name));
  EXPECT_EQ(REP_WND_OPEN_STATUS2(), 2);
  EXPECT_EQ(y4windca::tmp_viewer_drawing(), "B:\\PAL.TBL");
  EXPECT_EQ(y4windca::tmp_viewer_title(), "TITLE");
  TMP_WINDOW_CLOSE(window);
  EXPECT_EQ(REP_WND_OPEN_STATUS2(), 0);
  ASSERT_TRUE(TMP_WINDOW_OPEN_LONG(window, title, name));
  TMP_VIEWER_FLIP(0);
  EXPECT_EQ(REP_WND_OPEN_STATUS2(), 0);
  EXPECT_TRUE(y4windca::tmp_viewer_drawing().empty());
}

}  // namespace
