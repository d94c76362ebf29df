// The sheet-database client against the sheet-database manager in process:
// sheets by form, items and pages, buffered writes, sheet-data records and
// sheets kept in the workspace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

class SheetServer : public ::testing::Test {
 protected:
  void SetUp() override {
    shtdbmgr::Form form;
    form.name = "LIST";
    form.items = 3;
    form.per_page = {50, 20, 50};
    form.dbs.push_back({1, 12, {"NAME 1 8", "X 9 4"}});
    ASSERT_TRUE(shtdbmgr::put_form(form));
    start();
  }
  void TearDown() override {
    SDBM_UNLNK(&sdbm);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  // A fresh server (its open sheets forgotten) and a fresh link.
  void start() {
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    SDBM_LNK(&sdbm);
    SET_SDBM(&sdbm);
  }
  SHEET_REC open(const char* name, int32_t number) {
    SHEET_REC s{};
    int32_t result = -1;
    AUTO_READ_SHEET(qor::PStr(name).raw(), number, &s, &result);
    EXPECT_EQ(result, 0);
    return s;
  }
  std::string item(const SHEET_REC& s, int16_t it, int16_t recno, bool* found = nullptr) {
    char buf[201] = {};
    bool f = false;
    int32_t result = -1;
    GET_SDBM_DATA(&s, it, recno, buf, 201, &f, &result);
    if (found) *found = f;
    return result == 0 ? std::string(buf) : "<" + std::to_string(result) + ">";
  }
  qortest::TempWorkspace ws;
  TCB sdbm{};
};

TEST_F(SheetServer, ItemsPagesAndCounts) {
  SHEET_REC s = open("LIST", -1);
  int32_t result = -1;
  for (int16_t r = 1; r <= 45; ++r) {
    std::string line = "line " + std::to_string(r);
    PUT_SDBM_DATA(&s, 2, r, line.c_str(), int16_t(line.size()), false, &result);
    ASSERT_EQ(result, 0);
  }
  bool found = false;
  EXPECT_EQ(item(s, 2, 45, &found), "line 45");
  EXPECT_TRUE(found);
  EXPECT_EQ(item(s, 1, 1, &found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(GET_SDBM_MAXRNO(&s, 2), 45);
  EXPECT_EQ(GET_SDBM_PGRNO(&s, 2), 20);
  EXPECT_EQ(GET_SDBM_PGRNO(&s, 1), 50);
  int32_t first = 0, second = 0;
  GET_SDBM_MAXPNO(&s, 2, &first, &second);
  EXPECT_EQ(first, 3);   // 45 records of 20 a page: page 3, line 5
  EXPECT_EQ(second, 5);
  EXPECT_EQ(GET_SDBM_MAXRNO(&s, 4), 0);  // no item 4 in this form
  PUT_SDBM_DATA(&s, 4, 1, "x", 1, false, &result);
  EXPECT_NE(result, 0);
  CLE_SDBM_DATA(&s, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(GET_SDBM_MAXRNO(&s, 2), 0);

  // A form the file does not know gets the default layout.
  SHEET_REC d = open("NOFORM", -1);
  EXPECT_EQ(GET_SDBM_PGRNO(&d, shtdbmgr::kDefaultItems), shtdbmgr::kDefaultPerPage);
  EXPECT_EQ(GET_SDBM_MAXRNO(&d, shtdbmgr::kDefaultItems + 1), 0);
}

TEST_F(SheetServer, BufferedWritesAreSeenByTheNextRead) {
  SHEET_REC s = open("LIST", -1);
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  int32_t result = -1;
  for (int16_t r = 1; r <= 60; ++r) {  // more than one block
    std::string line(180, char('A' + r % 26));
    PUT_SDBM_DATA(&s, 1, r, line.data(), int16_t(line.size()), false, &result);
    ASSERT_EQ(result, 0);
  }
  EXPECT_EQ(item(s, 1, 60), std::string(180, char('A' + 60 % 26)));
  EXPECT_EQ(GET_SDBM_MAXRNO(&s, 1), 60);

  // An entry the server refuses (item 9 of a 3-item form) costs the whole
  // block, and the sheet's next request says so.
  PUT_SDBM_DATA(&s, 1, 61, "ok", 2, false, &result);
  PUT_SDBM_DATA(&s, 9, 1, "bad", 3, false, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(item(s, 1, 61), "<2>");
  EXPECT_EQ(GET_SDBM_MAXRNO(&s, 1), 60);
}

TEST_F(SheetServer, SheetsAreKeptInTheWorkspace) {
  SHEET_REC s = open("LIST", -1);
  int32_t result = -1;
  PUT_SDBM_DATA(&s, 3, 2, "kept", 4, true, &result);
  s.sheet = 41;  // as registered on the form server
  WRITE_SHEET(&s, &result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(std::filesystem::exists(shtdbmgr::sheet_file(41)));

  SDBM_UNLNK(&sdbm);
  nubex::unregister_server(shtdbmgr::kServerName);
  start();
  SHEET_REC again = open("LIST", 41);
  bool found = false;
  EXPECT_EQ(item(again, 3, 2, &found), "kept");
  EXPECT_TRUE(found);
  EXPECT_EQ(GET_SDBM_PGRNO(&again, 2), 20);
  // A damaged file reads as no sheet: a fresh one of the form.
  const char bad[] = "QSHTDB01\x04LIST\x2a\0\0\0\xff\x7f";
  qortest::write_file(shtdbmgr::sheet_file(42), std::string(bad, sizeof bad - 1));
  SHEET_REC damaged = open("LIST", 42);
  EXPECT_EQ(GET_SDBM_MAXRNO(&damaged, 3), 0);
}

TEST_F(SheetServer, SheetDataRecords) {
  SHEET_REC s = open("LIST", -1);
  int32_t dbno = 0, count = -1, result = -1;
  CSD_LABEL_DBNO(&s, 1, &dbno, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dbno, 1);
  CSD_DB_CNT(&s, &count, &result);
  EXPECT_EQ(count, 1);
  uint8_t h[6] = {};
  CSD_DBH_GET(&s, 7, h, &result);
  EXPECT_NE(result, 0);  // no label 7
  CSD_DBH_GET(&s, 1, h, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(0, std::memcmp(h, s.part, 2));  // the sheet's slot

  int32_t length = 0;
  CSD_DBREC_LEN(h, &length, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(length, 12);
  CSD_FIELD_CNT(h, &count, &result);
  EXPECT_EQ(count, 2);
  uint8_t map[81] = {};
  CSD_FIELD_MAP(h, 2, map, 81, &result);
  EXPECT_EQ(qor::pstr_view(map), "X 9 4");

  int32_t spare = 0;
  CSD_WRITE_RECORD(h, 2, "ABCDEFGHIJKL", 12, &spare, &result);
  EXPECT_EQ(result, 0);
  CSD_RECORD_CNT(h, &count, &result);
  EXPECT_EQ(count, 2);
  char rec[13] = {};
  CSD_READ_RECORD(h, 2, rec, 12, &spare, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(rec), "ABCDEFGHIJKL");
  // A record longer than the database's is refused whole.
  CSD_WRITE_RECORD(h, 3, "ABCDEFGHIJKLM", 13, &spare, &result);
  EXPECT_NE(result, 0);
  CSD_RECORD_CNT(h, &count, &result);
  EXPECT_EQ(count, 2);

  // Buffered record writes are sent before the next read.
  SHTDBMGR_BUFF_MDSET(&sdbm, true);
  CSD_WRITE_RECORD(h, 1, "buffered....", 12, &spare, &result);
  EXPECT_EQ(result, 0);
  CSD_READ_RECORD(h, 1, rec, 12, &spare, &result);
  EXPECT_EQ(std::string(rec), "buffered....");

  std::memset(rec, 'x', 12);
  CSD_INIT_RECORD(h, rec, 12, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rec[0], 0);
  CSD_INIT_DB(h, &result);
  CSD_RECORD_CNT(h, &count, &result);
  EXPECT_EQ(count, 0);
}

}  // namespace
