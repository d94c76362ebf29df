// The drawing viewer DRWVIEW on a fixture drawing: the PNG it writes is
// checked at points that tell the elements apart, its device log against
// a golden file (QOR_UPDATE_GOLDEN=1 writes it afresh); a rectangle zooms
// in, the Pause key stops the redraw, the drawing file stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "fixture_drawing.h"
#include "png_pixels.h"
#include "qcore/record.h"
#include "qcore/paths.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "B:\\VIEW.DRW";
using drwview_test::kWhite;
constexpr uint32_t kFill = 0xFF009600;  // colour 3 of the fixture

using drwview_test::Png;
using drwview_test::read_png;

class DrwView : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init(fs::path());
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fixture_ = drwview_test::build_fixture(kDrawing);
    // Display detail 1: line widths are drawn.
    std::string modes(8 * 128, '\0');
    modes[26] = 1;
    qor::HostPath m = qor::host_path("C:\\TEMP\\MODEINFX.BIN");
    ASSERT_TRUE(m.ok());
    qortest::write_file(m.path, modes);
  }

  qortest::Run view(std::vector<std::string> args) {
    std::vector<std::string> v{host_.bin() + "/DRWVIEW", "--workspace", host_.root().string()};
    v.insert(v.end(), args.begin(), args.end());
    return host_.run(v);
  }

  qortest::HostWorkspace host_;
  drwview_test::Fixture fixture_;
};

// The paper (200 x 150) fills an 800 x 600 window: 4 pixels a unit, the
// drawing point (x, y) at pixel (4x, 600 - 4y).
TEST_F(DrwView, DrawsTheFixtureOnItsPaper) {
  fs::path png = host_.dir() / "fixture.png", log = host_.dir() / "fixture.log";
  auto r = view({"--drawing", kDrawing, "--size", "800x600", "--png", png.string(), "--device-log", log.string()});
  ASSERT_EQ(r.code, 0) << r.out;
  Png p = read_png(png);
  ASSERT_EQ(p.w, 800);
  ASSERT_EQ(p.h, 600);
  // Points off the grid (dots every 10 units).
  auto at = [&](double x, double y) { return p.at(int(4 * x), int(600 - 4 * y)); };
  // Whether anything is drawn within a pixel of the point.
  auto inked = [&](double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (p.at(int(4 * x) + dx, int(600 - 4 * y) + dy) != kWhite) return true;
    return false;
  };
  EXPECT_TRUE(inked(41, 140)) << "the first line";
  EXPECT_EQ(at(155, 65), kFill) << "the fill around its hole";
  EXPECT_EQ(at(171.5, 81.5), kWhite) << "the hole";
  EXPECT_FALSE(inked(75, 65)) << "the line on the hidden layer";
  EXPECT_FALSE(inked(101, 67)) << "the line on the hidden layer";
  // The inserted circle of radius 5 under scales 2 and 1: an ellipse 10
  // wide and 5 high around (120, 30), not a circle of radius 10.
  EXPECT_TRUE(inked(120, 35));
  EXPECT_FALSE(inked(126, 38));
  // The two dimension lines drawn as one, with arrows at the outer ends
  // only: nothing but the line at their joint.
  EXPECT_TRUE(inked(50, 20));
  EXPECT_FALSE(inked(50, 21.5));

  std::string got = qortest::read_file(log);
  EXPECT_NE(got.find("POST_MESSAGE"), std::string::npos) << "the window hears that the redraw is done";
  EXPECT_EQ(got.find("skip"), std::string::npos) << "a graphics call was refused";
  const fs::path golden = fs::path(DRWVIEW_GOLDEN_DIR) / "fixture.log";
  if (std::getenv("QOR_UPDATE_GOLDEN")) qortest::write_file(golden, got);
  EXPECT_EQ(got, qortest::read_file(golden));
}

// A text whose base line runs up the paper from (100, 20) to (100, 60):
// the device log hands the view the turned base line, and the picture
// holds it as a column of glyphs left of the line, not a row.
TEST_F(DrwView, ATurnedTextIsDrawnTurned) {
  {
    drawfix::Builder b("B:\\TURNED.DRW");
    set_psize(&b.cb(), 0, 0, 200, 150);
    uint8_t item[82] = {};
    qor::st_i16(item, 4);
    std::memcpy(item + 2, "ABCD", 4);
    b.add(drawfix::text_rec(100, 20, 100, 60, 10), item, sizeof item);
  }
  fs::path png = host_.dir() / "turned.png", log = host_.dir() / "turned.log";
  auto r = view({"--drawing", "B:\\TURNED.DRW", "--size", "800x600", "--png", png.string(), "--device-log",
                 log.string()});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(qortest::read_file(log).find("OSG_SYMB_EX \"ABCD\" 100 20 100 60 0 10 "), std::string::npos);
  Png p = read_png(png);
  ASSERT_EQ(p.w, 800);
  // Pixels (4x, 600 - 4y): the glyphs in the column x 90 to 100, y 20 to
  // 60; a text drawn flat would fill the row x 100 to 140, y 20 to 30.
  // Either box holds a few dots of the grid.
  auto inked = [&](int x0, int y0, int x1, int y1) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += p.at(x, y) != kWhite;
    return n;
  };
  EXPECT_GT(inked(360, 360, 400, 520), 300);
  EXPECT_LT(inked(410, 480, 560, 520), 20);
}

