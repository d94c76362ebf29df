// The library's view side under qorhost --view 800x600 --png: a temporary
// line and an entity's element highlighted, the view zoomed to the entity;
// the temporary figures cleared again; the selection program started with
// its start message.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "qcore/record.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;
// Must agree with the 800x600 passed to --view, because Shot scales drawing points to pixels by
// these two.
constexpr int kW = 800, kH = 600;

class VsrvE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // GoogleTest builds a new fixture for each test, so every test initialises its own workspace;
    // a failure here keeps the test body from running.
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
  }
  // The answer bytes of "recv 1: N bytes: .." in the host's report.
  static std::vector<uint8_t> answer(const std::string& out) {
    std::vector<uint8_t> b;
    const size_t at = out.find("recv 1: ");
    // An empty result makes Shot keep its default rectangle.
    if (at == std::string::npos) return b;
    // The search from at + 8 skips the colon of "recv 1:" and finds the one after the byte count,
    // so only the hex bytes and what follows them on that line are parsed.
    std::istringstream line(out.substr(out.find(':', at + 8) + 1, out.find('\n', at) - out.find(':', at + 8) - 1));
    std::string hex;
    while (line >> hex && hex[0] != '(') b.push_back(uint8_t(std::stoul(hex, nullptr, 16)));
    return b;
  }
  qortest::HostWorkspace host_;
};

// What the PNG shows, at drawing points of the view rectangle the task
// answered.
class Shot {
 public:
  Shot(const fs::path& png, const std::vector<uint8_t>& rect) {
    // QOR_KEEP_PNG names a folder the pictures are copied to, to be looked at
    if (const char* keep = std::getenv("QOR_KEEP_PNG")) {
      // With an error code the copy does not throw, so a failed copy leaves the test result alone.
      std::error_code ec;
      fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing, ec);
    }
    // Cairo returns a surface even when the file cannot be read; ok() tells the two apart, and
    // destroying it is valid either way.
    s_ = cairo_image_surface_create_from_png(png.c_str());
    for (int k = 0; k < 4 && rect.size() == 32; ++k) r_[k] = qor::ld_f64(rect.data() + 8 * k);
  }
  ~Shot() { cairo_surface_destroy(s_); }
  bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
  uint32_t px(int x, int y) const {
    return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s_) +
                                              y * cairo_image_surface_get_stride(s_) + 4 * x);
  }
  // The colour drawn within a pixel of the drawing point (0 when nothing).
  uint32_t at(double x, double y) const {
    // Drawing y grows upward and pixel rows downward, so y is measured from the top edge. With a
    // rectangle of (0, 300) to (400, 0), the point (100, 150) falls on pixel (200, 300). The point
    // must lie at least a pixel inside the picture.
    const int cx = int((x - r_[0]) / (r_[2] - r_[0]) * kW), cy = int((r_[1] - y) / (r_[1] - r_[3]) * kH);
    // The corner pixel stands for the background, so nothing may be drawn there.
    const uint32_t bg = px(0, 0);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (px(cx + dx, cy + dy) != bg) return px(cx + dx, cy + dy);
    return 0;
  }
  double width() const { return r_[2] - r_[0]; }

 private:
  cairo_surface_t* s_;
  // Left, top, right, bottom, in the order GETDISP answers; the default has a width and height of
  // 1, which keeps the divisions in at() defined.
  double r_[4] = {0, 1, 1, 0};
};

TEST_F(VsrvE2e, TheViewZoomsToTheHighlightedEntityWithTheTemporaryLine) {
  const fs::path png = host_.dir() / "zoom.png";
  const fs::path msg = host_.write("one.msg", "u8 1\n");
  auto r = host_.host({"--drawing", "B:\\ZOOM.DRW", "--view", "800x600", "--png", png.string(), "--mode", "15=1",
                       "run", "A:VSRVTASK.EXE", "--send", msg.string(), "--recv", "32"});
  ASSERT_EQ(r.code, 0) << r.out;
  Shot shot(png, answer(r.out));
  ASSERT_TRUE(shot.ok());
  // The element is 40 wide, while a view that also held the other line, out to x = 400, would span
  // at least 300.
  EXPECT_LT(shot.width(), 100) << "zoomed to the entity's line (100, 100) - (140, 130)";
  // The two lines cross at (120, 115). At x = 110 they are 15 apart: 130 - 0.75 * 10 = 122.5 on
  // the temporary line, 100 + 0.75 * 10 = 107.5 on the element.
  const uint32_t temporary = shot.at(110, 122.5), entity = shot.at(110, 107.5);
  EXPECT_NE(temporary, 0u) << "the temporary line";
  EXPECT_EQ(entity, temporary) << "the entity's line highlighted as the temporary line is";
}

TEST_F(VsrvE2e, ClearedTemporaryFiguresLeaveOnlyTheDrawing) {
  // The first run only supplies the highlighted colour to compare with; separate drawings keep its
  // elements out of the second picture.
  const fs::path hi = host_.dir() / "hi.png", png = host_.dir() / "clear.png";
  const fs::path one = host_.write("one.msg", "u8 1\n"), two = host_.write("two.msg", "u8 2\n");
  auto r1 = host_.host({"--drawing", "B:\\HI.DRW", "--view", "800x600", "--png", hi.string(), "--mode", "15=1", "run",
                        "A:VSRVTASK.EXE", "--send", one.string(), "--recv", "32"});
  ASSERT_EQ(r1.code, 0) << r1.out;
  auto r2 = host_.host({"--drawing", "B:\\CLEAR.DRW", "--view", "800x600", "--png", png.string(), "run",
                        "A:VSRVTASK.EXE", "--send", two.string(), "--recv", "32"});
  ASSERT_EQ(r2.code, 0) << r2.out;
  // Each picture is read with the rectangle from its own run, as the two views need not match.
  Shot highlighted(hi, answer(r1.out)), cleared(png, answer(r2.out));
  ASSERT_TRUE(cleared.ok());
  EXPECT_EQ(cleared.at(110, 122.5), 0u) << "the temporary line is gone";
  const uint32_t line = cleared.at(110, 107.5);
  EXPECT_NE(line, 0u) << "the entity's line element stays";
  EXPECT_NE(line, highlighted.at(110, 107.5)) << "no longer highlighted";
}

TEST_F(VsrvE2e, SelectExecHandsOptpickItsStartMessage) {
  const fs::path msg = host_.write("three.msg", "u8 3\n");
  auto r = host_.host({"run", "A:VSRVTASK.EXE", "--send", msg.string(), "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;
  // The host's side of C:\TEMP\OPTPICK.LOG, the file the task polls before it answers.
  const std::string log = qortest::read_file(host_.root() / "drives" / "C" / "TEMP" / "OPTPICK.LOG");
  ASSERT_EQ(log.size(), 128u);
  // The values are packed without padding: 7 in byte 0, -2 in bytes 1 and 2, 300 in bytes 3 and 4.
  // The other 123 bytes must be zero.
  std::string want(128, '\0');
  want[0] = 7;
  qor::st_i16(want.data() + 1, -2);
  qor::st_i16(want.data() + 3, 300);
  EXPECT_EQ(log, want);
}

}  // namespace
