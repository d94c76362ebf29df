// The host's view window: qorhost --view makes window 1, the task VIEWTASK
// draws on the view of the lent drawing through the drawing-database
// server, and the host writes what the window shows (--png) and every
// graphics call (--device-log) when the task has ended.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

class ViewE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
  }
  qortest::HostWorkspace host_;
};

// Pixels of the PNG that differ from its corner (the background).
long drawn_pixels(const fs::path& png, int& w, int& h) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return -1;
  }
  w = cairo_image_surface_get_width(s);
  h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  auto px = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(d + y * stride + 4 * x); };
  const uint32_t bg = px(0, 0);
  long n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += px(x, y) != bg;
  cairo_surface_destroy(s);
  return n;
}

TEST_F(ViewE2e, TheTaskDrawsOnTheHostsViewWindow) {
  fs::path png = host_.dir() / "view.png", log = host_.dir() / "device.log";
  auto r = host_.host({"--drawing", "B:\\VIEW.DRW", "--view", "800x600", "--png", png.string(), "--device-log",
                       log.string(), "run", "A:VIEWTASK.EXE", "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("view written to"), std::string::npos) << r.out;

  int w = 0, h = 0;
  long n = drawn_pixels(png, w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_GT(n, 2000) << "the view shows nothing";

  std::string dev = qortest::read_file(log);
  for (const char* call : {"OSG_ACCESS_STT", "OSG_LINE", "OSG_CIRCLE", "OSG_SYMB_EX", "OSG_BITBLT3"})
    EXPECT_NE(dev.find(call), std::string::npos) << call;
  EXPECT_EQ(dev.find("skip"), std::string::npos) << "a call was refused";
}

// A task writes a line element into the lent drawing while the host shows
// it (the paper, A3 landscape, fills the 800 x 600 window: 800 / 420
// pixels a millimetre, y up): the engine draws the element in the host's
// window; the task's own temporary drawing through the view calls lands
// there too, and an erased stretch is gone again.
TEST_F(ViewE2e, AnElementATaskWritesShowsInTheHostsView) {
  fs::path png = host_.dir() / "line.png", log = host_.dir() / "line.log";
  auto r = host_.host({"--drawing", "B:\\LINE.DRW", "--view", "800x600", "--png", png.string(), "--device-log",
                       log.string(), "run", "A:VIEWLINE.EXE", "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;

  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const double k = 800.0 / 420.0;
  // Whether anything is drawn within a pixel of the drawing point (x, y).
  auto inked = [&](double x, double y) {
    const int px = int(k * x + 0.5), py = int(600 - (300 - k * 148.5) - k * y + 0.5);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (*reinterpret_cast<const uint32_t*>(d + (py + dy) * stride + 4 * (px + dx)) != 0xFFFFFFFF) return true;
    return false;
  };
  EXPECT_TRUE(inked(210, 150)) << "the line element";
  EXPECT_TRUE(inked(400, 55)) << "the temporary rectangle";
  EXPECT_TRUE(inked(150, 250)) << "the temporary line";
  EXPECT_FALSE(inked(60, 250)) << "the erased stretch";
  EXPECT_FALSE(inked(213, 103)) << "the background (off the grid's dots)";
  cairo_surface_destroy(s);

  std::string dev = qortest::read_file(log);
  EXPECT_EQ(dev.find("skip"), std::string::npos) << "a call was refused";
}

}  // namespace
