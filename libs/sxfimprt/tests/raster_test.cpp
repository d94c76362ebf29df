// Raster images read back from converted drawings: the raster element on
// the figure's frame with its pixel origin, scales, rotation, path and
// kept values; images that are missing or measure 0; the copy into the
// copy folder under each copy mode, with the scripted answer.
#include <sxfimprt/numeric.h>
#include <sxfimprt/question.h>

#include <dfaccess/dfaccess.h>
#include <qcore/settings.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion_fixture.h"
#include "element_readback.h"

using namespace sxfimprt;
using namespace sxfimprt_test;

namespace {

// A 24-bit bitmap of w x h pixels with both resolution fields `ppm`;
// `fill` the value of every pixel byte.
std::string bitmap(int32_t w, int32_t h, int32_t ppm, char fill = 0) {
  const int32_t row = (w * 3 + 3) / 4 * 4;
  std::string f(54 + static_cast<size_t>(row) * h, fill);
  auto put32 = [&](size_t at, int32_t v) { std::memcpy(f.data() + at, &v, 4); };
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(f.data() + at, &v, 2); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<int32_t>(f.size()));
  put32(6, 0);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  put16(26, 1);
  put16(28, 24);
  put32(30, 0);
  put32(34, 0);
  put32(38, ppm);
  put32(42, ppm);
  put32(46, 0);
  put32(50, 0);
  return f;
}

std::string numbers(const std::vector<double>& v) {
  std::string s = "(";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s + ")";
}

// A raster figure named for `image` with the frame through the four
// corners (0, 1, 2, 3), and its placement on layer code `layer`. Features
// before a figure's definition are its own: definitions come first, the
// placements after them are the sheet's.
std::vector<std::string> raster_figure(const std::string& image, const std::vector<double>& x,
                                       const std::vector<double>& y) {
  return {"polyline_feature('1','1','1','1','4','" + numbers(x) + "','" + numbers(y) + "')",
          "sfig_org_feature('$$RASTER$$" + image + "','3')"};
}
std::string raster_placement(const std::string& image, int layer = 0) {
  return "sfig_locate_feature('" + std::to_string(layer) + "','$$RASTER$$" + image + "','0.0','0.0','0.0','1.0','1.0')";
}
std::vector<std::string> raster(const std::string& image, const std::vector<double>& x, const std::vector<double>& y,
                                int layer = 0) {
  std::vector<std::string> e = raster_figure(image, x, y);
  e.push_back(raster_placement(image, layer));
  return e;
}

std::string logged(const char* key) { return qor::ini::get_or(host("B:\\SXF.LOG"), "USER", key, ""); }

std::vector<Element> rasters(const char* drawing) {
  std::vector<Element> out;
  for (const Element& e : read_elements(drawing))
    if (e.rec.kind == 20) out.push_back(e);
  return out;
}

std::string stored(const Element& e) {
  return e.data.size() == 257 ? std::string(reinterpret_cast<const char*>(e.data.data())) : "(no path block)";
}

int16_t pasted(const char* drawing) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return -1;
  const int16_t n = db_pastimg_count_get(&cb);
  db_not_update();
  db_close(&cb);
  return n;
}

const std::vector<double> kFrameX = {10, 10, 50, 50}, kFrameY = {20, 50, 50, 20};

}  // namespace

