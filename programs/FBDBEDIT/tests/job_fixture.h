// A fixture job folder for the field-book tables: the file-and-folder
// service with the sheet data folder "B:\JOB" (the process's current
// folder) and the work folder "B:\JOB\WORK", the point-attribute table of
// the job, and the entity databases of EdbWorld.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "edb_fixture.h"
#include "qortest/point_table.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qortest/dbf_reader.h"
#include "rdbsrv.h"
#include "y4appkit/lookups.h"
#include "y4rdbhea/y4rdbhea.h"

namespace fbdbtest {

namespace fs = std::filesystem;

class JobFolder : public EdbWorld {
 protected:
  void SetUp() override {
    EdbWorld::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\JOB");
    flsvc::set_folder(16, "B:\\JOB\\WORK");
    fs::create_directories(job() / "WORK");
    qor::set_current_drive('B');
    qor::set_current_folder('B', "\\JOB\\");
    qortest::make_point_table();
  }
  void TearDown() override {
    nubex::unregister_server(flsvc::kServerName);
    EdbWorld::TearDown();
  }

  static fs::path job() { return qor::host_path("B:\\JOB").path; }
  static fs::path angle_file() { return qor::host_path("B:\\JOB\\角度ＤＢ.DBF").path; }
  static fs::path distance_file() { return qor::host_path("B:\\JOB\\距離ＤＢ.DBF").path; }

  // Records of a table as the distribution's dBASE reader gives them: one
  // line a record, values by repr() joined by "|" (UTF-8).
  std::string records(const fs::path& table) {
    auto dump = qortest::dbf_dump({table}, ws.root() / "dbf.txt");
    EXPECT_TRUE(dump.has_value()) << "python3-dbfread is needed (scripts/deps.sh)";
    if (!dump) return {};
    // Past the encoding and field lines.
    size_t at = dump->find('\n');
    at = dump->find('\n', at + 1);
    return dump->substr(at + 1);
  }

  static fbdbedit::YACYOU_REC fb_line(int32_t backsight, int32_t instrument, int32_t target,
                                   double horizontal = 0, double vertical = 0, double slope = 0,
                                   const char* site = "    ") {
    fbdbedit::YACYOU_REC r;
    fbdbedit::REC_INT(&r);
    r.backsight = backsight;
    r.instrument = instrument;
    r.target = target;
    r.horizontal = horizontal;
    r.corrected_horizontal = horizontal;
    r.vertical = vertical;
    r.slope = slope;
    qor::pstr_set(r.site, site, 80);
    return r;
  }

  static int32_t site_of(int32_t point) {
    TEN_REC t{};
    int32_t st = -1;
    TEN_GET(point, &t, &st);
    return st == 0 ? t.site : -999;
  }
};

inline std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

}  // namespace fbdbtest
