// The road field-book tables on the relational-database server in process:
// the start that creates the eight tables and twelve indexes, the row
// packing, the FX and SO cross-section units.
//
// Every case sets the system ids first: a wrong CAD system would end the
// program (and this test) with exit code 0, so an exit before the end of
// the run is turned into a failure here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/exit_guard.h"
#include "qortest/road_fieldbook.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/henkan.h"
#include "roadcmn/rdb_tables.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using road::JOSDRCMN;
namespace fs = std::filesystem;

[[maybe_unused]] ::testing::Environment* const g_guard = qortest::guard_exit("rdb_tables_test");

std::string p80(const std::string& s) { return std::string(1, char(s.size())) + s; }
const uint8_t* u(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

fs::path sys_file(const std::string& name) { return qor::host_path("B:\\ROAD\\SYS\\" + name).path; }

const char* const kTables[] = {"SOJRSN00", "SOJDAT00", "SOODAN00", "SOODAT00",
                               "FXJRSN00", "FXJDAT00", "FXODAN00", "FXODAT00"};
const char* const kIndexes[] = {"SOJRSN00.NDX", "SOJRSN00.ND2", "SOJDAT00.NDX", "SOODAN00.NDX",
                                "SOODAN00.ND2", "SOODAT00.NDX", "FXJRSN00.NDX", "FXJRSN00.ND2",
                                "FXJDAT00.NDX", "FXODAN00.NDX", "FXODAN00.ND2", "FXODAT00.NDX"};

class RdbTables : public ::testing::Test {
 protected:
  void SetUp() override {
    qortest::roadfb::road_system();
    road::rdb_reset();
    nubex::register_server(relstor::kServerName, relstor::make_server());
    road::JOS_LINK();
  }
  void TearDown() override {
    road::JOS_UNLINK();
    road::rdb_reset();
    nubex::unregister_server(relstor::kServerName);
    nubex::reset_process_state();
  }
  void start() {
    int32_t st = -1;
    road::JOS_START(st);
    ASSERT_EQ(st, 0);
  }
  qortest::TempWorkspace ws;
};

TEST_F(RdbTables, StartCreatesTheTablesAndIndexes) {
  start();
  for (const char* t : kTables) EXPECT_TRUE(fs::exists(sys_file(std::string(t) + ".DBF"))) << t;
  for (const char* i : kIndexes) EXPECT_TRUE(fs::exists(sys_file(i))) << i;
  EXPECT_EQ(JOSDRCMN.work_no, 0);
  int32_t st = 0;
  road::JOS_START(st);
  EXPECT_EQ(st, 1);  // already started

  // A standard dBASE reader sees the declared fields.
  const auto dump = qortest::dbf_dump({sys_file("SOJDAT00.DBF"), sys_file("FXODAT00.DBF")},
                                      ws.root() / "dbf.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  const std::string text = *dump;
  for (const char8_t* want : {u8"路線ＮＯ:N:3:0;入力ＮＯ:N:3:0;追加距離:N:10:3;測点名称:C:16:0;杭高:N:6:3;"
                              u8"往復種別:N:1:0;成果フラグ:L:1:0;",
                              u8"復路後視:N:7:3", u8"\nＮＯ:N:4:0;入力ＮＯ:N:4:0;データ:C:62:0\n"})
    EXPECT_NE(text.find(reinterpret_cast<const char*>(want)), std::string::npos) << text;
}

TEST_F(RdbTables, ALoneMissingIndexIsRebuilt) {
  start();
  int32_t st = 0;
  road::JOS_END(st);
  EXPECT_EQ(st, 0);
  const auto dbf_time = fs::last_write_time(sys_file("SOODAN00.DBF"));
  const auto other_index = fs::last_write_time(sys_file("FXODAN00.ND2"));
  fs::remove(sys_file("SOODAN00.ND2"));
  start();
  EXPECT_TRUE(fs::exists(sys_file("SOODAN00.ND2")));
  EXPECT_EQ(fs::last_write_time(sys_file("SOODAN00.DBF")), dbf_time);  // not created again
  EXPECT_EQ(fs::last_write_time(sys_file("FXODAN00.ND2")), other_index);
}

TEST_F(RdbTables, StructureReadBackReplacesTheDeclaredOne) {
  // A table made with a narrower route name than the declaration: its own
  // structure is what the units pack by from then on.
  road::RDB_FIELD fields[32] = {};
  std::memcpy(static_cast<void*>(fields), JOSDRCMN.structures.fields[0], sizeof fields);
  fields[2].width = 12;
  int32_t st = -1;
  uint8_t name[81];
  road::GET_RDB_FNAME(name, u(p80("SOJRSN00.DBF")), 0);
  EXPECT_EQ(std::string(qor::pstr_view(name)), "B:\\ROAD\\SYS\\SOJRSN00.DBF");
  road::RDBC_CREATE(JOSDRCMN.link, 10, fields, name, st);
  ASSERT_EQ(st, 0);
  road::GET_RDB_FNAME(name, u(p80("SOJRSN00.DBF")), 7);
  EXPECT_EQ(std::string(qor::pstr_view(name)), "B:\\ROAD\\SYS\\SOJRSN07.DBF");
  start();
  EXPECT_EQ(JOSDRCMN.structures.fields[0][2].width, 12);
  EXPECT_EQ(JOSDRCMN.structures.counts[0], 10);

  // Without a server the read-back fails: the declared structures stay.
  road::JOS_END(st);
  road::JOS_UNLINK();
  road::SET_RDB_STRUTURE();
  road::JOS_START(st);
  EXPECT_EQ(JOSDRCMN.structures.counts[1], 24);
  EXPECT_EQ(JOSDRCMN.structures.fields[1][6].type, 'L');
  EXPECT_EQ(JOSDRCMN.structures.fields[0][2].width, 16);
}

// ------------------------------------------------------------ packing

road::RDB_FIELD field(const char* name, char type, uint8_t width, uint8_t dec) {
  road::RDB_FIELD f{};
  f.name[0] = 10;
  std::memset(f.name + 1, ' ', 10);
  std::memcpy(f.name + 1, name, std::strlen(name));
  f.type = type;
  f.width = width;
  f.decimals = dec;
  return f;
}

TEST(RowPacking, TextToNumber) {
  EXPECT_EQ(road::ATOINT(u(p80("  -12  "))), -12);
  EXPECT_EQ(road::ATOINT(u(p80(""))), 0);
  EXPECT_DOUBLE_EQ(road::ATOREA(u(p80("12.345")), 3), 12.345);
  EXPECT_DOUBLE_EQ(road::ATOREA(u(p80("  -0.050")), 3), -0.05);
  EXPECT_DOUBLE_EQ(road::ATOREA(u(p80("1.5")), 3), 1.5);
  EXPECT_DOUBLE_EQ(road::ATOREA(u(p80("-1.25")), 4), -1.25);
  EXPECT_DOUBLE_EQ(road::ATOREA(u(p80("15")), 3), 15.0);
  EXPECT_NEAR(road::ATOREA(u(p80("2.123456789012")), 6), 2.123456789012, 1e-12);
  std::string s = p80("  ab  ");
  road::ltrim(reinterpret_cast<uint8_t*>(s.data()));
  EXPECT_EQ(s.substr(0, size_t(s[0]) + 1), p80("ab  "));
  road::RTRIM(reinterpret_cast<uint8_t*>(s.data()));
  EXPECT_EQ(s.substr(0, size_t(s[0]) + 1), p80("ab"));
}

TEST(RowPacking, FieldsBothWays) {
  road::RDB_FIELD f[32] = {};
  f[0] = field("種別", 'N', 1, 0);
  f[1] = field("番号", 'N', 3, 0);
  f[2] = field("高さ", 'N', 8, 3);
  f[3] = field("フラグ", 'L', 1, 0);
  f[4] = field("名称", 'C', 6, 0);
  f[5] = field("備考", 'N', 2, 0);
  f[6] = field("日付", 'D', 8, 0);
  f[7] = field("次", 'C', 2, 0);
  // Unpacked: kind 12 from "c", 5, -0.05, true, the name, remark "C3" is
  // 123, the date, the next field.
  const std::string text = std::string("c") + "  5" + "  -0.050" + "T" + "測点AB" + "C3" + "20240111" + "ZZ";
  uint8_t row[512];
  std::memset(row, ' ', sizeof row);
  std::memcpy(row, text.data(), text.size());
  uint8_t rec[512] = {};
  road::PACK_OR_RECORD(true, 8, f, rec, row);
  EXPECT_EQ(qor::ld_i32(rec), 12);
  EXPECT_EQ(qor::ld_i32(rec + 4), 5);
  EXPECT_DOUBLE_EQ(qor::ld_f64(rec + 8), -0.05);
  EXPECT_EQ(rec[16], 1);
  EXPECT_EQ(rec[17], 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 18), 6), "測点AB");
  EXPECT_EQ(qor::ld_i32(rec + 24), 123);
  EXPECT_EQ(qor::ld_i32(rec + 28), 20240111);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 33), 2), "ZZ");

  // Packed back: the same text.
  uint8_t out[512];
  std::memset(out, ' ', sizeof out);
  road::PACK_OR_RECORD(false, 8, f, rec, out);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), text.size()), "C  5  -0.050T測点ABC320240111ZZ");

  // 1234 in width 3 keeps "123"; false packs as "F"; a date not of 8
  // digits as blanks; a text longer than its field is cut before the
  // double-byte character that would cross it and leaves the next field.
  qor::st_i32(rec + 4, 1234);
  rec[16] = 0;
  rec[17] = 7;                           // "ABC測点" in a field of six
  std::memcpy(rec + 18, "ABC測点", 6);  // the seventh byte would be the next field's
  qor::st_i32(rec + 28, 123);
  std::memset(out, ' ', sizeof out);
  road::PACK_OR_RECORD(false, 8, f, rec, out);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), text.size()),
            std::string("C123  -0.050F") + "ABC測 " + "C3" + "        " + "ZZ");
  // "L": any character other than "T" is false.
  out[12] = 't';
  road::PACK_OR_RECORD(true, 8, f, rec, out);
  EXPECT_EQ(rec[16], 0);
}

}  // namespace
