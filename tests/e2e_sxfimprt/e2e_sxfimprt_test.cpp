// The converter started as the open command starts it: an argument vector,
// the workspace handed on through the environment, the result read from
// the exit code, the drawing and the conversion log.
#include <dfaccess/dfaccess.h>
#include <qcore/paths.h>
#include <qcore/process.h>
#include <qcore/settings.h>
#include <qcore/text.h>

#include <qortest/run.h>
#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(std::getenv("QOR_SOURCE")) + "/platform/common_lib/tests/fixtures";

int convert(std::vector<std::string> args) {
  args.insert(args.begin(), std::string(std::getenv("QOR_BIN")) + "/SXFIMPRT");
  return qor::proc::run(args);
}

fs::path host(const char* p) { return qor::host_path(p).path; }

// A 24-bit bitmap of 160 x 120 pixels at 2000 pixels per metre (80 x 60
// millimetres): bands of colour over a gradient, to be seen in a picture.
std::string photo() {
  const int32_t w = 160, h = 120, row = w * 3, ppm = 2000;
  std::string f(54 + row * h, '\0');
  auto put = [&](size_t at, int32_t v, size_t n) { std::memcpy(f.data() + at, &v, n); };
  f[0] = 'B';
  f[1] = 'M';
  put(2, static_cast<int32_t>(f.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(38, ppm, 4);
  put(42, ppm, 4);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = reinterpret_cast<uint8_t*>(f.data()) + 54 + y * row + x * 3;
      p[0] = static_cast<uint8_t>(255 * x / w);            // blue grows to the right
      p[1] = static_cast<uint8_t>(y < h / 2 ? 200 : 60);   // green in the upper half
      p[2] = static_cast<uint8_t>((x / 20) % 2 ? 220 : 40); // red bands
    }
  return f;
}

}  // namespace

