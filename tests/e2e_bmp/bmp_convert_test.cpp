// The picture converters as the engine starts them: PICXLATE (TIFF or
// JPEG to a bitmap, the source resolution logged) and PICRECNV (a bitmap to
// TIFF or JPEG), found through the suite's settings; the bitmap writer's
// conversion of ".TIF" and ".JPG" targets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "dbengine_testsupport.h"
#include "pil_reader.h"
#include "qcore/process.h"
#include "qcore/settings.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

namespace {

namespace fs = std::filesystem;
using dbeng::BmpError;

class Convert : public ::testing::Test {
 protected:
  void SetUp() override {
    osgw_reset();
    // The converters in a folder of this workspace (D:\CONV\), named by
    // both settings keys.
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    conv_ = ws.drive('D') / "CONV";
    fs::create_directories(conv_);
    for (const char* p : {"PICXLATE", "PICRECNV"}) fs::create_symlink(fs::path(bin) / p, conv_ / p);
    using qor::reg::Hive;
    const std::string key = std::string(qor::reg::kQorKey) + "\\QorSYS";
    ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, key, "Tqd", "D:\\CONV"));
    ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, key, "KEBRUN", "D:\\CONV\\"));
    fs::create_directories(ws.drive('C') / "TEMP");
  }
  void TearDown() override { osgw_reset(); }

  std::string picxlate() { return dbeng::converter_path("Tqd", "C:\\Qor\\Tqd\\", "PICXLATE.EXE"); }
  // The log lands in the log folder (folder 44, here "C:\TEMP\"), never beside the converter.
  int logged_dpi() {
    EXPECT_FALSE(fs::exists(conv_ / "PICXLATE.LOG"));
    return qor::ini::get_int(ws.drive('C') / "TEMP" / "PICXLATE.LOG", "PICXLATE_LOG", "SOURCE", -1);
  }
  // A picture made by PIL: `kind` "RGB", "1" or "L", saved as `file` (host).
  bool make_picture(const fs::path& file, const char* kind, int dpi) {
    static const char* script =
        "import sys\n"
        "from PIL import Image\n"
        "kind, w, h = sys.argv[2], 40, 30\n"
        "im = Image.new(kind, (w, h))\n"
        "for y in range(h):\n"
        "  for x in range(w):\n"
        "    if kind == 'RGB': im.putpixel((x, y), ((x * 6) % 256, (y * 8) % 256, (x * y) % 256))\n"
        "    elif kind == '1': im.putpixel((x, y), 255 if (x + y) % 3 else 0)\n"
        "    else: im.putpixel((x, y), (x * 5 + y) % 256)\n"
        "im.save(sys.argv[1], dpi=(int(sys.argv[3]), int(sys.argv[3])))\n";
    int rc = 0;
    bmptest::run_python(script, {file.string(), kind, std::to_string(dpi)}, ws.root(), &rc);
    return rc == 0;
  }

  qortest::TempWorkspace ws;
  fs::path conv_;
};

TEST_F(Convert, ConvertersAreFoundThroughTheSettings) {
  EXPECT_EQ(picxlate(), (conv_ / "PICXLATE").string());
  EXPECT_EQ(dbeng::converter_path("KEBRUN", "A:\\", "picrecnv.exe"), (conv_ / "PICRECNV").string());
  EXPECT_EQ(dbeng::converter_path("NOKEY", "E:\\NOWHERE\\", "PICXLATE.EXE"), "");
}

// A 300-dpi TIFF and JPEG become bitmaps of 11811 pixels per metre, with
// the source's pixels (TIFF is lossless) and 300 logged as its resolution.
TEST_F(Convert, PicxlateTurnsTiffAndJpegIntoBitmaps) {
  if (!bmptest::have_pil()) GTEST_SKIP() << "python3-pil is not installed";
  struct Case { const char* file; const char* kind; int dpi; int bits; bool exact; };
  for (Case c : {Case{"SRC.TIF", "RGB", 300, 24, true}, Case{"MONO.TIF", "1", 300, 1, true},
                 Case{"GREY.TIF", "L", 150, 8, true}, Case{"PHOTO.JPG", "RGB", 300, 24, false}}) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(make_picture(ws.drive('B') / c.file, c.kind, c.dpi));
    ASSERT_EQ(qor::proc::run({picxlate(), std::string("B:\\") + c.file, "C:\\TEMP\\OUT.BMP"}), 0);
    EXPECT_EQ(logged_dpi(), c.dpi);
    dbeng::BmpImage bmp;
    ASSERT_EQ(dbeng::bmp_read("C:\\TEMP\\OUT.BMP", bmp), BmpError::Ok);
    EXPECT_EQ(bmp.info.bits, c.bits);
    EXPECT_EQ(bmp.info.xres, int32_t(std::lround(c.dpi / 0.0254)));
    EXPECT_EQ(bmp.info.width, 40);
    EXPECT_EQ(bmp.info.height, 30);
    bmptest::PilImage pil;
    ASSERT_TRUE(bmptest::pil_pixels(ws.drive('B') / c.file, ws.root(), pil));
    size_t off = 0;
    for (size_t k = 0; k < pil.rgb.size(); ++k) {
      const uint32_t a = bmp.argb[k] & 0xFFFFFF, b = pil.rgb[k];
      if (c.exact) ASSERT_EQ(a, b) << k;
      else off += std::abs(int(a >> 16) - int(b >> 16)) > 8;  // decoders may differ a little
    }
    EXPECT_LT(off, pil.rgb.size() / 10);
  }
  EXPECT_EQ(std::lround(300 / 0.0254), 11811);
}

