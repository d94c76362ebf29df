// The fixture of the exports' tests: a drawing file "B:\COND.DRW" on A3
// paper with a point, two lines, an arc and a circle on layer 1, closed
// again so that the exports take it as a file; work folder (3) "B:\WORK\",
// log folder (44) "A:\XLOG\"; drive D present but write-protected, drive Q
// missing; the progress display caught. Helpers read drawings back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "core/entry.h"
#include "core/progress.h"
#include "dxfout_support.h"
#include "fixture.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace cnvtest {

class ExportsDrawing : public DxfDrawing {
 protected:
  void SetUp() override {
    DxfDrawing::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(3, "B:\\WORK\\"));
    std::filesystem::create_directories(host("B:\\WORK\\"));
    std::filesystem::create_directories(ws.root() / "drives" / "D");
    qortest::write_file(ws.root() / "settings" / "drives.ini", "[PROTECT]\nD=1\n");
    SET_PSIZE(dbcb, 0, 0, 420, 297);
    SET_PFRAME(dbcb, 0, 0, 420, 297);
    layer(1, "");
    using namespace cnvrtr;
    shape s = record(PKD_Point);
    s.point.X = 12.5, s.point.y = 7.25;
    add(s);
    s = record(PKD_Line);
    s.line.xs = 1, s.line.ys = 2, s.line.xe = 101.5, s.line.ye = 52.25;
    add(s);
    add(s);
    s = record(PKD_Arch);
    s.arc.xs = 60, s.arc.ys = 50, s.arc.xt = 50, s.arc.yt = 60, s.arc.xe = 40, s.arc.ye = 50;
    add(s);
    s = record(PKD_Circle);
    s.circle.X = 200, s.circle.y = 100, s.circle.R = 12.345;
    add(s);
    DB_CLOSE(dbcb);
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\XLOG\\"));
    progress = std::tmpfile();
    cnvrtr::progress_output(progress);
  }
  void TearDown() override {
    cnvrtr::progress_output(nullptr);
    std::fclose(progress);
    DB_OPEN_LONG(dbcb, kPath);  // the base closes it
    DxfDrawing::TearDown();
  }
  // After every export: no work file left anywhere in the workspace, no
  // progress display.
  void expect_clean() {
    EXPECT_FALSE(cnvrtr::PROCESSDISPLAY());
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(ws.root(), ec))
      EXPECT_NE(e.path().extension(), ".WF") << e.path();
  }
  // Points, lines, arcs and circles of an open drawing by kind.
  static std::map<int, int> kinds_of(uint8_t* cb) {
    std::map<int, int> n;
    for (uint8_t r = DB_HEAD(cb); r == 0; r = DB_SKP(cb)) {
      cnvrtr::shape s{};
      if (cnvrtr::DB_READ_EX(cb, &s) != 0) break;
      if (s.prm_kind >= cnvrtr::PKD_Point && s.prm_kind <= cnvrtr::PKD_Circle) ++n[s.prm_kind];
    }
    return n;
  }
  // The same of a drawing file.
  std::map<int, int> kinds(const char* path) {
    uint8_t cb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(cb, path), 0);
    std::map<int, int> n = kinds_of(cb);
    DB_CLOSE(cb);
    return n;
  }
  // Width and height of a drawing's paper.
  std::pair<double, double> paper(const char* path) {
    uint8_t cb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(cb, path), 0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GET_PSIZE(cb, &x1, &y1, &x2, &y2);
    DB_CLOSE(cb);
    return {x2 - x1, y2 - y1};
  }
  // The fixture's elements by kind.
  static std::map<int, int> fixture_kinds() {
    using namespace cnvrtr;
    return {{PKD_Point, 1}, {PKD_Line, 2}, {PKD_Arch, 1}, {PKD_Circle, 1}};
  }

  std::FILE* progress = nullptr;
};

}  // namespace cnvtest