TEST(Sxfimprt, CommandLinesExitCodesDrawingAndLog) {
  qortest::TempWorkspace ws;
  fs::create_directories(host("B:\\OUT"));
  fs::create_directories(host("B:\\IN"));
  fs::copy_file(kFixtures + "/sheet.sfc", host("B:\\IN\\SHEET.SFC"));
  fs::copy_file(kFixtures + "/fills.p21", host("B:\\IN\\FILLS.P21"));
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
  struct Case {
    std::vector<std::string> args;
    int code;
    bool drawing;
  } cases[] = {
      {{"B:\\IN\\SHEET.SFC", "B:\\OUT\\A.DRW"}, 1, true},
      {{"B:\\IN\\SHEET.SFC", "B:\\OUT\\A.DRW", "-N"}, 1, true},
      {{"B:\\IN\\SHEET.SFC", "B:\\OUT\\A.DRW", "-pB:\\SXFIMPRT.INI", "-lB:\\SXFIMPRT.LOG", "-Nt"}, 0, true},
      {{"B:\\IN\\FILLS.P21", "B:\\OUT\\A.DRW", "/nT", "-lB:\\SXFIMPRT.LOG"}, 0, true},
      {{"B:\\IN\\NONE.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXFIMPRT.LOG", "-NT"}, 2, true},
      {{"B:\\IN\\SHEET.SFC", "B:\\NONE\\A.DRW", "-lB:\\SXFIMPRT.LOG", "-NT"}, 3, true},
      {{"B:\\IN\\SHEET.TXT", "B:\\OUT\\A.DRW", "-lB:\\SXFIMPRT.LOG", "-NT"}, 5, true},
  };
  fs::copy_file(kFixtures + "/sheet.sfc", host("B:\\IN\\SHEET.TXT"));
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += (line.empty() ? "" : " ") + a;
    SCOPED_TRACE(line);
    qortest::write_suite_file("B:\\OUT\\A.DRW", "old drawing");
    EXPECT_EQ(convert(c.args), c.code);
    EXPECT_EQ(fs::exists(host("B:\\OUT\\A.DRW")), c.drawing);
    if (c.code == 0) {
      dfa_dbcb cb{};
      EXPECT_EQ(db_open_ex(&cb, "B:\\OUT\\A.DRW", 0, 1), 0) << "a drawing file";
      db_not_update();
      db_close(&cb);
    }
    if (c.code > 1) {
      EXPECT_EQ(qor::ini::get_or(host("B:\\SXFIMPRT.LOG"), "ERROR", "MESSAGE", ""),
                c.code == 2   ? "変換元ファイルが見つかりません。"
                : c.code == 3 ? "変換先ディレクトリが見つかりません。"
                              : "変換先ファイル種別(sfc/p21)が不正です。");
    }
  }

  // Swapped paths keep the SXF file; a read-only old drawing survives with 4.
  const std::string sheet = qortest::read_file(host("B:\\IN\\SHEET.SFC"));
  EXPECT_EQ(convert({"B:\\OUT\\A.DRW", "B:\\IN\\SHEET.SFC", "-lB:\\SXFIMPRT.LOG", "-NT"}), 5);
  EXPECT_EQ(qortest::read_file(host("B:\\IN\\SHEET.SFC")), sheet);
  qortest::write_suite_file("B:\\OUT\\A.DRW", "old drawing");
  fs::permissions(host("B:\\OUT\\A.DRW"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(convert({"B:\\IN\\SHEET.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXFIMPRT.LOG", "-NT"}), 4);
  EXPECT_EQ(qortest::read_file(host("B:\\OUT\\A.DRW")), "old drawing");
  fs::permissions(host("B:\\OUT\\A.DRW"), fs::perms::owner_write, fs::perm_options::add);

  // A failure after the drawing was created (no symbol sheet) leaves none.
  fs::remove(host("B:\\SYM\\SYMBSEAT.IDX"));
  EXPECT_EQ(convert({"B:\\IN\\SHEET.SFC", "B:\\OUT\\A.DRW", "-lB:\\SXFIMPRT.LOG", "-NT"}), 52);
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\A.DRW")));
  EXPECT_EQ(qor::ini::get_or(host("B:\\SXFIMPRT.LOG"), "ERROR", "MESSAGE", ""),
            "シンボル定義ファイルのオープンに失敗しました。");
}

// A log the converter could not write where the line names it (a host
// path, a folder that is not there) refuses the line with 1 before
// anything is touched, saying why on standard error. A failure's full code
// goes to standard error and into the log beside its message, since the
// exit status keeps only its low byte (the SXF library's -10002 ends with
// 238).
TEST(Sxfimprt, LogPathsAndFullCodesOfFailures) {
  qortest::TempWorkspace ws;
  fs::create_directories(host("B:\\OUT"));
  fs::create_directories(host("B:\\IN"));
  fs::copy_file(kFixtures + "/sheet.sfc", host("B:\\IN\\SHEET.SFC"));
  qortest::write_suite_file("B:\\IN\\BAD.SFC", "garbage\r\n");
  const std::string host_log = (ws.root() / "host.log").string();
  struct Case {
    std::string sxf, log;
    int code;
    std::string said;  // on standard error
  } cases[] = {
      {"B:\\IN\\SHEET.SFC", host_log, 1, "ログファイル " + host_log + " はワークスペースのパスではありません"},
      {"B:\\IN\\SHEET.SFC", "B:\\NONE\\X.LOG", 1, "ログファイル B:\\NONE\\X.LOG のフォルダ B:\\NONE\\ がありません。"},
      {"B:\\IN\\NONE.SFC", "B:\\OUT\\X.LOG", 2, "変換元ファイルが見つかりません。 [code 2, exit status 2]"},
      {"B:\\IN\\BAD.SFC", "B:\\OUT\\X.LOG", 238, "(-10002) [code -10002, exit status 238]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sxf + " -l" + c.log);
    qortest::write_suite_file("B:\\OUT\\A.DRW", "old drawing");
    qortest::RunOptions o;
    o.err = qortest::Err::Capture;
    const qortest::Run r = qortest::run_program(
        {std::string(std::getenv("QOR_BIN")) + "/SXFIMPRT", c.sxf, "B:\\OUT\\A.DRW", "-l" + c.log, "-NT"}, o);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(qor::utf8_to_cp932(r.err).find(c.said), std::string::npos) << r.err;
    if (c.code == 1) {
      EXPECT_EQ(qortest::read_file(host("B:\\OUT\\A.DRW")), "old drawing");
      EXPECT_FALSE(fs::exists(host_log));
    } else {
      const std::string code = c.code == 2 ? "2" : "-10002";
      EXPECT_EQ(qor::ini::get_or(host("B:\\OUT\\X.LOG"), "ERROR", "CODE", ""), code);
    }
  }
}

// A sheet of every kind the converter writes (a raster image beside it),
// converted by the program and drawn by DRWVIEW: the picture holds drawn pixels, and the log holds just
// the once-per-run message of this sheet (the long polyline's split) and
// nothing for the user.
TEST(Sxfimprt, ASheetOfEveryWrittenKindConvertsAndIsDrawn) {
  qortest::TempWorkspace ws;
  fs::create_directories(host("B:\\OUT"));
  fs::create_directories(host("B:\\IN"));
  fs::copy_file(std::string(std::getenv("QOR_SOURCE")) + "/tests/e2e_sxfimprt/fixtures/writers.sfc",
                host("B:\\IN\\ALL.SFC"));
  qortest::write_suite_file("B:\\IN\\PHOTO.BMP", photo());
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
  ASSERT_EQ(convert({"B:\\IN\\ALL.SFC", "B:\\OUT\\ALL.DRW", "-lB:\\ALL.LOG", "-NT"}), 0);
  const fs::path log = host("B:\\ALL.LOG");
  EXPECT_EQ(qor::ini::keys(log, "USER"), std::vector<std::string>{})
      << qor::cp932_to_utf8(qortest::read_file(log));
  EXPECT_EQ(qor::ini::keys(log, "DEVELOPER"), std::vector<std::string>{"POLYLINE_1"});
  EXPECT_EQ(qor::ini::keys(log, "ERROR"), std::vector<std::string>{});
  // The raster on its frame, the drawing group, the colour fill.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\OUT\\ALL.DRW", 0, 1), 0);
  int rasters = 0, groups = 0, fills = 0;
  int32_t n = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    db_element_ex rec{};
    db_read_ex2(&cb, &rec);
    rasters += rec.kind == 20;
    fills += rec.kind == 29;
    if (rec.kind == 13 && std::string(reinterpret_cast<const char*>(&rec) + 4, 5) == "GROUP") ++groups;
  }
  db_not_update();
  db_close(&cb);
  EXPECT_EQ(rasters, 1);
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(fills, 2) << "the hatching and the colour fill";

  const fs::path png = ws.root() / "all.png";
  ASSERT_EQ(qor::proc::run({std::string(std::getenv("QOR_BIN")) + "/DRWVIEW", "--workspace", ws.root().string(),
                            "--drawing", "B:\\OUT\\ALL.DRW", "--size", "840x594", "--png", png.string()}),
            0);
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 4000u) << "more than an empty sheet";
  if (const char* keep = std::getenv("QOR_KEEP_PNG"))  // a path: the picture copied there to be looked at
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
}

