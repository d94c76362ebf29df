// The land-register tables made in a temporary workspace, as the register
// maintenance makes them, with the file and folder service in process for
// the work folder of the indexes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "landreg/landreg.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tables.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace landreg_test {

namespace fs = std::filesystem;

inline void make(const char* name, const std::vector<RDB_FIELD_DEF>& fields) {
  ASSERT_TRUE(make_table(name, fields)) << name;
}

inline void make_tables() { ASSERT_TRUE(make_all_tables()); }

class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
    qor::con::reset();
  }
  void TearDown() override {
    MAN_END();
    CKU_END();
    CMK_END();
    FUD_END();
    ADR_END();
    TKD_END();
    qor::con::reset();
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

inline std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }
inline std::string trimmed(const uint8_t* p) { return std::string(qor::trim_right(qor::pstr_view(p))); }

inline CKU_REC cku(int32_t code, const char* name) {
  CKU_REC r{};
  r.code = code;
  qor::pstr_set(r.name, name, 80);
  return r;
}

}  // namespace landreg_test
