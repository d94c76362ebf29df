// Pictures through the cache: bitmaps read directly, drawings through
// DRW2META (here a stand-in script that notes its run and copies a
// metafile), TIFF pictures through RASTCONV, and what cannot be shown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <fstream>
#include <string>
#include <vector>

#include "bmpcodec/bmp_codec.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "sheet_fixture.h"
#include "y4shtgfx/port.h"

namespace fs = std::filesystem;

namespace {

std::string bmp(int w, int h, uint32_t colour = 0xFF00FF00u) {
  std::vector<uint32_t> px(size_t(w) * size_t(h), colour);
  auto b = dbeng::bmp_encode_24(w, h, 3780, 3780, px);  // 96 dpi: 10 pixels are 2.6 mm
  return std::string(b.begin(), b.end());
}

class Pictures : public ::testing::Test {
 protected:
  shtgfx_test::Sheet s;
  fs::path conv;
  GfxContext* c = nullptr;

  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    conv = s.ws.drive('D') / "CONV";
    fs::create_directories(conv);
    fs::create_directories(s.ws.drive('C') / "TEMP");
    fs::create_symlink(fs::path(bin) / "RASTCONV", conv / "RASTCONV");
    // the drawing converter's stand-in: notes its arguments, refuses a
    // drawing named BAD, else copies the metafile to the output it is given
    {
      shtgfx::EmfPort port(1000, 1000);
      port.move_to(0, 0);
      port.line_to(30, 30);
      std::ofstream(conv / "SAMPLE.EMF", std::ios::binary) << port.finish();
    }
    std::ofstream(conv / "DRW2META") << "#!/bin/sh\n"
                                        "echo \"$@\" >> \"" << (conv / "RUNS.LOG").string() << "\"\n"
                                        "case \"$1\" in *BAD*) exit 1;; esac\n"
                                        "out=$(printf '%s' \"$3\" | tr '\\\\' '/')\n"
                                        "d=${out%%:*}; rest=${out#*:}\n"
                                        "cp \"" << (conv / "SAMPLE.EMF").string() << "\" \"$QOR_WORKSPACE/drives/$d$rest\"\n";
    fs::permissions(conv / "DRW2META", fs::perms::owner_all);
    const std::string key = std::string(qor::reg::kQorKey) + "\\QorSYS";
    ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, key, "TOOLS", "D:\\CONV"));
    ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, key, "Tqd", "D:\\CONV\\"));
    ASSERT_EQ(SHTGFX_Init(&c), 0);
  }
  void TearDown() override { SHTGFX_Term(c); }

  std::vector<std::string> runs() {
    std::ifstream in(conv / "RUNS.LOG");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  int32_t load(const char* path, int32_t* kind = nullptr) {
    const shtgfx::Picture* p = nullptr;
    int32_t k = 0;
    int32_t rc = CDLoadGrpFileInf(c, path, &k, &p);
    if (kind) *kind = k;
    return rc;
  }
};

}  // namespace

TEST_F(Pictures, DrawingsGoThroughTheConverter) {
  qortest::write_suite_file("B:\\DRW\\PLAN.001", "drawing");
  s.picture("B:\\DRW\\PLAN.001", 0, 0, 500, 500);
  shtgfx::RecordPort port;
  GPrnAllDatas(&port, c, 0, 1.0, 0, 0, &s.doc);
  auto r = runs();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].rfind("B:\\DRW\\PLAN.001 /O C:\\TEMP\\W", 0), 0u) << r[0];
  bool played = false;
  for (const auto& l : port.lines) played |= l.rfind("play_metafile 0 0 189 189 ", 0) == 0;
  EXPECT_TRUE(played);
  int32_t n[kCounters];
  GetDrawCounter(c, n);
  EXPECT_EQ(n[kCountPictures], 1);
  EXPECT_EQ(n[kCountMetafiles], 1);
  // the work file is gone, and a second page draw uses the cache
  EXPECT_TRUE(fs::is_empty(s.ws.drive('C') / "TEMP"));
  GPrnAllDatas(&port, c, 0, 1.0, 0, 0, &s.doc);
  EXPECT_EQ(runs().size(), 1u);
  // a drawing the converter refuses shows nothing
  qortest::write_suite_file("B:\\DRW\\BAD.002", "drawing");
  int32_t kind = 0;
  EXPECT_EQ(load("B:\\DRW\\BAD.002", &kind), 1);
  EXPECT_EQ(kind, kPicDrawing);
}