// Options, names and exit codes: /d keeps 24 bits, /tN thresholds; a name
// holding " /t 99" stays one name; a name too long for the converter
// answers 14; a missing or foreign source is refused.
TEST_F(Convert, PicxlateOptionsNamesAndExitCodes) {
  if (!bmptest::have_pil()) GTEST_SKIP() << "python3-pil is not installed";
  ASSERT_TRUE(make_picture(ws.drive('B') / "MONO.TIF", "1", 300));
  // "B:\X /t 99.TIF": the folder "X " and the file "t 99.TIF"
  fs::create_directories(ws.drive('B') / "X ");
  ASSERT_TRUE(make_picture(ws.drive('B') / "X " / "t 99.TIF", "RGB", 300));
  struct Case { std::vector<std::string> args; int rc; int bits; };
  const std::string long_name = "B:\\" + std::string(130, 'N') + ".TIF";
  qortest::write_file(ws.drive('B') / "TEXT.TIF", "not a picture");
  for (const Case& c : {Case{{"B:\\MONO.TIF", "C:\\TEMP\\O.BMP", "/d"}, 0, 24},
                        Case{{"B:\\X /t 99.TIF", "C:\\TEMP\\O.BMP", "/t200"}, 0, 1},
                        Case{{"B:\\X /t 99.TIF", "C:\\TEMP\\O.BMP"}, 0, 24},
                        Case{{long_name, "C:\\TEMP\\O.BMP"}, 14, 0},
                        Case{{"B:\\NONE.TIF", "C:\\TEMP\\O.BMP"}, 2, 0},
                        Case{{"B:\\TEXT.TIF", "C:\\TEMP\\O.BMP"}, 3, 0},
                        Case{{"B:\\MONO.TIF"}, 1, 0}}) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 2 ? " " + c.args[2] : ""));
    fs::remove(ws.drive('C') / "TEMP" / "O.BMP");
    std::vector<std::string> argv{picxlate()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(qor::proc::run(argv), c.rc);
    if (c.rc != 0) continue;
    dbeng::BmpInfo info;
    ASSERT_EQ(dbeng::bmp_info_read("C:\\TEMP\\O.BMP", info), BmpError::Ok);
    EXPECT_EQ(info.bits, c.bits);
  }
}

// A resolution that cannot be logged (a folder stands in the log's place)
// answers 5 and writes no bitmap; a bitmap that cannot be written whole
// (the file-size limit, above the log's size, stops it after 200 bytes)
// answers 4 and leaves the older target as it was.
TEST_F(Convert, PicxlateWritesThatFailAreAnswered) {
  if (!bmptest::have_pil()) GTEST_SKIP() << "python3-pil is not installed";
  ASSERT_TRUE(make_picture(ws.drive('B') / "RGB.TIF", "RGB", 300));
  const fs::path log = ws.drive('C') / "TEMP" / "PICXLATE.LOG", target = ws.drive('C') / "TEMP" / "O.BMP";
  fs::create_directory(log);
  EXPECT_EQ(qor::proc::run({picxlate(), "B:\\RGB.TIF", "C:\\TEMP\\O.BMP"}), 5);
  EXPECT_FALSE(fs::exists(target));
  fs::remove(log);
  qortest::write_file(target, "OLD");
  EXPECT_EQ(qortest::with_file_size_limit(200, [&] { return qor::proc::run({picxlate(), "B:\\RGB.TIF", "C:\\TEMP\\O.BMP"}); }), 4);
  EXPECT_EQ(qortest::read_file(target), "OLD");
  EXPECT_EQ(logged_dpi(), 300);
}

