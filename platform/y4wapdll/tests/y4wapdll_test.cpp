// The surface-height stand-in: availability, plane and grid models,
// refused points, kept heights and the call log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"
#include "y4wapdll/y4wapdll.h"

namespace {

namespace fs = std::filesystem;

// Each call replaces the whole settings file. The temporary stream closes at the end of the
// statement, so the text is on disk before the next library call.
void settings(const std::string& text) {
  std::ofstream(qor::Workspace::settings_dir() / y4wapdll::kSettings) << text;
}

// Reads the log afresh on each call. A log that does not exist yet gives an empty string, so a
// search in it fails instead of crashing.
std::string log_text() {
  std::ifstream in(qor::run_log_path(y4wapdll::kLogName));
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Y4wapdll, AvailabilityAndPlaneModel) {
  qortest::TempWorkspace ws;
  // The start value -1 is no expected answer, so a call that leaves its output unwritten fails the
  // check.
  int32_t st = -1;
  WCAL_STT(&st);
  EXPECT_EQ(st, 0) << "available without a settings file";
  double h = -1;
  WCAL_HIGGEO_XY(10, 20, 9, &h, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(h, 0.0);
  // Written after the first calls on purpose: the checks below pass only if the new settings take
  // effect within the same process.
  settings("[calc]\navailable=0\n[model]\nkind=plane\nh0=12.5\ngx=0.01\ngy=-0.002\n"
           "[refuse]\npoints=100,200;5.5,6\n[round]\nmethod=2\ndigits=2\ncalc_digits=4\n");
  WCAL_STT(&st);
  EXPECT_EQ(st, 101);
  WCAL_HIGGEO_XY(1000, 500, 9, &h, &st);
  EXPECT_EQ(st, 0);
  // The plane is h0 + gx * x + gy * y: 12.5 + 0.01 * 1000 - 0.002 * 500 = 21.5.
  EXPECT_DOUBLE_EQ(h, 12.5 + 10 - 1);
  // The point lies 0.0004 off the listed 100,200 in x, so the match has a tolerance. h still holds
  // 21.5 here, so the 0.0 shows that a refusal overwrites it.
  WCAL_HIGGEO_XY(100.0004, 200, 9, &h, &st);
  EXPECT_EQ(st, 1) << "refused point";
  EXPECT_EQ(h, 0.0);
  uint8_t method = 0;
  int32_t digits = 0, calc = 0;
  WGEORND_K(&method);
  WGEORND_L(&digits);
  WGEO_CAL_RND_L(&calc);
  EXPECT_EQ(method, 2);
  EXPECT_EQ(digits, 2);
  EXPECT_EQ(calc, 4);
  // The last number of the height line is the status, after the coordinates with four decimals and
  // the third argument. Searching for both lines as one string also checks their order.
  EXPECT_NE(log_text().find("WCAL_STT 101\nWCAL_HIGGEO_XY 1000.0000 500.0000 9 0\n"),
            std::string::npos);
}

TEST(Y4wapdll, GridModelIsBilinearAndRefusesOutside) {
  qortest::TempWorkspace ws;
  // r0 holds the heights at x = 0 and r1 those at x = 100, each for y = 0, 100 and 200.
  settings("[model]\nkind=grid\nx0=0\ny0=0\nstep=100\nr0=10,20,30\nr1=14,24,34\n");
  struct Case {
    double x, y, h;
    // At (25, 150) the rows give 25 and 29 halfway between their last two heights, and a quarter
    // of the way from 25 to 29 is 26. The far corner (100, 200) still belongs to the grid; one
    // unit beyond an edge is refused with height 0.
    int32_t st;
  } cases[] = {{0, 0, 10, 0},      {50, 50, 17, 0},    {100, 200, 34, 0},
               {25, 150, 26, 0},   {-1, 0, 0, 1},      {101, 0, 0, 1},
               {0, 201, 0, 1}};
  for (const Case& c : cases) {
    double h = -1;
    int32_t st = -1;
    WCAL_HIGGEO_XY(c.x, c.y, 9, &h, &st);
    EXPECT_EQ(st, c.st) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(h, c.h) << c.x << "," << c.y;
  }
}

TEST(Y4wapdll, HeightsKeptReplacedAndRemoved) {
  qortest::TempWorkspace ws;
  const qor::PStr a("    12#測点"), b("    13#B");
  WGEO_DEF(a.raw(), 10.25);
  // The same name again replaces the height, so only 11.5 may be found in the file.
  WGEO_DEF(a.raw(), 11.5);
  WGEO_DEF(b.raw(), 3);
  int32_t st = -1;
  WGEO_DEL(b.raw(), &st);
  EXPECT_EQ(st, 0);
  // The name is already gone, which answers 1 and not 0.
  WGEO_DEL(b.raw(), &st);
  EXPECT_EQ(st, 1);
  std::ifstream in(qor::Workspace::settings_dir() / y4wapdll::kHeights);
  const std::string kept((std::istreambuf_iterator<char>(in)), {});
  // Names are kept without their leading blanks. The literal is compared here as it stands, while
  // the log checks below convert theirs to UTF-8 first.
  EXPECT_NE(kept.find("12#" + std::string("測点") + "=11.5000"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("13#B"), std::string::npos);
  WERR_MSG(103, qor::PStr("多角点成果簿").raw());
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("WGEO_DEF 12#測点 11.5000")),
            std::string::npos);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("WERR_MSG 103 多角点成果簿")), std::string::npos);
}

// A removal that cannot be written (the file-size limit stops the new file
// of heights short) answers 2 and keeps the height; a height that cannot be
// kept (a folder stands in the place of the file) is logged as not written.
TEST(Y4wapdll, HeightsThatCannotBeWrittenAreAnswered) {
  qortest::TempWorkspace ws;
  const qor::PStr a("    12#A");
  WGEO_DEF(a.raw(), 10.25);
  const fs::path heights = qor::Workspace::settings_dir() / y4wapdll::kHeights;
  const std::string before = qortest::read_file(heights);
  EXPECT_EQ(qortest::with_file_size_limit(4, [&] {
              // The status is returned from the lambda so that it can be compared with 2 outside
              // the limit.
              int32_t st = -1;
              WGEO_DEL(a.raw(), &st);
              return st;
            }),
            2);
  EXPECT_EQ(qortest::read_file(heights), before);
  // The file has to go first, since a directory cannot be created where a regular file stands.
  fs::remove(heights);
  fs::create_directory(heights);
  WGEO_DEF(a.raw(), 3);
  EXPECT_NE(log_text().find("WGEO_DEF 12#A 3.0000 not written"), std::string::npos) << log_text();
}

}  // namespace