TEST_F(Pictures, TheFiftyFirstEvictsTheFirst) {
  auto name = [](int i) {
    char n[32];
    std::snprintf(n, sizeof n, "B:\\P\\PIC%02d.BMP", i);
    return std::string(n);
  };
  for (int i = 1; i <= 51; ++i) {
    qortest::write_suite_file(name(i).c_str(), bmp(10, 10));
    ASSERT_EQ(load(name(i).c_str()), 0) << name(i);
  }
  // the files of the first two change behind the cache, their times kept:
  // only a picture no longer cached shows the change
  for (int i : {1, 2}) {
    fs::path p = qor::host_path(name(i)).path;
    auto t = fs::last_write_time(p);
    qortest::write_suite_file(name(i).c_str(), bmp(20, 10));
    fs::last_write_time(p, t);
  }
  int32_t w = 0, h = 0;
  ASSERT_EQ(CDLoadGrpFile(c, name(2).c_str(), &w, &h), 0);
  EXPECT_EQ(w, 26);  // still cached: 10 pixels
  ASSERT_EQ(CDLoadGrpFile(c, name(1).c_str(), &w, &h), 0);
  EXPECT_EQ(w, 53);  // evicted by the 51st: loaded again, 20 pixels
}

TEST_F(Pictures, KindsSizesAndTheCacheKey) {
  // tuf pictures are never drawn
  qortest::write_suite_file("B:\\A\\X.TUF", "tuf");
  int32_t kind = 0;
  EXPECT_EQ(load("B:\\A\\X.TUF", &kind), 1);
  EXPECT_EQ(kind, kPicTuf);
  // one name in two folders: two pictures; a long name is found again
  qortest::write_suite_file("B:\\A\\PICTURE.BMP", bmp(10, 20));
  qortest::write_suite_file("B:\\B\\PICTURE.BMP", bmp(40, 20));
  int32_t w = 0, h = 0;
  ASSERT_EQ(CDLoadGrpFile(c, "B:\\A\\PICTURE.BMP", &w, &h), 0);
  EXPECT_EQ(w, 26);
  EXPECT_EQ(h, 53);
  ASSERT_EQ(CDLoadGrpFile(c, "B:\\B\\PICTURE.BMP", &w, &h), 0);
  EXPECT_EQ(w, 106);
  // a removed file is not shown from the cache
  fs::remove(qor::host_path("B:\\A\\PICTURE.BMP").path);
  EXPECT_EQ(load("B:\\A\\PICTURE.BMP"), 1);
  // a damaged bitmap or metafile: no picture
  std::string cut = bmp(10, 10).substr(0, 80);
  qortest::write_suite_file("B:\\A\\CUT.BMP", cut);
  EXPECT_EQ(load("B:\\A\\CUT.BMP"), 1);
  qortest::write_suite_file("B:\\A\\BAD.EMF", std::string(200, '\x01'));
  EXPECT_EQ(load("B:\\A\\BAD.EMF"), 1);
  // a picture that cannot load leaves an item without a rectangle
  uint16_t e = s.picture("B:\\A\\BAD.EMF", 10, 10, 100, 100);
  int32_t rect[4] = {1, 1, 1, 1};
  GetGDrawDataRect(c, &s.doc, &e, rect);
  EXPECT_EQ(rect[2], 0);
}

TEST_F(Pictures, TiffThroughTheRasterConverter) {
  fs::path tif = s.ws.drive('B') / "SCAN.TIF";
  TIFF* t = TIFFOpen(tif.c_str(), "w");
  ASSERT_NE(t, nullptr);
  const uint32_t w = 30, h = 12;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(t, TIFFTAG_XRESOLUTION, 254.0f);
  TIFFSetField(t, TIFFTAG_YRESOLUTION, 254.0f);
  std::vector<uint8_t> row(w * 3);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) row[x * 3] = 255, row[x * 3 + 1] = uint8_t(x * 8), row[x * 3 + 2] = 0;
    TIFFWriteScanline(t, row.data(), y, 0);
  }
  TIFFClose(t);
  int32_t kind = 0;
  ASSERT_EQ(load("B:\\SCAN.TIF", &kind), 0);
  EXPECT_EQ(kind, kPicTiff);
  int32_t mw = 0, mh = 0;
  ASSERT_EQ(CDLoadGrpFile(c, "B:\\SCAN.TIF", &mw, &mh), 0);
  EXPECT_EQ(mw, 30);  // 30 pixels at 254 dpi: 3 mm
  EXPECT_EQ(mh, 12);
  s.picture("B:\\SCAN.TIF", 0, 0, 300, 120);
  auto port = shtgfx::CairoPort::image(20, 10);
  GPrnAllDatas(port.get(), c, 0, 1.0, 0, 0, &s.doc);
  EXPECT_EQ(port->pixel(1, 1) & 0xFF, 0xFFu);  // red
  // a file RASTCONV cannot read
  qortest::write_suite_file("B:\\NOT.JPG", "not a picture");
  EXPECT_EQ(load("B:\\NOT.JPG", &kind), 1);
  EXPECT_EQ(kind, kPicJpeg);
}