// A rectangle around the fill, 10 pixels a unit in a 400 x 400 window.
TEST_F(DrwView, ARectangleZoomsIn) {
  fs::path png = host_.dir() / "zoom.png";
  auto r = view({"--drawing", kDrawing, "--size", "400x400", "--rect", "150,60,190,100", "--png", png.string()});
  ASSERT_EQ(r.code, 0) << r.out;
  Png p = read_png(png);
  ASSERT_EQ(p.w, 400);
  auto at = [&](double x, double y) { return p.at(int(10 * (x - 170) + 200), int(10 * (80 - y) + 200)); };
  EXPECT_EQ(at(155, 65), kFill);
  EXPECT_EQ(at(185, 95), kFill);
  EXPECT_EQ(at(171.5, 81.5), kWhite);
}

// The Pause key pressed after a few graphics calls stops the redraw: less
// is drawn, and the window still hears that the redraw ended.
TEST_F(DrwView, PauseLeavesPartUndrawn) {
  fs::path full = host_.dir() / "full.png", part = host_.dir() / "part.png", log = host_.dir() / "part.log";
  ASSERT_EQ(view({"--drawing", kDrawing, "--size", "800x600", "--png", full.string()}).code, 0);
  auto r = view({"--drawing", kDrawing, "--size", "800x600", "--pause-after", "3", "--png", part.string(),
                 "--device-log", log.string()});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_LT(read_png(part).drawn(), read_png(full).drawn());
  EXPECT_NE(qortest::read_file(log).find("POST_MESSAGE 65537 4096 0 0"), std::string::npos);
}

TEST_F(DrwView, TheDrawingFileStaysAsItWas) {
  qor::HostPath d = qor::host_path(kDrawing);
  ASSERT_TRUE(d.ok());
  const std::string before = qortest::read_file(d.path);
  ASSERT_EQ(view({"--drawing", kDrawing, "--size", "200x150"}).code, 0);
  EXPECT_EQ(qortest::read_file(d.path), before);
  // Nothing of the viewer's copy is left behind.
  qor::HostPath temp = qor::host_path("C:\\TEMP\\");
  for (const auto& e : fs::directory_iterator(temp.path))
    EXPECT_EQ(e.path().filename().string().rfind("DRWVIEW.", 0), std::string::npos) << e.path();
}

// A file that is not a drawing is refused before anything is drawn (exit 3,
// no picture, the file as it was), whatever its size: text, a page of
// letters (a capacity, but no page map), pages with a capacity and a page
// map but no element directory.
TEST_F(DrwView, RefusesAFileThatIsNotADrawing) {
  std::string mapped(20 * 2048, '\0');
  mapped[512] = char(4000 & 0xFF);  // capacity 4000: eight map pages
  mapped[513] = char(4000 >> 8);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"text", "This is not a drawing.\r\n"},
      {"a page of letters", std::string(2048, 'A')},
      {"no element directory", mapped},
  };
  const qor::HostPath file = qor::host_path("B:\\NOT.DRW");
  ASSERT_TRUE(file.ok());
  const fs::path png = host_.dir() / "not.png";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::write_file(file.path, c.bytes);
    fs::remove(png);
    auto r = view({"--drawing", "B:\\NOT.DRW", "--size", "200x150", "--png", png.string()});
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_FALSE(fs::exists(png));
    EXPECT_EQ(qortest::read_file(file.path), c.bytes);
  }
}

// Without --size the picture has 6 pixels a millimetre of the paper (the
// fixture's is 200 x 150 mm), or a unit of the rectangle asked for, so that
// a 2.5 mm text is some 15 pixels high.
TEST_F(DrwView, WithoutASizeThePictureHasSixPixelsAMillimetre) {
  const struct {
    std::vector<std::string> args;
    int w, h;
  } cases[] = {
      {{}, 1200, 900},
      {{"--rect", "150,60,190,100"}, 240, 240},
      {{"--rect", "0,0,4000,100"}, 8192, 205},
  };
  const fs::path png = host_.dir() / "default.png";
  for (const auto& c : cases) {
    std::vector<std::string> args{"--drawing", kDrawing, "--png", png.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = view(args);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("(" + std::to_string(c.w) + "x" + std::to_string(c.h) + ")"), std::string::npos) << r.out;
    Png p = read_png(png);
    EXPECT_EQ(std::make_pair(p.w, p.h), std::make_pair(c.w, c.h));
  }
}

TEST_F(DrwView, RefusesWhatItCannotDraw) {
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"--size", "800x600"}, 2},
      {{"--drawing", kDrawing, "--size", "0x600"}, 2},
      {{"--drawing", kDrawing, "--size", "800x"}, 2},
      {{"--drawing", kDrawing, "--size", "800x600", "--rect", "10,10,5,20"}, 2},
      {{"--drawing", kDrawing, "--size", "800x600", "--rect", "0,0,10"}, 2},
      {{"--drawing", kDrawing, "--size", "800x600", "--pause-after", "-1"}, 2},
      {{"--drawing", kDrawing, "--size", "800x600", "--colour", "1"}, 2},
      {{"--drawing", "B:\\MISSING.DRW", "--size", "800x600"}, 3},
      {{"--drawing", "C:\\TEMP\\MODEINFX.BIN", "--size", "800x600"}, 3},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(view(c.args).code, c.code) << line;
  }
}

}  // namespace