// A 40 x 30 image of 3780 pixels per metre on a 40 x 30 frame: the pixel
// origin of corner 0, scales 3.78, no rotation, the source path beside the
// SXF file (the folder of the figure's name is not used), the element's
// values kept, the image counted; nothing else of the figure is written.
TEST_F(Conversion, ARasterIsWrittenOnItsFrame) {
  qortest::write_suite_file("B:\\IN\\PIC.BMP", bitmap(40, 30, 3780));
  std::vector<std::string> e = raster("D:\\\\SCANS\\\\PIC.BMP", kFrameX, kFrameY);
  e.insert(e.begin() + 2, "line_feature('1','1','1','1','0.0','0.0','1.0','0.0')");
  ASSERT_EQ(convert(drawing_file(e)), 0);
  const std::vector<Element> all = read_elements("B:\\OUT\\T.DRW");
  std::vector<int> kinds;
  for (const Element& x : all) kinds.push_back(x.rec.kind);
  EXPECT_EQ(kinds, (std::vector<int>{2, 20}));
  const Element& r = all.back();
  EXPECT_EQ(r.rec.layno, 1) << "the frame's layer";
  EXPECT_EQ(r.at<int16_t>(4), 0);
  EXPECT_EQ(r.at<int32_t>(6), 37);
  EXPECT_EQ(r.at<int32_t>(10), 75);
  EXPECT_EQ(r.at<int16_t>(14), -1);
  EXPECT_EQ(r.at<uint8_t>(40), 0);
  EXPECT_EQ(r.at<uint8_t>(41), 128);
  EXPECT_EQ(r.at<uint8_t>(43), 128);
  EXPECT_DOUBLE_EQ(r.real(44), 3.78);
  EXPECT_DOUBLE_EQ(r.real(52), 3.78);
  EXPECT_EQ(r.real(60), 0.0);
  EXPECT_EQ(stored(r), "B:\\IN\\PIC.BMP");
  ASSERT_EQ(r.note.size(), 24u);
  int32_t px = 0, py = 0;
  double cx = 0, cy = 0;
  std::memcpy(&px, r.note.data(), 4);
  std::memcpy(&py, r.note.data() + 4, 4);
  std::memcpy(&cx, r.note.data() + 8, 8);
  std::memcpy(&cy, r.note.data() + 16, 8);
  EXPECT_EQ(px, 37);
  EXPECT_EQ(py, 75);
  EXPECT_EQ(cx, 10.0);
  EXPECT_EQ(cy, 20.0);
  EXPECT_EQ(pasted("B:\\OUT\\T.DRW"), 1);
  EXPECT_EQ(logged("RASTER_1"), "");
}

// A frame turned by 45 degrees: written with its rotation and logged; the
// placement's layer code takes the place of the frame's.
TEST_F(Conversion, ARasterAt45DegreesKeepsItsRotationAndSaysSo) {
  qortest::write_suite_file("B:\\IN\\PIC.BMP", bitmap(40, 30, 3780));
  ASSERT_EQ(convert(drawing_file(raster("PIC.BMP", {0, -30, 10, 40}, {0, 30, 70, 40}, 1))), 0);
  const std::vector<Element> r = rasters("B:\\OUT\\T.DRW");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_DOUBLE_EQ(r[0].real(60), kPi / 4);
  EXPECT_NEAR(r[0].real(52), std::hypot(40, 40) * 3.78 / 40, 1e-12);
  EXPECT_EQ(logged("RASTER_1"), "回転したラスタは取り込めません。配置矩形のみ表示します。");
}

// Images that are missing or measure 0 (a bitmap not named as one, with
// no resolution of its own; a zero-width bitmap) are logged and written
// nowhere; the conversion goes on.
TEST_F(Conversion, MissingAndUnmeasurableImagesAreSkipped) {
  qortest::write_suite_file("B:\\IN\\NORES.Bmp", bitmap(40, 30, 0));
  qortest::write_suite_file("B:\\IN\\EMPTY.BMP", bitmap(0, 30, 3780));
  std::vector<std::string> e;
  for (const char* image : {"GONE.BMP", "NORES.Bmp", "EMPTY.BMP"}) {
    const std::vector<std::string> r = raster_figure(image, kFrameX, kFrameY);
    e.insert(e.end(), r.begin(), r.end());
  }
  for (const char* image : {"GONE.BMP", "NORES.Bmp", "EMPTY.BMP"}) e.push_back(raster_placement(image));
  ASSERT_EQ(convert(drawing_file(e)), 0);
  EXPECT_TRUE(rasters("B:\\OUT\\T.DRW").empty());
  EXPECT_EQ(logged("RASTER_1"), "ラスタファイル｢B:\\IN\\GONE.BMP｣が存在しません。");
  EXPECT_EQ(logged("RASTER_2"), "ラスタファイル｢B:\\IN\\NORES.Bmp｣の情報取得に失敗しました。");
  EXPECT_EQ(logged("RASTER_3"), "ラスタファイル｢B:\\IN\\EMPTY.BMP｣の情報取得に失敗しました。");
  EXPECT_EQ(pasted("B:\\OUT\\T.DRW"), 0);
}

