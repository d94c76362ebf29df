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
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace landreg_test {

namespace fs = std::filesystem;

inline RDB_FIELD_DEF def(const char* name, char type, uint8_t width, uint8_t decimals = 0) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

inline void make(const char* name, const std::vector<RDB_FIELD_DEF>& fields) {
  int32_t st = -1;
  RDB_GEN(int32_t(fields.size()), fields.data(), qor::PStr(name).raw(), &st);
  ASSERT_EQ(st, 0) << name;
}

// The tables; 地区, 地目 and 土地種別 with a remark field the services do
// not carry.
inline void make_tables() {
  make("所有者.DBC", {def("所有者CD", 'C', 10), def("氏名", 'C', 20), def("読み方", 'C', 20),
                      def("備考", 'C', 10)});
  make("氏名.DBC", {def("所有者CD", 'C', 10), def("氏名No", 'N', 1), def("氏名", 'C', 20),
                    def("読み方", 'C', 20)});
  make("地区.DBC", {def("地区CD", 'N', 5), def("地区名称", 'C', 20), def("備考", 'C', 10)});
  make("地目.DBC", {def("地目CD", 'N', 2), def("地目名称", 'C', 20), def("丸め", 'N', 1),
                    def("備考", 'C', 10)});
  make("画地情報.DBZ", {def("Ｎｏ", 'N', 5), def("地番", 'C', 16), def("土地種別", 'N', 2),
                        def("地区", 'N', 5), def("現況地目", 'N', 2), def("公簿地目", 'N', 2),
                        def("所有者", 'C', 10), def("住所No", 'N', 2), def("納税者", 'C', 10),
                        def("公簿面積", 'R', 12, 2)});
  make("住所.DBC", {def("所有者CD", 'C', 10), def("住所No", 'N', 2), def("郵便番号", 'C', 8),
                    def("住所１", 'C', 16), def("住所２", 'C', 16), def("住所３", 'C', 16)});
  make("土地種別.DBC", {def("CODE", 'N', 2), def("土地種別", 'C', 20), def("備考", 'C', 10)});
}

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
