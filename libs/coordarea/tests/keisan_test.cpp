// One parcel's computation from the drawing to its records: faces filed in
// a temporary entity and figure database, 1/500 map sheets (125 by 175 m)
// in the Y4RDBSRV stand-in, the coordinate table in the work folder. A
// parcel inside one sheet, one across two, and parcels that stop (more
// vertices than the table holds, a point that does not read, fewer than
// three points) keeping the records of their previous computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/keisan.h"
#include "coordarea/tis_xy.h"
#include "entity_fixture.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/figures.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace {

namespace fs = std::filesystem;
using namespace coordarea;
using enttest::Name;

struct Pt {
  double x, y;
};

class Keisan : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    enttest::EntityStoreTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
    qor::con::reset();
    qor::con::use_script("");
    const fs::path f = ws.root() / "sheets.csv";
    qortest::write_file(f, "1,A,25,35,500,0,0,2\n2,B,25,35,500,0,175,2\n");
    std::string error;
    ASSERT_GT(y4rdbsrv::load_map_sheets(f.string(), &error), 0) << error;
    STT_TISXY();
  }
  void TearDown() override {
    END_TISXY();
    qor::con::reset();
    nubex::unregister_server(flsvc::kServerName);
    enttest::EntityStoreTest::TearDown();
  }
  // Points " <number>#P<number>" and the face over them; the point of
  // index `broken` is a point number without coordinates.
  void face(const std::string& name, const std::vector<Pt>& pts, int32_t first = 1,
            int32_t broken = -1) {
    std::vector<int32_t> ps;
    int32_t number = first;
    for (const Pt& p : pts) {
      COD_REC c{};
      c.x = p.x;
      c.y = p.y;
      int32_t n = 0;
      if (int32_t(ps.size()) == broken)
        DM_FDB_PNT(edb, &n);
      else
        WT_FDB_PNT(edb, &n, &c);
      char nm[41];
      std::snprintf(nm, sizeof nm, "%6d#P%d", number, number);
      file(1, 1, n, nm);
      ++number;
      ps.push_back(n);
    }
    int32_t n = 0;
    WTS_FDB_MENP(edb, &n);
    for (int32_t p : ps) WTM_FDB_MENP(edb, p);
    WTE_FDB_MENP(edb);
    file(4, 37, n, name);
  }
  int32_t run(const std::string& name) {
    int32_t status = -1;
    book::KEISAN_SYORI_MAIN(edb, Name(name).p(), 500, 3, &status);
    return status;
  }
  // The area records of a parcel: sequence, area, sheet, label.
  std::string records(int32_t parcel) {
    std::string out;
    RS_MEN_STT();
    for (int32_t seq = 0; seq < 10; ++seq) {
      RS_MEN_REC r{};
      int32_t st = -1;
      RS_MEN_GET(parcel, seq, &r, &st);
      if (st != 0) break;
      char line[120];
      std::snprintf(line, sizeof line, "%d %.7f %d [%s]\n", r.sequence, r.area, r.sheet,
                    std::string(qor::pstr_view(r.label)).c_str());
      out += line;
    }
    RS_MEN_END();
    return out;
  }
  std::string rows(const std::string& name, int32_t sheet) {
    int32_t count = -1, st = 0;
    std::string out;
    TISXY_GETSTR(Name(name).p(), sheet, &count);
    for (double x = 0, y = 0; TISXY_GET(Name(name).p(), sheet, &x, &y, &st), st == 0;) {
      char line[80];
      std::snprintf(line, sizeof line, "%.4f %.4f\n", x, y);
      out += line;
    }
    return out;
  }
  std::string log_text() {
    std::string out;
    for (const std::string& l : qor::con::call_log()) out += l + "\n";
    return out;
  }
};

TEST_F(Keisan, InsideOneSheetAndAcrossTwo) {
  face("     7#A", {{10, 10}, {10, 60}, {70.5, 60}, {70.5, 10}});
  ASSERT_EQ(run("     7#A"), 0);
  EXPECT_EQ(records(7), "0 3025.0000000 0 []\n1 3025.0000000 1 []\n");
  EXPECT_EQ(rows("     7#A", 1), "40.2500 35.0000\n");

  // Clockwise, across the border Y = 175: two pieces, labelled by sheet,
  // numbered in the order of their crossings.
  face("     8#B", {{20, 100}, {100, 100}, {100, 250}, {20, 250}}, 11);
  ASSERT_EQ(run("     8#B"), 0);
  EXPECT_EQ(records(8),
            "0 12000.0000000 0 []\n1 6000.0000000 2 [ 2/ 2]\n2 6000.0000000 1 [ 1/ 2]\n");
  EXPECT_EQ(rows("     8#B", 1), "60.0000 137.5000\n");
  EXPECT_EQ(rows("     8#B", 2), "60.0000 212.5000\n");
  const KsTables& t = KS_TABLES();
  double sum = 0;
  for (const KsDetail& row : t.detail) sum += row.area;
  EXPECT_DOUBLE_EQ(sum, 12000.0);
  std::string names;
  for (const KsDetail& row : t.detail)
    if (row.sheet >= 0) names += row.sheet_name;
  EXPECT_TRUE(names == "AB" || names == "BA") << names;
}

TEST_F(Keisan, AParcelThatStopsKeepsItsRecords) {
  face("     9#OK", {{10, 10}, {10, 60}, {70.5, 60}, {70.5, 10}});
  ASSERT_EQ(run("     9#OK"), 0);
  const std::string before = records(9), rows_before = rows("     9#OK", 1);

  // The same parcel number: 2001 vertices, then a point that does not read,
  // then two points.
  std::vector<Pt> many;
  for (int i = 0; i < 2001; ++i) {
    const double a = 2 * M_PI * i / 2001;
    many.push_back({60 + 40 * std::cos(a), 80 + 40 * std::sin(a)});
  }
  face("     9#MANY", many, 100);
  EXPECT_EQ(run("     9#MANY"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("筆界点数オーバー")), std::string::npos);
  face("     9#BROKEN", {{1, 1}, {1, 5}, {5, 5}, {5, 1}}, 3000, 2);
  qor::con::reset();
  qor::con::use_script("");
  EXPECT_EQ(run("     9#BROKEN"), 1);
  EXPECT_NE(log_text().find(qor::cp932_to_utf8("画地実態がありません (    9)")),
            std::string::npos);
  face("     9#TWO", {{1, 1}, {1, 5}}, 3100);
  EXPECT_EQ(run("     9#TWO"), 1);
  EXPECT_EQ(run("     9#NONE"), 1);
  EXPECT_EQ(records(9), before);
  EXPECT_EQ(rows("     9#OK", 1), rows_before);

  // 2000 vertices are computed.
  many.pop_back();
  face("    10#FULL", many, 5000);
  EXPECT_EQ(run("    10#FULL"), 0);
}

TEST_F(Keisan, FigureScale) {
  face("    12#S", {{0, 0}, {0, 40}, {30, 40}, {30, 0}});
  int32_t scale = 0, status = -1;
  double mn[2], mx[2];
  // 40 m by 30 m in 150 by 100 mm: 1/250 needs 160 mm, 1/500 fits.
  book::SYUKUSYAKU_GET(edb, Name("    12#S").p(), &scale, 150, 100, mn, mx, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(scale, 500);
  EXPECT_EQ(mx[1], 40.0);
  // Nothing fits in 10 mm: the search stops at 100000.
  book::SYUKUSYAKU_GET(edb, Name("    12#S").p(), &scale, 10, 10, mn, mx, &status);
  EXPECT_EQ(scale, 100000);
}

}  // namespace