// Lines on layer codes 2, 5 and 18 and one on a layer the file hides,
// converted by the program and drawn by DRWVIEW: each shown line is one
// OSG_LINE of the device log, the hidden one none.
TEST(Sxfimprt, ShownLayersOfEveryPenAreDrawnAndAHiddenOneIsNot) {
  qortest::TempWorkspace ws;
  fs::create_directories(host("B:\\OUT"));
  std::string file =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SXF level2 feature_mode'),'2;1');\r\n"
      "FILE_NAME('t','2026-12-18T00:00:00',('a'),('b'),'SXF 3.0','qor','');\r\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
  int n = 10;
  auto feature = [&](const std::string& f) { file += "/*SXF\r\n#" + std::to_string(n++) + " = " + f + "\r\nSXF*/\r\n"; };
  for (int code = 1; code <= 18; ++code)
    feature("layer_feature('L" + std::to_string(code) + "','" + (code == 7 ? "0" : "1") + "')");
  const struct {
    int code, y;
  } lines[] = {{2, 10}, {5, 20}, {18, 30}, {18, 35}, {7, 40}};
  for (const auto& l : lines)
    feature("line_feature('" + std::to_string(l.code) + "','1','1','1','10.0','" + std::to_string(l.y) + ".0','100.0','" +
            std::to_string(l.y) + ".0')");
  feature("drawing_sheet_feature('S','3','1','0','0')");
  qortest::write_suite_file("B:\\IN\\L.SFC", file + "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
  ASSERT_EQ(convert({"B:\\IN\\L.SFC", "B:\\OUT\\L.DRW", "-NT"}), 0);

  const fs::path log = ws.root() / "l.log";
  ASSERT_EQ(qor::proc::run({std::string(std::getenv("QOR_BIN")) + "/DRWVIEW", "--workspace", ws.root().string(),
                            "--drawing", "B:\\OUT\\L.DRW", "--size", "840x594", "--device-log", log.string()}),
            0);
  std::vector<std::string> drawn;
  std::istringstream in(qortest::read_file(log));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("OSG_LINE ", 0) == 0) drawn.push_back(line.substr(0, line.find(" 0 ", 9)));
  EXPECT_EQ(drawn, (std::vector<std::string>{"OSG_LINE 10 10 100 10", "OSG_LINE 10 20 100 20", "OSG_LINE 10 30 100 30",
                                             "OSG_LINE 10 35 100 35"}));
}
