// TIERTOOL under qorhost on a drawing of layers 1 to 10 that a serving host
// lends: copy refused and done, delete of the current layer taken back by
// one undo of the host, move, scale and turn, the scale from two picked
// lines, the multi-user refusal, and the raster switch of a part number.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "bmpcodec/bmp_codec.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "y4dir_lo/y4dir_lo.h"
#include "laybuff.h"
#include "ops_fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "G:\\DRAW\\HOST.DRW";
// Coordinates follow as 8-byte doubles, so a line keeps x1 at kData, y1 at kData + 8 and x2 at
// kData + 16.
constexpr size_t kData = 8;  // the first coordinate of a stored line or point

// A char8_t literal does not convert to const char*, so the cast carries its UTF-8 bytes over
// unchanged.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

double f64(const std::vector<uint8_t>& e, size_t at) { return qor::ld_f64(e.data() + at); }
int16_t layer_of(const std::vector<uint8_t>& e) { return qor::ld_i16(e.data() + 2); }

// Each test gets a workspace of its own with a freshly built drawing. Changes are judged against
// start_, the elements read before any program ran.
class TiertoolE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fs::create_directories(qor::Workspace::drive_root('G') / "DRAW");
    opsfix::build(kDrawing);
    start_ = drawfix::read_elements(kDrawing);
    ASSERT_EQ(start_.size(), 15u);
  }

  // Both the serving host and each run use this. Without a script the variable is left out, which
  // is how the serving host gets its environment.
  qortest::Env env(const fs::path& script = {}) {
    qortest::Env e{{"QOR_LENT_DRAWING", kDrawing}, {"QOR_CONSOLE_RECORD", record_.string()}};
    if (!script.empty()) e.emplace_back("QOR_CONSOLE_SCRIPT", script.string());
    return e;
  }

  // One run of TIERTOOL by name on the served drawing.
  qortest::Run run(const std::string& script, int32_t part = 0) {
    // The server starts with the first run, not in SetUp, so a test can still prepare the drawing
    // file beforehand. Later runs of the same test share that server.
    if (!serving_) serving_ = host_.serve({y4dbcal::kServerName}, env());
    EXPECT_TRUE(serving_);
    fs::path s = host_.write("session.txt", script);
    return host_.host({"run", "TIERTOOL", "--part", std::to_string(part), "--timeout", "20000"}, env(s));
  }

  // The console's record of the last run.
  std::string record() { return qortest::read_file(record_); }

  // The host's side: its drawing as the server holds it.
  template <class F>
  void with_drawing(F f) {
    // A failed open ends only this function: the test is marked failed, f is not called, and
    // defined() or mode16() returns its initial false or 0.
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    f(dbcb);
    DB_CLOSE(dbcb);
  }
  bool defined(int16_t L, LAYTRNS* tr = nullptr, int16_t* group = nullptr) {
    bool out = false;
    with_drawing([&](uint8_t* dbcb) {
      char name[258] = {};
      // Status starts at 1, so the layer counts as defined only if the call sets it to 0.
      int16_t colour = 0, width = 0, g = 0, coord = 0, status = 1;
      uint8_t flag = 0;
      LAYTRNS t{};
      REP_LAYER_EX2(dbcb, L, name, &colour, &width, &g, &coord, &t, &flag, &status);
      out = status == 0;
      // Both outputs are filled even when the layer is not defined, so a caller has to check the
      // result before using them.
      if (tr) *tr = t;
      if (group) *group = g;
    });
    return out;
  }
  int16_t mode16(int16_t at) {
    int16_t v = 0;
    with_drawing([&](uint8_t* dbcb) {
      uint8_t b[2] = {};
      GET_MODE_INF(dbcb, at, b, 2);
      v = qor::ld_i16(b);
    });
    return v;
  }
  drawfix::Elements elements() { return drawfix::read_elements(kDrawing); }

  qortest::HostWorkspace host_;
  // Built from host_.dir(), so host_ must stay declared above this member.
  fs::path record_ = host_.dir() / "console.log";
  bool serving_ = false;
  drawfix::Elements start_;
};