// PICRECNV: the TIFF it writes shows its resolution and depth to tiffinfo;
// a JPEG keeps the resolution too.
TEST_F(Convert, PicrecnvWritesTiffAndJpeg) {
  if (!fs::exists("/usr/bin/tiffinfo")) GTEST_SKIP() << "libtiff-tools is not installed";
  std::vector<bool> white(100 * 50, true);
  for (int x = 0; x < 100; ++x) white[size_t(10 * 100 + x)] = false;
  const std::vector<uint8_t> bmp = dbeng::bmp_encode_mono(100, 50, 2, 11811, 11811, white);
  qortest::write_file(ws.drive('B') / "M.BMP", std::string(bmp.begin(), bmp.end()));
  const std::string exe = dbeng::converter_path("KEBRUN", "A:\\", "PICRECNV.EXE");
  struct Case { std::vector<std::string> opts; const char* bits; const char* compression; };
  for (const Case& c : {Case{{"27"}, "Bits/Sample: 1", "CCITT Group 4"},
                        Case{{"3", "/C8"}, "Bits/Sample: 8", "LZW"},
                        Case{{"3", "/C24"}, "Samples/Pixel: 3", "LZW"}}) {
    SCOPED_TRACE(c.opts.back());
    std::vector<std::string> argv{exe, "B:\\M.BMP", "B:\\M.TIF"};
    argv.insert(argv.end(), c.opts.begin(), c.opts.end());
    ASSERT_EQ(qor::proc::run(argv), 0);
    const std::string info = bmptest::capture({"/usr/bin/tiffinfo", (ws.drive('B') / "M.TIF").string()}, ws.root());
    EXPECT_NE(info.find("Resolution: 300, 300 pixels/inch"), std::string::npos) << info;
    EXPECT_NE(info.find(c.bits), std::string::npos) << info;
    EXPECT_NE(info.find(c.compression), std::string::npos) << info;
  }
  ASSERT_EQ(qor::proc::run({exe, "B:\\M.BMP", "B:\\M.JPG", "/Q2"}), 0);
  if (bmptest::have_pil()) {
    bmptest::PilImage pil;
    ASSERT_TRUE(bmptest::pil_pixels(ws.drive('B') / "M.JPG", ws.root(), pil));
    EXPECT_EQ(pil.dpi, 300);
    EXPECT_EQ(pil.w, 100);
    EXPECT_LT(pil.rgb[10 * 100 + 50] & 0xFF, 64u);   // the black line
    EXPECT_GT(pil.rgb[30 * 100 + 50] & 0xFF, 192u);  // paper
  }
  EXPECT_EQ(qor::proc::run({exe, "B:\\NONE.BMP", "B:\\N.TIF"}), 2);
  EXPECT_EQ(qor::proc::run({exe, "B:\\M.BMP", "B:\\N.TIF", "/X"}), 1);
}

// A picture that cannot be written whole (the file-size limit stops it
// after 64 bytes) answers 4 and leaves the older target as it was, with no
// temporary beside it.
TEST_F(Convert, PicrecnvThatCannotWriteWholeLeavesTheOldTarget) {
  const std::vector<uint8_t> bmp = dbeng::bmp_encode_24(60, 40, 11811, 11811, std::vector<uint32_t>(60 * 40, 0x336699));
  qortest::write_file(ws.drive('B') / "M.BMP", std::string(bmp.begin(), bmp.end()));
  const std::string exe = dbeng::converter_path("KEBRUN", "A:\\", "PICRECNV.EXE");
  for (const char* target : {"M.TIF", "M.JPG"}) {
    SCOPED_TRACE(target);
    qortest::write_file(ws.drive('B') / target, "OLD");
    const std::string suite = std::string("B:\\") + target;
    EXPECT_EQ(qortest::with_file_size_limit(64, [&] { return qor::proc::run({exe, "B:\\M.BMP", suite, "/C24"}); }), 4);
    EXPECT_EQ(qortest::read_file(ws.drive('B') / target), "OLD");
    // With room the same conversion replaces it.
    ASSERT_EQ(qor::proc::run({exe, "B:\\M.BMP", suite, "/C24"}), 0);
    EXPECT_GT(fs::file_size(ws.drive('B') / target), 64u);
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(ws.drive('B'))) ++files;
  EXPECT_EQ(files, 3u);  // the bitmap and the two pictures
}

// The bitmap writer converts a ".TIF" target through PICRECNV and leaves
// no work file; without the converter the write fails and makes nothing.
TEST_F(Convert, WriterConvertsTifTargets) {
  if (!fs::exists("/usr/bin/tiffinfo")) GTEST_SKIP() << "libtiff-tools is not installed";
  const int32_t s = osgw_surface_create(64, 32);
  ASSERT_NE(s, 0);
  dbeng::BmpOutOptions opt;
  opt.tiff = true;
  ASSERT_TRUE(dbeng::bmp_write("B:\\plan.tif", s, 1, 1, 11811, 11811, opt, true, false));
  const std::string info = bmptest::capture({"/usr/bin/tiffinfo", (ws.drive('B') / "PLAN.TIF").string()}, ws.root());
  EXPECT_NE(info.find("Image Width: 64 Image Length: 32"), std::string::npos) << info;
  EXPECT_NE(info.find("Bits/Sample: 1"), std::string::npos) << info;
  EXPECT_NE(info.find("Resolution: 300, 300 pixels/inch"), std::string::npos) << info;
  EXPECT_TRUE(fs::is_empty(ws.drive('C') / "TEMP"));
  fs::remove(conv_ / "PICRECNV");
  EXPECT_FALSE(dbeng::bmp_write("B:\\LOST.TIF", s, 1, 1, 11811, 11811, opt, true, false));
  EXPECT_FALSE(fs::exists(ws.drive('B') / "LOST.TIF"));
  EXPECT_TRUE(fs::is_empty(ws.drive('C') / "TEMP"));
  osgw_surface_destroy(s);
}

}  // namespace