// The copy into the copy folder: each mode with an existing target, the
// scripted answers of the overwrite question, a read-only target, a
// missing or unset folder.
TEST_F(Conversion, RasterCopiesFollowTheCopyMode) {
  const std::string image = bitmap(40, 30, 3780, 7), old = bitmap(4, 3, 3780, 1);
  qortest::write_suite_file("B:\\IN\\PIC.BMP", image);
  const std::string file = drawing_file(raster("PIC.BMP", kFrameX, kFrameY));
  const std::string copied = "ラスタファイル｢B:\\IN\\PIC.BMP｣を｢B:\\COPY\\PIC.BMP｣にコピーしました。";
  const struct {
    const char* settings;
    int answer;  // 0: none scripted
    bool target_there, read_only;
    std::string path, message;
    bool copied;
  } rows[] = {
      {"COPY_DIR=B:\\COPY\r\nCOPY_MODE=2", 0, true, false, "B:\\COPY\\PIC.BMP", "", false},
      {"COPY_DIR=B:\\COPY\r\nCOPY_MODE=3", kAnswerNo, true, false, "B:\\COPY\\PIC.BMP", "", false},
      {"COPY_DIR=B:\\COPY\r\nCOPY_MODE=3", kAnswerYes, true, false, "B:\\COPY\\PIC.BMP", copied, true},
      {"COPY_DIR=B:\\COPY\r\nCOPY_MODE=1", 0, true, false, "B:\\COPY\\PIC.BMP", copied, true},
      {"COPY_DIR=B:\\COPY\r\nCOPY_MODE=2", 0, false, false, "B:\\COPY\\PIC.BMP", copied, true},
      {"COPY_DIR=B:\\COPY\r\nCOPY_MODE=1", 0, true, true, "B:\\COPY\\PIC.BMP",
       "ラスタファイル｢B:\\IN\\PIC.BMP｣を｢B:\\COPY\\PIC.BMP｣へのコピーに失敗しました。書き込み先ファイルに読み取り専用属性がついています。",
       false},
      {"COPY_DIR=B:\\NOWHERE", 0, false, false, "B:\\IN\\PIC.BMP", "ラスタファイルコピー先フォルダ｢B:\\NOWHERE\\｣が存在しません。",
       false},
      {"COPY_MODE=1", 0, false, false, "B:\\IN\\PIC.BMP", "ラスタファイルコピー先フォルダが未設定です。", false},
      {"COPY_DIR=b:\\in\r\nCOPY_MODE=1", 0, false, false, "b:\\in\\PIC.BMP", "", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.settings);
    const fs::path target = host("B:\\COPY\\PIC.BMP");
    fs::remove_all(host("B:\\COPY"));
    fs::create_directories(host("B:\\COPY"));
    if (r.target_there) {
      qortest::write_file(target, old);
      if (r.read_only) ::chmod(target.c_str(), 0444);
    }
    qor::reg::set_dword(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\SXFIMPRT", "Answer", r.answer ? r.answer : kAnswerYes);
    ASSERT_EQ(convert(file, "-lB:\\SXF.LOG", std::string("[SXF_RASTER]\r\nRASTER_COPY=1\r\n") + r.settings + "\r\n"), 0);
    const std::vector<Element> e = rasters("B:\\OUT\\T.DRW");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(stored(e[0]), r.path);
    EXPECT_EQ(logged("RASTER_1"), r.message);
    if (r.target_there || r.copied) {
      EXPECT_EQ(qortest::read_file(target), r.copied ? image : old);
    }
    if (r.read_only) ::chmod(target.c_str(), 0644);
  }
  EXPECT_EQ(qortest::read_file(host("B:\\IN\\PIC.BMP")), image) << "the source untouched";
}
