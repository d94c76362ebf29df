// The link database: loading whole store records only, the tables' own
// numbering, seeks and searches, a changed key, an added record and the
// file written back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lnkdb.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

LNK_STORE store(int16_t table, int16_t kind, int32_t key, std::vector<int32_t> pids) {
  LNK_STORE s{};
  s.table = table;
  s.rec.key_kind = kind;
  s.rec.key_id = key;
  std::memset(s.rec.content, 'c', sizeof s.rec.content);
  for (size_t i = 0; i < 8; ++i) s.rec.pid[i] = i < pids.size() ? pids[i] : -1;
  return s;
}

std::string bytes_of(const std::vector<LNK_STORE>& recs) {
  std::string b(recs.size() * sizeof(LNK_STORE), '\0');
  if (!recs.empty()) std::memcpy(b.data(), recs.data(), b.size());
  return b;
}

class Lnkdb : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(qor::host_path("B:\\").path); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(qor::host_path(name).path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string read(const std::string& name) {
    std::ifstream in(qor::host_path(name).path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void open(const std::string& drawing) { STT_LNKDB_NM(nullptr, qor::PStr(drawing).raw()); }
  qortest::TempWorkspace ws_;
};

TEST(LnkdbName, LastTwoDigitsBecomeLetters) {
  EXPECT_EQ(svtx::lnkdb_file_name("B:\\LOT.D09"), "B:\\LOT.DAJ");
  EXPECT_EQ(svtx::lnkdb_file_name("B:\\LOT.DRW"), "");
  EXPECT_EQ(svtx::lnkdb_file_name("B:\\LOT.D1"), "");
  EXPECT_EQ(svtx::lnkdb_file_name("7"), "");
}

TEST_F(Lnkdb, WholeRecordsTablesAndSeeks) {
  const std::string file = bytes_of({
      store(1, 1, 100, {11, 12}),   // table 1 record 1
      store(-1, 1, 999, {12}),      // no table
      store(0, 1, 999, {12}),       // no table
      store(2, 1, 100, {30, 12}),   // table 2 record 1
      store(1, 1, -100, {12, 13}),  // table 1 record 2: the same key as record 1
  }) + std::string(10, 'x');        // a partial record
  write("B:\\LOT.DAB", file);
  open("B:\\LOT.D01");

  int32_t r = 0;
  SEK_LNKDB(nullptr, 1, 1, 100, &r);
  EXPECT_EQ(r, 1);  // the one loaded first
  SEK_LNKDB(nullptr, 2, 1, -100, &r);
  EXPECT_EQ(r, 1);
  SEK_LNKDB(nullptr, 1, 1, 999, &r);
  EXPECT_EQ(r, -1);
  SEK_LNKDB(nullptr, 1, 2, 100, &r);
  EXPECT_EQ(r, -1);

  LNK_REC rec{};
  GET_LNKDB(nullptr, 1, 2, &rec);
  EXPECT_EQ(RTN_LNKDB(nullptr), 0);
  EXPECT_EQ(rec.pid[1], 13);
  LNK_REC before = rec;
  GET_LNKDB(nullptr, 1, 3, &rec);
  EXPECT_EQ(RTN_LNKDB(nullptr), 1);
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);

  // Element 12, tables from 1: table 1 records 1 and 2, then table 2.
  int32_t t = 0, key = 0;
  int16_t kind = 0;
  PID_SEK_LNKDB(nullptr, 12, &t, &kind, &key, &r);
  EXPECT_EQ(t * 10 + r, 11);
  EXPECT_EQ(key, 100);
  PID_NXT_LNKDB(nullptr, 12, &t, &kind, &key, &r);
  EXPECT_EQ(t * 10 + r, 12);
  EXPECT_EQ(key, -100);
  PID_NXT_LNKDB(nullptr, 12, &t, &kind, &key, &r);
  EXPECT_EQ(t * 10 + r, 21);
  PID_NXT_LNKDB(nullptr, 12, &t, &kind, &key, &r);
  EXPECT_EQ(r, -1);

  // Nothing changed: the file is left as it was.
  EXPECT_EQ(END_LNKDB(nullptr), 0);
  EXPECT_EQ(read("B:\\LOT.DAB"), file);
}

// A changed key is found under its new key at once; the file gets the
// change in place, the records of no table and the tail as they were.
TEST_F(Lnkdb, AChangedKeyAndAnAddedRecordReachTheFile) {
  const std::string file =
      bytes_of({store(1, 1, 100, {11}), store(0, 1, 5, {}), store(1, 1, 200, {21})}) + "tail";
  write("B:\\LOT.DAB", file);
  open("B:\\LOT.D01");
  LNK_REC rec{};
  GET_LNKDB(nullptr, 1, 2, &rec);
  rec.key_id = 300;
  PUT_LNKDB(nullptr, 1, 2, &rec);
  int32_t r = 0;
  SEK_LNKDB(nullptr, 1, 1, 300, &r);
  EXPECT_EQ(r, 2);
  SEK_LNKDB(nullptr, 1, 1, 200, &r);
  EXPECT_EQ(r, -1);
  PUT_LNKDB(nullptr, 1, 9, &rec);
  EXPECT_EQ(RTN_LNKDB(nullptr), 1);

  LNK_REC added = store(1, 1, 400, {41}).rec;
  ADD_LNKDB(nullptr, 1, &added, &r);
  EXPECT_EQ(r, 3);
  SEK_LNKDB(nullptr, 1, 1, 400, &r);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(END_LNKDB(nullptr), 0);

  // Loaded again: the same answers from the file.
  open("B:\\LOT.D01");
  SEK_LNKDB(nullptr, 1, 1, 300, &r);
  EXPECT_EQ(r, 2);
  SEK_LNKDB(nullptr, 1, 1, 400, &r);
  EXPECT_EQ(r, 3);
  GET_LNKDB(nullptr, 1, 3, &rec);
  EXPECT_EQ(rec.pid[0], 41);
  END_LNKDB(nullptr);
  const std::string now = read("B:\\LOT.DAB");
  ASSERT_EQ(now.size(), 4 * sizeof(LNK_STORE));
  EXPECT_EQ(now.substr(sizeof(LNK_STORE), sizeof(LNK_STORE)), file.substr(sizeof(LNK_STORE), sizeof(LNK_STORE)));
}

TEST_F(Lnkdb, ADrawingWithoutALinkNameHasEmptyTables) {
  open("B:\\LOT.DRW");
  LNK_REC rec{};
  GET_LNKDB(nullptr, 1, 1, &rec);
  EXPECT_EQ(RTN_LNKDB(nullptr), 1);
  int32_t r = 0;
  ADD_LNKDB(nullptr, 1, &rec, &r);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(END_LNKDB(nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("B:\\LOT.DRW").path));
}

}  // namespace
