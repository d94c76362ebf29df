// The relational table of an entity kind, found through the entity-database
// server's kind records and the kind's definition file, opened with its
// index; the kind requests of the library against the server.
#include <gtest/gtest.h>

#include <cstring>

#include "clients/appkit_clients.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/ekind.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;

RDB_FIELD_DEF field(const std::string& name, char type, uint8_t width) {
  RDB_FIELD_DEF f{};
  f.name[0] = uint8_t(name.size());
  std::memcpy(f.name + 1, name.data(), name.size());
  f.type = type;
  f.width = width;
  return f;
}

const char* kDefinition = "画地の属性\r\nSELECT->1\r\n画地情報.DBZ,\"Ｎｏ\"\r\n";

class EkindTable : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "d.qdb"));
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    for (auto [kind, path] : {std::pair{12, "B:\\ENV"}, {10, "B:\\DATA\\SHEET"}, {16, "B:\\WORK"}}) {
      flsvc::set_folder(int16_t(kind), path);
      fs::create_directories(qor::host_path(path).path);
    }
    qortest::write_file(qor::host_path("B:\\ENV\\KINDNAME.INF").path,
                        "E_KND,204,画地,3\r\nE_KND,101,測点,0\r\nE_KND,103,路線,5\r\n"
                        "E_TBL,3,画地情報,KAKUCHI.DEF\r\nE_TBL,5,路線,ROSEN.DEF\r\n");
    define(kDefinition);
    // The kind's table, made where the programs open it: the current folder.
    RDB_FIELD_DEF f[2] = {field("Ｎｏ", 'N', 5), field("地番", 'C', 20)};
    int32_t st = -1;
    RDB_GEN(2, f, qor::PStr("画地情報.DBZ").raw(), &st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  static void define(const std::string& text, const char* path = "B:\\DATA\\SHEET\\KAKUCHI.DEF") {
    fs::path p = qor::host_path(path).path;
    fs::create_directories(p.parent_path());
    qortest::write_file(p, text);
  }

  qortest::TempWorkspace ws;
};

}  // namespace

