// A raster print of one's own drawing on a fresh workspace, as the README
// shows it: the shipped sample plan imported into a new drawing, its print
// database made by PRNDBMAK, a blank A3 page at 300 dpi made with
// ImageMagick, and PRNRASTR drawing the texts into it with the shipped
// printing sheet, font list, font table and colours, writing nothing but
// the page. A font list that is missing is told in the terminal's encoding.
// The same plan as a metafile drawn in its pens' colours with the shipped
// drawing conditions of DRW2META. The page and the metafile are kept as
// pictures in build/test-output/e2e_window_test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "qcore/process.h"
#include "qortest/host.h"
#include "qortest/run.h"
#include "qt_window.h"
#include "window_driver.h"

namespace {

namespace fs = std::filesystem;

std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class PrintOwnDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init(host_.shipped());
    ASSERT_EQ(init.code, 0) << init.out;
  }
  fs::path host(const char* rel) const { return host_.root() / "drives" / rel; }
  qortest::Run program(const std::string& name, const std::vector<std::string>& args,
                       qortest::Env env = {}) {
    std::vector<std::string> argv{host_.bin() + "/" + name};
    argv.insert(argv.end(), args.begin(), args.end());
    env.emplace_back("QOR_WORKSPACE", host_.root().string());
    qortest::RunOptions o;
    o.env = env;
    o.err = qortest::Err::Capture;
    o.limit_ms = 8000;
    return qortest::run_program(argv, o);
  }
  // A blank 24-bit page of w x h pixels at `dpi`, as a person makes it.
  void blank_page(const fs::path& bmp, int w, int h, int dpi) {
    ASSERT_EQ(qor::proc::run({"/bin/sh", "-c",
                              "convert -size " + std::to_string(w) + "x" + std::to_string(h) +
                                  " xc:white -units PixelsPerInch -density " + std::to_string(dpi) +
                                  " -type TrueColor 'BMP3:" + bmp.string() + "'"}),
              0);
  }
  // Pixels of the page that are not white (ImageMagick's count).
  long ink(const fs::path& bmp) {
    return std::atol(wintest::shell("convert '" + bmp.string() +
                                    "' -colorspace Gray -threshold 99% -negate -format '%[fx:int(mean*w*h+0.5)]' info:")
                         .c_str());
  }
  fs::path output() const {
    const char* out = std::getenv("QOR_TEST_OUTPUT");
    const fs::path dir = out && *out ? fs::path(out) : host_.dir();
    fs::create_directories(dir);
    return dir;
  }
  void import_plan() {
    auto conv = host_.host({"convert", "DXF2NEWDRAFTCONVERT", "B:\\DATA\\PLAN.DXF", "B:\\DATA\\PLAN.DRW", "0",
                            "297", "420", "0", "0", "1", "0", "0"});
    ASSERT_EQ(conv.code, 0) << conv.out;
  }
  qortest::HostWorkspace host_;
};

TEST_F(PrintOwnDrawing, TheSamplePlanPrintsThroughTheRasteriser) {
  if (wintest::shell("command -v convert").empty()) GTEST_SKIP() << "ImageMagick is not installed";
  import_plan();
  auto db = program("PRNDBMAK", {"B:\\DATA\\PLAN.DRW", "B:\\DATA\\PLAN.PDB", "1", "/D0"});
  ASSERT_EQ(db.code, 0) << db.out << db.err;
  blank_page(host("B/DATA/PLAN.BMP"), 4961, 3508, 300);
  qortest::write_file(host("B/DATA/PLAN.PRM"), "B:\\DATA\\PLAN.BMP\r\n0 0\r\n0\r\n");
  const fs::path shipped[] = {host("C/QOR/H12001.CLR"), host("C/QOR/12001.CLR"), host("C/QOR/TQD/PRINT.SHT"),
                              host("C/QOR/TQD/QORFONTN.TXT"), host("C/QOR/TQD/fontbmp.tbl")};
  std::vector<fs::file_time_type> times;
  for (const auto& f : shipped) times.push_back(fs::last_write_time(f));

  auto r = program("PRNRASTR", {"B:\\DATA\\PLAN.PDB", "B:\\DATA\\PLAN.PRM", "C:\\QOR\\TQD\\PRINT.SHT"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "") << "the font list is shipped: no warning";
  EXPECT_EQ(r.err, "");
  for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(fs::last_write_time(shipped[i]), times[i]) << shipped[i];
  // The plan's texts (the title, the lots' numbers, the road's name, the
  // control points) are drawn: thousands of pixels of ink.
  EXPECT_GT(ink(host("B/DATA/PLAN.BMP")), 5000);
  wintest::shell("convert '" + host("B/DATA/PLAN.BMP").string() + "' -resize 25% '" +
                 (output() / "raster-print-plan.png").string() + "'");

  // Without the font list each lookup says so, readable on a UTF-8
  // terminal.
  fs::remove(host("C/QOR/TQD/QORFONTN.TXT"));
  blank_page(host("B/DATA/SMALL.BMP"), 496, 351, 30);
  qortest::write_file(host("B/DATA/SMALL.PRM"), "B:\\DATA\\SMALL.BMP\r\n0 0\r\n0\r\n");
  r = program("PRNRASTR", {"B:\\DATA\\PLAN.PDB", "B:\\DATA\\SMALL.PRM", "C:\\QOR\\TQD\\PRINT.SHT"},
              {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(u8(u8" ﾌｫﾝﾄ･ﾌｧｲﾙが見あたりません[C:\\QOR\\TQD\\QORFONTN.TXT]\n")), std::string::npos) << r.out;
}

TEST_F(PrintOwnDrawing, TheSamplePlanAsAColourMetafile) {
  if (wintest::shell("command -v emf2svg-conv").empty()) GTEST_SKIP() << "emf2svg-conv is not installed";
  import_plan();
  // The strokes' colours of the metafile, without and with the conditions.
  auto strokes = [&](const std::vector<std::string>& extra, const std::string& name) {
    std::vector<std::string> args{"B:\\DATA\\PLAN.DRW", "/E", "/O", "B:\\DATA\\" + name + ".EMF"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = program("DRW2META", args);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const fs::path svg = host_.dir() / (name + ".svg");
    wintest::shell("emf2svg-conv -i '" + host(("B/DATA/" + name + ".EMF").c_str()).string() + "' -o '" +
                   svg.string() + "'");
    return wintest::shell("grep -o 'stroke=\"#[0-9A-Fa-f]*\"' '" + svg.string() + "' | sort -u | tr '\\n' ' '");
  };
  EXPECT_EQ(strokes({}, "BLACK"), "stroke=\"#000000\"");
  const std::string colours = strokes({"/S", "C:\\QOR\\DRW2META.INI"}, "COLOUR");
  // The road's lines in red and green, the control points in blue.
  for (const char* c : {"#FF0000", "#00FF00", "#0000FF"}) EXPECT_NE(colours.find(c), std::string::npos) << colours;
  wintest::shell("rsvg-convert -w 840 -b white '" + (host_.dir() / "COLOUR.svg").string() + "' -o '" +
                 (output() / "colour-metafile-plan.png").string() + "'");
}

}  // namespace
