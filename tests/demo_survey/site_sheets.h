// What the coordinate-area computation sheets (CASHBK1N) need for the lots
// of the sample site (share/workspace/drives/B/DATA/SITE.SIM), as the
// installation and the surveyor would have filed it: the map sheets of the
// site's cadastral map (1/500 sheets of 125 m by 175 m on the grid, four of
// them around the site, so that each lot is cut by the sheet border
// Y = 1050 m), the general work sheet "M8861FOM" listing the three lots,
// the output form of the sheets (sheet form 32, "06288_16", with its
// 150 x 100 mm figure, and its pages for the sheet-output editions) and the installation's template drawing of the
// figures (form 40, "00490_00").
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drawfix/drawfix.h"
#include "flsvc/flsvc.h"
#include "flsvcli/flsvcli.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "qortest/work_sheet.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4rdbsrv/fixtures.h"

namespace demosurvey {

inline constexpr int32_t kSiteWorkSheet = 20;
inline constexpr int16_t kSiteSheetForm = 32, kFigureTemplateForm = 40;

// The lots of the site's SIMA file: number and name part, in its order.
inline std::vector<std::pair<int, std::string>> site_lots() {
  std::ifstream in(std::string(QOR_SOURCE_DIR) + "/share/workspace/drives/B/DATA/SITE.SIM", std::ios::binary);
  std::vector<std::pair<int, std::string>> lots;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("D00,", 0) != 0) continue;
    std::istringstream f(line.substr(4));
    std::string number, name;
    std::getline(f, number, ',');
    std::getline(f, name, ',');
    lots.emplace_back(std::stoi(number), name);
  }
  return lots;
}

inline void site_map_sheets() {
  int id = 0;
  RS_ZMN_STT();
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      RS_ZMN_REC r{};
      r.id = ++id;
      r.paper_x = 25;
      r.paper_y = 35;
      r.scale = 500;
      r.origin_x = 1000 + 125.0 * row;
      r.origin_y = 875 + 175.0 * column;
      r.kind = 2;
      qor::pstr_set(r.name, "図郭" + std::to_string(row + 1) + std::to_string(column + 1), 80);
      EXPECT_EQ(y4rdbsrv::put_map_sheet(r), 0);
    }
  RS_ZMN_END();
}

inline void site_work_sheet() {
  const auto lots = site_lots();
  ASSERT_EQ(lots.size(), 3u);
  qortest::work_sheet(kSiteWorkSheet, lots);
}

// Needs the file service served in the process.
inline void site_sheet_forms() {
  flsvc::Form sheet;
  sheet.app_name = sheet.form_name = "06288_16";
  flsvc::put_form(kSiteSheetForm, sheet);
  flsvc::Form figure;
  figure.app_name = figure.form_name = "00490_00";
  figure.data_name = "ZUKEI.DRW";
  flsvc::put_form(kFigureTemplateForm, figure);
  // The same form in the sheet database, for the sheet-output editions
  // (CASHMP5S, CASHMP6S): 20 rows a page (item 5), a header record of 85
  // bytes a page (label 1) and a detail record of 109 bytes a row (label 5).
  shtdbmgr::Form rows = shtdbmgr::default_form("06288_16");
  rows.items = 12;
  rows.per_page.assign(12, 20);
  rows.dbs.push_back({1, 85, {"TIBAN"}});
  rows.dbs.push_back({5, 109, {"TEN"}});
  ASSERT_TRUE(shtdbmgr::put_form(rows));
  qortest::write_file(qor::Workspace::settings_dir() / "y4cdclep.ini",
                      "[form.06288_16]\nrows=20\ngroup.9=1500,1000\n");
  uint8_t path[81] = {};
  FLSVCSTT();
  ZGETFDRF(kFigureTemplateForm, path);
  FLSVCEND();
  ASSERT_NE(path[0], 0);
  const std::string drawing(qor::pstr_view(path));
  std::filesystem::create_directories(qor::host_path(drawing).path.parent_path());
  drawfix::Builder b{drawing};
  ASSERT_TRUE(b.ok());
  b.close();
}

// The sample plan as a drawing of the cabinet, at its current position
// (1, 1): sheet 501 "サンプル図面" of the drawing form 1, its file
// B:\FLSVC\K0\PLAN.DRW (scripts/make-sample-drawing.sh), which the
// write-out command lists.
inline void cabinet_drawing() {
  flsvc::Form drawings;
  drawings.app_name = "CAD";
  drawings.form_name = "DRAWING";
  flsvc::put_form(1, drawings);
  flsvc::Sheet plan;
  plan.form = 1;
  plan.user_name = "サンプル図面";
  plan.data_name = "PLAN.DRW";
  flsvc::put_sheet(501, plan);
  flsvc::place_sheet(1, 1, 501);
}

inline void site_computation_sheets() {
  site_map_sheets();
  site_work_sheet();
  site_sheet_forms();
  cabinet_drawing();
}

}  // namespace demosurvey