TEST_F(EkindTable, OpensTheKindsTableWithItsIndexInTheWorkFolder) {
  RDB_TABLE_BLOCK t{};
  int32_t result = -1;
  RDB_EKIND_OPN(&t, 204, &result);
  ASSERT_EQ(result, 0);
  // The table is open in the order of its key field.
  uint8_t rec[512];
  std::memset(rec, ' ', sizeof rec);
  int32_t no = 7, st = -1;
  RDB_FIELD_PT2(&t, rec, qor::PStr("Ｎｏ").raw(), &no, &st);
  RDB_ADD(&t, rec, &st);
  ASSERT_EQ(st, 0);
  RDB_SEK(&t, qor::PStr("    7").raw(), &st);
  EXPECT_EQ(st, 0);
  RDB_EKIND_CLS(&t, &result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\WORK\\画地情報.IDX").path));
  // A second open finds the record through the saved index.
  RDB_EKIND_OPN(&t, 204, &result);
  ASSERT_EQ(result, 0);
  RDB_SEK(&t, qor::PStr("    7").raw(), &st);
  EXPECT_EQ(st, 0);
  RDB_EKIND_CLS(&t, &result);
}

TEST_F(EkindTable, KindsWithoutAUsableDefinitionOpenNothing) {
  struct Case {
    int16_t kind;
    const char* definition;
  } cases[] = {
      {101, kDefinition},  // the kind has no table
      {999, kDefinition},  // no such kind
      {103, kDefinition},  // its definition file is missing
      {204, "画地情報.DBZ,\"Ｎｏ\"\r\n"},                     // no "SELECT->1" line
      {204, "SELECT->1\r\n画地情報.DBF,\"Ｎｏ\"\r\n"},        // the line names no ".DBZ"
      {204, "SELECT->1\r\n\r\n画地情報.DBZ,\"Ｎｏ\"\r\n"},    // the line after it is empty
      {204, "SELECT->1 \r\n画地情報.DBZ,\"Ｎｏ\"\r\n"},       // not exactly the line
      {204, "SELECT->1\r\n..\\画地情報.DBZ,\"Ｎｏ\"\r\n"},    // a name that leaves its folder
  };
  for (const auto& c : cases) {
    define(c.definition);
    RDB_TABLE_BLOCK t{};
    int32_t result = -1;
    RDB_EKIND_OPN(&t, c.kind, &result);
    EXPECT_EQ(result, 1) << c.kind << " " << c.definition;
    // Table access was not started on the block.
    EXPECT_EQ(std::memcmp(&t, "\0\0\0\0", 4), 0) << c.definition;
  }
  // A definition whose table file does not exist answers the library's result.
  define("SELECT->1\r\n無い表.DBZ,\"Ｎｏ\"\r\n");
  RDB_TABLE_BLOCK t{};
  int32_t result = -1;
  RDB_EKIND_OPN(&t, 204, &result);
  EXPECT_EQ(result, RDB_MISSING);
  RDB_EKIND_CLS(&t, &result);
}

TEST_F(EkindTable, DefinitionFoundUnderTheAlternativeRoot) {
  fs::remove(qor::host_path("B:\\DATA\\SHEET\\KAKUCHI.DEF").path);
  uint8_t b[1026] = {};
  qor::st_i16(b, -6);
  std::string root = "D:\\ALT\\";
  b[2] = uint8_t(root.size());
  std::memcpy(b + 3, root.data(), root.size());
  flsvc::serve(b);
  // "B:\DATA\SHEET\KAKUCHI.DEF" without its drive and first folder.
  define(kDefinition, "D:\\ALT\\SHEET\\KAKUCHI.DEF");
  RDB_TABLE_BLOCK t{};
  int32_t result = -1;
  RDB_EKIND_OPN(&t, 204, &result);
  EXPECT_EQ(result, 0);
  RDB_EKIND_CLS(&t, &result);
  EXPECT_EQ(result, 0);
}

TEST_F(EkindTable, DefinitionLineGivesTableAndKey) {
  struct Case {
    const char* line;
    const char* table;
    const char* key;
  } cases[] = {
      {"画地情報.DBZ,\"Ｎｏ\"", "画地情報.DBZ", "Ｎｏ"},
      {"ABCDEFGHIJKLMNOPQR.DBZ,KEY", "ABCDEFGHIJKLMNOP", "KEY"},  // cut to 16
      {"あいうえおかきX測.DBZ,K", "あいうえおかきX", "K"},     // never half a character
      {"T.DBZ,\"A\",\"B\"", "T.DBZ", "A,B"},
  };
  for (const auto& c : cases) {
    define(std::string("SELECT->1\r\n") + c.line + "\r\n");
    std::string table, key;
    ASSERT_TRUE(appkit::RDB_FNMKEY_GET("C:\\ANY\\KAKUCHI.DEF", table, key)) << c.line;
    EXPECT_EQ(table, c.table);
    EXPECT_EQ(key, c.key);
  }
  EXPECT_EQ(appkit::DEL_DRIVE("C:\\A\\B\\X.DBZ"), "X.DBZ");
  EXPECT_EQ(appkit::DEL_DRIVE("X.DBZ"), "X.DBZ");
  EXPECT_EQ(appkit::DEL_DRIVE("C:X.DBZ"), "X.DBZ");
  EXPECT_EQ(appkit::DEL_DRIVE("C:\\表\\Y"), "Y");  // 表 ends in the byte 0x5C
  EXPECT_EQ(appkit::DEL_DRIVE("C:\\表"), "表");
}

TEST_F(EkindTable, KindRequestsOfTheLibrary) {
  uint8_t edb[appkit::kEdbSize] = {};
  appkit::E_STT(edb);
  uint8_t rec[appkit::kEkindRecSize] = {};
  appkit::E_EKIND(edb, 204, rec);
  EXPECT_EQ(qor::ld_i16(rec), 204);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec + 3), rec[2]), "画地");
  EXPECT_EQ(qor::ld_i16(rec + 23), 3);
  uint8_t first[17], second[17];
  appkit::E_EKNAM(edb, 3, first, second);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first + 1), first[0]), "画地情報");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(second + 1), second[0]), "KAKUCHI.DEF");
  int32_t n = 0, result = -1;
  appkit::E_EKIND_COUNT(edb, &n);
  EXPECT_EQ(n, 3);
  appkit::E_EKIND_CODE(edb, 2, &n);
  EXPECT_EQ(n, 103);
  uint8_t name[17];
  appkit::E_EKIND_NAME(edb, 101, name, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "測点");
  appkit::E_EKIND_AT(edb, 3, &result, rec);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(qor::ld_i16(rec), 204);
  appkit::E_EKIND_AT(edb, 4, &result, rec);
  EXPECT_EQ(result, 1);
  appkit::E_END(edb);
}