TEST_F(TiertoolE2e, CopyBeyondTheRangeIsRefusedThenCopyToTwentyAddsTheLayer) {
  // The number 995 itself is within 1 to 999, so the refusal comes from the second marked layer:
  // at its distance of 7 from layer 3, layer 10 would land on 1002. The second half of the script
  // copies layer 3 alone to 20.
  auto r = run(u8(u8"type 2\ntype 3\ntype 10\nkey 8\ntype 995\nkey 0\nkey 0\nkey 0\nkey 0\nkey 7\n"
                  u8"type 2\ntype 3\nkey 8\ntype 20\nkey 0\nkey 0\nkey 0\nkey 8\n"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(record().find(u8(u8"複写先の層番号が1～999の範囲外になります")), std::string::npos);
  // The refusal must come before any work, so not even the target that was in range may exist.
  EXPECT_FALSE(defined(995));
  int16_t group = 0;
  EXPECT_TRUE(defined(20, nullptr, &group));
  EXPECT_EQ(group, opsfix::kGroup);
  auto after = elements();
  int copies = 0;
  for (auto& [id, e] : after) copies += layer_of(e) == 20;
  EXPECT_EQ(copies, 2);
  // Layer 3 holds two elements. Exactly two more in total shows that the copy left the originals
  // in place and the refused attempt added nothing.
  EXPECT_EQ(after.size(), start_.size() + 2);
}

TEST_F(TiertoolE2e, DeleteOfTheCurrentLayerMakesLayerOneCurrentAndOneUndoRestoresIt) {
  auto r = run("type 3\ntype 3\nkey 8\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(mode16(512), 1);
  EXPECT_FALSE(defined(3));
  EXPECT_EQ(elements().size(), start_.size() - 2);
  // A single step back has to restore the elements, with their ids and bytes, as well as the
  // layer's definition, so the whole delete must form one undo step.
  with_drawing([](uint8_t* dbcb) { DB_STEP_RECOVER(dbcb); });
  EXPECT_EQ(elements(), start_);
  EXPECT_TRUE(defined(3));
}

TEST_F(TiertoolE2e, MoveShiftsByFiveAndSetsTheLayersOffset) {
  // The typed positions go from (10, 20) to (15, 20), a shift of 5 in x alone. Element 5 then runs
  // from x 5 to 15, while the layer's offset reads as the full 15 and 20, not as the shift.
  auto r = run("type 1\ntype 5\nkey 8\ntype 10\ntype 20\nkey 0\nkey 0\ntype 15\ntype 20\nkey 0\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  auto after = elements();
  EXPECT_EQ(f64(after.at(5), kData), 5);
  EXPECT_EQ(f64(after.at(5), kData + 16), 15);
  LAYTRNS tr{};
  ASSERT_TRUE(defined(5, &tr));
  EXPECT_EQ(tr.dx, 15);
  EXPECT_EQ(tr.dy, 20);
}

TEST_F(TiertoolE2e, ScaleTwoAtNinetyDegrees) {
  // Base (100, 200), angle 90, scale 2, new position (300, 400). A point at (101, 200) lies (1, 0)
  // from the base; doubled that is (2, 0), turned it is (0, 2), which gives (300, 402).
  auto r = run("type 1\ntype 6\nkey 8\ntype 100\ntype 200\ntype 90\ntype 2\ntype 300\ntype 400\nkey 0\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  auto after = elements();
  EXPECT_NEAR(f64(after.at(opsfix::kPoint), kData), 300, 1e-9);
  EXPECT_NEAR(f64(after.at(opsfix::kPoint), kData + 8), 402, 1e-9);
}

TEST_F(TiertoolE2e, ScaleFromALineOfTenAndOneOfTwentyFive) {
  auto r = run("type 1\ntype 1\nkey 8\nkey 0\nkey 0\nkey 0\npick 5 1 0.1\npick 12 100 0.1\n"
               "key 0\nkey 0\nkey 0\nkey 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  LAYTRNS tr{};
  ASSERT_TRUE(defined(1, &tr));
  EXPECT_EQ(tr.SXF, 2500);
  EXPECT_NEAR(f64(elements().at(1), kData + 16), 25, 1e-9);
}

TEST_F(TiertoolE2e, MultiUserDrawingEditedByLayersIsRefused) {
  // The refusal needs the folder setting, the file name recorded in the drawing and the ini entry
  // for that same path, all in place before run() starts the programs.
  qor::dirs::set_folder(11, "G:\\");
  {
    // The drawing's own record of its file name, as the drawing open makes it.
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    DB_ORGFNM_DEF(dbcb, qor::PStr(kDrawing).raw());
    DB_CLOSE(dbcb);
  }
  qortest::write_file(qor::Workspace::settings_dir() / "multiuser.ini",
                      std::string("[MULTIUSER]\n1=1,") + kDrawing + "\n");
  auto r = run("key 8\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = record();
  EXPECT_NE(rec.find(u8(u8"ﾏﾙﾁﾕｰｻﾞ図面(層による編集中)の為、起動できません")), std::string::npos) << rec;
  // The editor's title must not appear either: the program stops at the message, still with exit
  // code 0, and leaves the drawing untouched.
  EXPECT_EQ(rec.find(u8(u8"層編集")), std::string::npos);
  EXPECT_EQ(elements(), start_);
}

TEST_F(TiertoolE2e, PartNumberSwitchesTheRasterLayersWithoutAWindow) {
  // The extended mode information in a system folder of this workspace.
  qor::dirs::set_folder(0, "G:\\SYS\\");
  fs::create_directories(qor::Workspace::drive_root('G') / "SYS");
  // Part 2 must store 1 (raster hidden) and part 1 must store 0 (shown). Since the expected value
  // changes between the passes, a value left by the first cannot satisfy the second.
  for (int32_t part : {2, 1}) {
    auto r = run("key 8\n", part);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(record().find("CON_OPEN"), std::string::npos);
    const std::string file = qortest::read_file(qor::host_path("G:\\SYS\\MODEINFX.BIN").path);
    // Checked before the memcpy, which would otherwise read past the end of a short or missing
    // file's text.
    ASSERT_GE(file.size(), sizeof(exmrec)) << part;
    exmrec rec{};
    std::memcpy(&rec, file.data(), sizeof rec);
    EXPECT_EQ(rec.raster_dsp, part == 1 ? 0 : 1) << part;
  }
  EXPECT_EQ(elements(), start_);
}

// The red pixels of a PNG picture.
long red_pixels(const fs::path& png) {
  long n = 0;
  // A PNG that cannot be loaded gives an error surface and a count of 0; the surface is destroyed
  // in either case.
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Rows are stepped by stride in bytes, which may exceed 4 * w. The mask drops the top byte of
    // each 32-bit pixel, so only pure red counts, whatever the alpha.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += (*reinterpret_cast<const uint32_t*>(d + y * stride + 4 * x) & 0xFFFFFF) == 0xFF0000;
  }
  cairo_surface_destroy(s);
  return n;
}

// The host shows its drawing with a red raster; the part-number switch of
// the layer editor hides the raster in the host's view and shows it again
// (QOR_KEEP_PNG: a path prefix the two pictures are copied to).
TEST_F(TiertoolE2e, PartNumberSwitchHidesAndShowsTheRasterInTheHostsView) {
  qor::dirs::set_folder(0, "G:\\SYS\\");
  fs::create_directories(qor::Workspace::drive_root('G') / "SYS");
  const auto bmp = dbeng::bmp_encode_24(100, 100, 5000, 5000, std::vector<uint32_t>(100 * 100, 0xFFFF0000u));
  qortest::write_file(qor::host_path("G:\\DRAW\\RED.BMP").path, std::string(bmp.begin(), bmp.end()));
  {
    // The block ends the builder's hold on the drawing before the host opens it. The image count
    // of 1 matches the one raster record added.
    drawfix::Builder b(kDrawing);
    auto r = drawfix::raster_rec(1, "G:\\DRAW\\RED.BMP", 100, 100);
    b.raw(r.bytes.data(), r.bytes.size());
    db_pastimg_count_put(&b.cb(), 1);
  }
  const char* keep = std::getenv("QOR_KEEP_PNG");
  for (int32_t part : {2, 1}) {
    const fs::path png = host_.dir() / ("part" + std::to_string(part) + ".png");
    const fs::path s = host_.write("session.txt", "key 8\n");
    // This host opens and draws the drawing itself, so neither run() nor a separate serving host
    // is used, and no lent drawing is named in the environment.
    auto r = host_.host({"--drawing", kDrawing, "--view", "800x600", "--png", png.string(), "run", "TIERTOOL",
                         "--part", std::to_string(part), "--timeout", "20000"},
                        {{"QOR_CONSOLE_RECORD", record_.string()}, {"QOR_CONSOLE_SCRIPT", s.string()}});
    ASSERT_EQ(r.code, 0) << r.out;
    // With the prefix /tmp/a the copies are /tmp/a-part2.png and /tmp/a-part1.png. Without the
    // overwrite option a second test run would fail on the existing files.
    if (keep) fs::copy_file(png, std::string(keep) + "-part" + std::to_string(part) + ".png",
                            fs::copy_options::overwrite_existing);
    // The number of red pixels depends on the view's scale, so shown needs only a clear minimum,
    // while hidden allows none at all.
    if (part == 1)
      EXPECT_GT(red_pixels(png), 100) << "shown";
    else
      EXPECT_EQ(red_pixels(png), 0) << "hidden";
  }
}

}  // namespace
