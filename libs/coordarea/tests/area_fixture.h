// The fixture of a parcel's computation over faces in a temporary entity
// and figure database: the file service with the work folder B:\WORK
// (folder 16), the console on an empty script, the map sheets of the case
// in the Y4RDBSRV stand-in, faces over numbered points, and the area
// records, coordinate rows and console calls read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "coordarea/tis_xy.h"
#include "entity_fixture.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/area_records.h"
#include "qortest/cadastral.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace areatest {

struct Pt {
  double x, y;
};

class AreaStoreTest : public enttest::EntityStoreTest {
 protected:
  // The map sheets of the case, as y4rdbsrv::load_map_sheets reads them.
  virtual std::string sheets() const = 0;

  void SetUp() override {
    enttest::EntityStoreTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    std::filesystem::create_directories(qor::host_path("B:\\WORK").path);
    qor::con::reset();
    qor::con::use_script("");
    const std::filesystem::path f = ws.root() / "sheets.csv";
    qortest::write_file(f, sheets());
    std::string error;
    ASSERT_GT(y4rdbsrv::load_map_sheets(f.string(), &error), 0) << error;
  }
  void TearDown() override {
    qor::con::reset();
    nubex::unregister_server(flsvc::kServerName);
    enttest::EntityStoreTest::TearDown();
  }

  // Points " <number>#P<number>" and the face over them; the point of
  // index `broken` is a point number without coordinates.
  void face(const std::string& name, const std::vector<Pt>& pts, int32_t first = 1, int32_t broken = -1) {
    qortest::cadastral::file_numbered_face(edb, name, pts, first, broken);
  }
  // The area records of a parcel.
  std::string records(int32_t parcel) { return qortest::area_records(parcel, 120); }
  // The coordinate rows of a parcel's name on a sheet.
  std::string rows(const std::string& name, int32_t sheet) {
    int32_t count = -1, st = 0;
    std::string out;
    coordarea::TISXY_GETSTR(enttest::Name(name).p(), sheet, &count);
    for (double x = 0, y = 0; coordarea::TISXY_GET(enttest::Name(name).p(), sheet, &x, &y, &st), st == 0;) {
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

}  // namespace areatest
