// The table calls as the survey, cadastral and list programs use them.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "qcore/process.h"
#include "qortest/dbf_reader.h"
#include "rdb_fixture.h"

using namespace rdbtest;
using qor::PStr;
using qor::pstr_view;

namespace {

constexpr const char* kAngle = "角度ＤＢ.DBF";
constexpr const char* kAngleIdx = "B:\\WORK\\角度ＤＢ.IDX";
constexpr const char* kAngleKey = "器械点名,後視点名,視準点名";

struct AngleTable : Rdb {
  RDB_TABLE_BLOCK b{};
  void SetUp() override {
    Rdb::SetUp();
    // The programs' open: a missing table is made and opened again.
    ASSERT_EQ(opn(b, kAngle), RDB_MISSING);
    ASSERT_EQ(gen(angle_fields(), kAngle), 0);
    ASSERT_EQ(opn(b, kAngle), 0);
    ASSERT_EQ(index(b, kAngleIdx, kAngleKey), 0);
  }
  void TearDown() override { close(b); }
  void fill() {
    // Stored out of key order on purpose; point numbers of 1 to 5 digits.
    ASSERT_EQ(add_angle(b, 12, 5, 100, 10.0), 0);    // record 1
    ASSERT_EQ(add_angle(b, 5, 0, 7, 20.0), 0);       // record 2
    ASSERT_EQ(add_angle(b, 12, 5, 9, 30.0), 0);      // record 3
    ASSERT_EQ(add_angle(b, 0, 0, 9, 40.0), 0);       // record 4: sighted only
    ASSERT_EQ(add_angle(b, 12, 9, 100, 50.0), 0);    // record 5
    ASSERT_EQ(add_angle(b, 99999, 1, 2, 60.0), 0);   // record 6
  }
};

TEST_F(AngleTable, SeekAndSkipFollowTheKeyOfRightAlignedNumbers) {
  fill();
  EXPECT_EQ(key_width(b), 15);
  ASSERT_EQ(top(b), 0);
  EXPECT_EQ(walk(b), (std::vector<std::string>{
                         n5(0) + n5(0) + n5(9), n5(5) + n5(0) + n5(7), n5(12) + n5(5) + n5(9),
                         n5(12) + n5(5) + n5(100), n5(12) + n5(9) + n5(100),
                         n5(99999) + n5(1) + n5(2)}));
  EXPECT_EQ(skip(b), RDB_END);  // stays past the end
  EXPECT_EQ(sk2(b, 0), RDB_END);

  // An exact seek makes the record current; its record number is at 421.
  EXPECT_EQ(seek(b, n5(12) + n5(5) + n5(9)), 0);
  EXPECT_EQ(recno(b), 3);
  // A miss stands on the next key: what the scans of the programs rely on.
  EXPECT_EQ(seek(b, n5(12) + "          "), RDB_NOT_FOUND);
  EXPECT_EQ(sk2(b, 0), 0);
  EXPECT_EQ(current_key(b), n5(12) + n5(5) + n5(9));
  EXPECT_EQ(seek(b, n5(12) + n5(5) + n5(10)), RDB_NOT_FOUND);
  EXPECT_EQ(recno(b), 1);
  // A short key is padded with blanks, not taken as a prefix.
  EXPECT_EQ(seek(b, n5(5) + n5(0)), RDB_NOT_FOUND);
  EXPECT_EQ(current_key(b), n5(5) + n5(0) + n5(7));
  // Past the last key: no record at the position.
  EXPECT_EQ(seek(b, n5(99999) + n5(9)), RDB_NOT_FOUND);
  EXPECT_EQ(sk2(b, 0), RDB_END);
  uint8_t rec[512];
  int32_t st;
  RDB_GET(&b, rec, &st);
  EXPECT_EQ(st, RDB_END);
  EXPECT_EQ(recno(b), 0);
}

TEST_F(AngleTable, Sk2MovesOnAndBackAndAnswersForThePosition) {
  fill();
  EXPECT_EQ(seek(b, n5(5) + n5(0) + n5(7)), 0);
  EXPECT_EQ(sk2(b, 0), 0);
  EXPECT_EQ(current_key(b), n5(5) + n5(0) + n5(7));
  EXPECT_EQ(sk2(b, 2), 0);
  EXPECT_EQ(current_key(b), n5(12) + n5(5) + n5(100));
  EXPECT_EQ(sk2(b, -3), 0);
  EXPECT_EQ(current_key(b), n5(0) + n5(0) + n5(9));
  EXPECT_EQ(sk2(b, -1), RDB_END);
  EXPECT_EQ(sk2(b, 1), 0);  // from before the start onto the first
  EXPECT_EQ(current_key(b), n5(0) + n5(0) + n5(9));
  EXPECT_EQ(sk2(b, 5), 0);
  EXPECT_EQ(sk2(b, 1), RDB_END);
  // The list screens: top, then n - 1 on.
  ASSERT_EQ(top(b), 0);
  EXPECT_EQ(sk2(b, 3), 0);
  EXPECT_EQ(current_key(b), n5(12) + n5(5) + n5(100));
  EXPECT_EQ(count(b), 6);
}

TEST_F(AngleTable, OrdersByFieldNamesAndNumbersAndBack) {
  fill();
  // Order by the sighted point, by name; equal keys keep record order.
  ASSERT_EQ(order_by_names(b, "視準点名"), 0);
  EXPECT_EQ(key_width(b), 5);
  const int16_t by_sight = order(b);
  EXPECT_GT(by_sight, 0);
  ASSERT_EQ(top(b), 0);
  EXPECT_EQ(walk(b, "視準点名"),
            (std::vector<std::string>{n5(2), n5(7), n5(9), n5(9), n5(100), n5(100)}));
  EXPECT_EQ(seek(b, n5(9)), 0);
  EXPECT_EQ(recno(b), 3);
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(recno(b), 4);

  // The same order by field number; a second field in the key.
  ASSERT_EQ(order_by_numbers(b, "03,"), 0);
  EXPECT_EQ(order(b), by_sight);
  ASSERT_EQ(order_by_numbers(b, "03,01"), 0);
  EXPECT_EQ(key_width(b), 10);
  EXPECT_EQ(seek(b, n5(100) + n5(12)), 0);
  EXPECT_EQ(recno(b), 1);
  ASSERT_EQ(order_by_names(b, "視準点名,器械点名"), 0);
  EXPECT_EQ(seek(b, n5(100) + n5(12)), 0);

  // Order off: back to the index, keeping the current record.
  int32_t st;
  RDB_SOF(&b, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(key_width(b), 15);
  EXPECT_EQ(recno(b), 1);
  EXPECT_EQ(current_key(b), n5(12) + n5(5) + n5(100));
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(current_key(b), n5(12) + n5(9) + n5(100));

  // Unknown fields are refused and leave the order alone.
  const int16_t before = order(b);
  EXPECT_EQ(order_by_names(b, "ない"), RDB_BAD_ARG);
  EXPECT_EQ(order_by_numbers(b, "07"), RDB_BAD_ARG);
  EXPECT_EQ(order(b), before);
}

TEST_F(AngleTable, ACopyWithOrderZeroWalksInStoredOrder) {
  fill();
  RDB_TABLE_BLOCK walk_copy = b;  // the programs copy the block byte for byte
  qor::st_i16(walk_copy.bytes + kRdbOrderAt, 0);
  ASSERT_EQ(top(walk_copy), 0);
  std::vector<int32_t> recs;
  for (int32_t st = 0; st == 0; st = skip(walk_copy)) recs.push_back(recno(walk_copy));
  EXPECT_EQ(recs, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(count(walk_copy), 6);
  // Seeking needs an order.
  EXPECT_EQ(seek(walk_copy, n5(5)), RDB_NO_ORDER);

  // A copy ordered on its own does not move the original.
  ASSERT_EQ(seek(b, n5(12) + n5(5) + n5(9)), 0);
  RDB_TABLE_BLOCK by_target = b;
  ASSERT_EQ(order_by_numbers(by_target, "03,"), 0);
  ASSERT_EQ(seek(by_target, n5(100)), 0);
  EXPECT_EQ(recno(b), 3);
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(recno(b), 1);
  // The copy needs no close of its own: the original closes the table.
}

TEST_F(AngleTable, DeleteAndAddAgain) {
  fill();
  ASSERT_EQ(seek(b, n5(12) + n5(5) + n5(9)), 0);
  int32_t st;
  RDB_DEL(&b, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(count(b), 5);
  uint8_t rec[512];
  RDB_GET(&b, rec, &st);
  EXPECT_EQ(st, RDB_DELETED);
  RDB_DEL(&b, &st);
  EXPECT_EQ(st, RDB_DELETED);
  // A skip goes on from where the record stood.
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(current_key(b), n5(12) + n5(5) + n5(100));
  EXPECT_EQ(seek(b, n5(12) + n5(5) + n5(9)), RDB_NOT_FOUND);
  EXPECT_EQ(current_key(b), n5(12) + n5(5) + n5(100));

  // Added again: a new record at the end, found under its key.
  ASSERT_EQ(add_angle(b, 12, 5, 9, 31.0), 0);
  EXPECT_EQ(recno(b), 7);
  EXPECT_EQ(count(b), 6);
  EXPECT_EQ(seek(b, n5(12) + n5(5) + n5(9)), 0);
  EXPECT_EQ(recno(b), 7);
  RDB_GET(&b, rec, &st);
  double angle = 0;
  RDB_FIELD_GET(&b, rec, 4, &angle, &st);
  EXPECT_EQ(angle, 31.0);
  // The stored-order walk passes over the deleted record.
  RDB_TABLE_BLOCK raw = b;
  qor::st_i16(raw.bytes + kRdbOrderAt, 0);
  ASSERT_EQ(top(raw), 0);
  std::vector<int32_t> recs;
  for (int32_t s = 0; s == 0; s = skip(raw)) recs.push_back(recno(raw));
  EXPECT_EQ(recs, (std::vector<int32_t>{1, 2, 4, 5, 6, 7}));

  // Deleting every record of an instrument by seek and delete, as the
  // parcel rows are removed.
  for (;;) {
    if (seek(b, n5(12) + n5(0)) > RDB_NOT_FOUND) break;
    RDB_GET(&b, rec, &st);
    int32_t inst = -1;
    RDB_FIELD_GET(&b, rec, 1, &inst, &st);
    if (st != 0 || inst != 12) break;
    RDB_DEL(&b, &st);
    ASSERT_EQ(st, 0);
  }
  EXPECT_EQ(count(b), 3);
}

TEST_F(AngleTable, TheRecordNumberFieldMakesARecordCurrent) {
  fill();
  qor::st_i32(b.bytes + kRdbRecnoAt, 5);
  EXPECT_EQ(current_key(b), n5(12) + n5(9) + n5(100));
  // Changing it moves it in the order; the walk goes on from its new key.
  uint8_t rec[512];
  int32_t st;
  RDB_GET(&b, rec, &st);
  int32_t inst = 1;
  RDB_FIELD_PUT(&b, rec, 1, &inst, &st);
  RDB_CHG(&b, rec, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(recno(b), 5);
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(current_key(b), n5(5) + n5(0) + n5(7));
  EXPECT_EQ(seek(b, n5(12) + n5(9) + n5(100)), RDB_NOT_FOUND);
  EXPECT_EQ(seek(b, n5(1) + n5(9) + n5(100)), 0);
  EXPECT_EQ(recno(b), 5);
  // A record number outside the table gives no record.
  qor::st_i32(b.bytes + kRdbRecnoAt, 77);
  RDB_GET(&b, rec, &st);
  EXPECT_EQ(st, RDB_END);
  RDB_CHG(&b, rec, &st);
  EXPECT_EQ(st, RDB_END);
}

// Numbers are written as printf writes them in the C locale ("%*d",
// "%*.*f"): right-aligned, rounded alike (ties of the binary value to
// even), a negative value that rounds to zero as zero.
TEST_F(AngleTable, NumbersAreWrittenAsPrintfWritesThem) {
  uint8_t rec[512];
  std::memset(rec, ' ', sizeof rec);
  int32_t st;
  for (int32_t v : {0, 7, -7, 12345, -9999, 99999}) {
    char want[16];
    std::snprintf(want, sizeof want, "%5d", v);
    RDB_FIELD_PUT(&b, rec, 1, &v, &st);
    EXPECT_EQ(st, 0) << v;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 5), want) << v;
  }
  for (double v : {0.0, -0.0, 0.00005, 0.00015, 0.00025, -0.00005, -0.00004, 1.23455, 2.5e-5,
                   9999.99994, 9999.99995, -999.99994, 1234.5678, -0.5, 1e-300, 0.1 + 0.2, 4503.12345}) {
    char want[32];
    std::snprintf(want, sizeof want, "%9.4f", v);
    if (std::string(want).find_first_of("123456789") == std::string::npos)
      std::snprintf(want, sizeof want, "%9.4f", 0.0);
    RDB_FIELD_PUT(&b, rec, 4, &v, &st);
    EXPECT_EQ(st, 0) << v;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rec) + 15, 9), want) << v;
  }
  // One digit too many for the width is refused.
  for (double v : {99999.0, -1000.0, 12345.0}) {
    RDB_FIELD_PUT(&b, rec, 4, &v, &st);
    EXPECT_EQ(st, RDB_RANGE) << v;
  }
}

TEST_F(AngleTable, FieldsByNumberAndNameAndAsText) {
  uint8_t rec[512];
  std::memset(rec, ' ', sizeof rec);
  int32_t st;
  int32_t back = 5, inst = 12, sight = 100;
  PStr f_back("後視点名"), f_inst("器械点名"), f_sight("視準点名");
  RDB_FIELD_PT2(&b, rec, f_back.raw(), &back, &st);
  RDB_FIELD_PT2(&b, rec, f_inst.raw(), &inst, &st);
  RDB_FIELD_PT2(&b, rec, f_sight.raw(), &sight, &st);
  double angle = 123.453, corr = -0.00001;
  RDB_FIELD_PUT(&b, rec, 4, &angle, &st);
  RDB_FIELD_PUT(&b, rec, 5, &corr, &st);
  PStr attr("A△△");  // five bytes into four: the second character is dropped whole
  RDB_FIELD_PUT(&b, rec, 6, attr.raw(), &st);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 37),
            std::string("   12    5  100 123.4530   0.0000") + "A△ ");

  int32_t got = 0;
  RDB_FIELD_GT2(&b, rec, f_sight.raw(), &got, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got, 100);
  double a = 0;
  PStr f_angle("水平角");
  RDB_FIELD_GT2(&b, rec, f_angle.raw(), &a, &st);
  EXPECT_EQ(a, 123.453);
  uint8_t text[81];
  RDB_FIELD_GET(&b, rec, 6, text, &st);
  EXPECT_EQ(pstr_view(text), "A△ ");

  // Key texts: several names give the key of those fields.
  uint8_t key[81] = {};
  PStr dist_key("器械点名,視準点名");
  RDB_FIELD_CT2(&b, rec, dist_key.raw(), key, &st);
  EXPECT_EQ(pstr_view(key), n5(12) + n5(100));
  // The field texts are appended to what the text holds.
  PStr cat("*");
  PStr nums("1,3");
  RDB_FIELD_CAT(&b, rec, nums.raw(), cat.raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(cat.view(), "*" + n5(12) + n5(100));

  // Values that do not fit are refused and leave the field alone.
  int32_t big = 123456;
  RDB_FIELD_PUT(&b, rec, 1, &big, &st);
  EXPECT_EQ(st, RDB_RANGE);
  double huge = 1e6, nan = std::nan("");
  RDB_FIELD_PUT(&b, rec, 4, &huge, &st);
  EXPECT_EQ(st, RDB_RANGE);
  RDB_FIELD_PUT(&b, rec, 4, &nan, &st);
  EXPECT_EQ(st, RDB_RANGE);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 24), "   12    5  100 123.4530");
  // A field that is neither a number nor blanks reads as an error.
  std::memcpy(rec + 15, "**.******", 9);
  RDB_FIELD_GET(&b, rec, 4, &a, &st);
  EXPECT_EQ(st, RDB_RANGE);
  PStr nothing("ない");
  RDB_FIELD_GT2(&b, rec, nothing.raw(), &a, &st);
  EXPECT_EQ(st, RDB_BAD_ARG);
  RDB_FIELD_GET(&b, rec, 7, &a, &st);
  EXPECT_EQ(st, RDB_BAD_ARG);

  // Blank numbers read as 0.
  std::memset(rec, ' ', sizeof rec);
  got = -1;
  RDB_FIELD_GET(&b, rec, 2, &got, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got, 0);

  // The description of the table.
  int32_t n = 0, len = 0;
  RDB_FIELD_DEF defs[kRdbMaxFields];
  RDB_FIELD_REP(&b, &n, defs, &len, &st);
  ASSERT_EQ(n, 6);
  EXPECT_EQ(len, 37);
  EXPECT_EQ(pstr_view(defs[4].name), "補正水平角");
  EXPECT_EQ(defs[4].type, 'R');
  EXPECT_EQ(defs[4].width, 9);
  EXPECT_EQ(defs[4].decimals, 4);
  EXPECT_EQ(defs[5].type, 'C');
}

TEST_F(AngleTable, IndexFileIsKeptAndRebuiltWhenStaleMissingOrDamaged) {
  fill();
  close(b);
  const auto idx = ws.drive('B') / "WORK" / u8"角度ＤＢ.IDX";
  const auto dbf = ws.drive('B') / u8"角度ＤＢ.DBF";  // file names on disk are UTF-8
  ASSERT_TRUE(std::filesystem::exists(idx));
  ASSERT_TRUE(std::filesystem::exists(dbf));
  const std::string saved = qortest::read_file(idx);

  auto reopen = [&] {
    ASSERT_EQ(opn(b, kAngle), 0);
    ASSERT_EQ(index(b, kAngleIdx, kAngleKey), 0);
  };
  // Unchanged table: the index file is taken as it is.
  reopen();
  EXPECT_EQ(count(b), 6);
  close(b);
  EXPECT_EQ(qortest::read_file(idx), saved);

  // The table grows without the index open: the index file is stale.
  RDB_TABLE_BLOCK plain{};
  ASSERT_EQ(opn(plain, kAngle), 0);
  ASSERT_EQ(add_angle(plain, 3, 2, 1, 1.0), 0);
  close(plain);
  reopen();
  EXPECT_EQ(count(b), 7);
  ASSERT_EQ(top(b), 0);
  EXPECT_EQ(current_key(b), n5(0) + n5(0) + n5(9));
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(current_key(b), n5(3) + n5(2) + n5(1));
  close(b);

  // Missing, damaged, or made for another key: rebuilt.
  for (const std::string& bad : {std::string(), std::string("QRDBIDX1 not an index"),
                                 std::string(4096, '\xFF')}) {
    if (bad.empty()) std::filesystem::remove(idx);
    else qortest::write_file(idx, bad);
    reopen();
    EXPECT_EQ(count(b), 7);
    EXPECT_EQ(seek(b, n5(3) + n5(2) + n5(1)), 0);
    close(b);
  }
  std::string image = qortest::read_file(idx);
  image[image.size() / 2] ^= 0x01;  // one bit in the entries
  qortest::write_file(idx, image);
  reopen();
  EXPECT_EQ(seek(b, n5(12) + n5(9) + n5(100)), 0);
  close(b);
  ASSERT_EQ(opn(b, kAngle), 0);
  ASSERT_EQ(index(b, kAngleIdx, "視準点名"), 0);
  EXPECT_EQ(key_width(b), 5);
  EXPECT_EQ(seek(b, n5(100)), 0);
  // An index file never takes the place of a table.
  const std::string table_bytes = qortest::read_file(dbf);
  EXPECT_EQ(index(b, kAngle, kAngleKey), RDB_BAD_ARG);
  ASSERT_EQ(gen(angle_fields(), "B:\\WORK\\OTHER.DBF"), 0);
  EXPECT_EQ(index(b, "B:\\WORK\\OTHER.DBF", kAngleKey), RDB_BAD_ARG);
  EXPECT_EQ(qortest::read_file(dbf), table_bytes);
  EXPECT_EQ(key_width(b), 5);
  // TearDown closes b.
}

TEST_F(Rdb, KeysOverTextAndNumberFieldsOfAWorkTable) {
  // The work table of the land-number list: made afresh for every run, ordered
  // by district code and land-number text, repeated keys dropped by the caller.
  const std::vector<RDB_FIELD_DEF> f = {def("CKU_CD", 'N', 5), def("CBNNAM", 'C', 30),
                                        def("FUDNUM", 'N', 5), def("MENSEKI", 'R', 15, 8)};
  PStr path("B:\\WORK\\QWK0001.TMP");
  int32_t st = -1;
  for (int run = 0; run < 2; ++run) {
    RDB_FULLNAME_GEN(4, f.data(), path.raw(), &st);
    ASSERT_EQ(st, 0);
    RDB_TABLE_BLOCK b{};
    RDB_ACCESS_START(&b);
    RDB_FULLNAME_OPN(&b, path.raw(), &st);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(order_by_numbers(b, "01,02"), 0);
    EXPECT_EQ(key_width(b), 35);
    struct E { int district; const char* land; int parcel; };
    for (E e : {E{123, "45", 1}, E{7, "1-2", 2}, E{123, "45", 3}, E{123, "456", 4},
                E{7, "1-10", 5}}) {
      if (seek(b, n5(e.district) + e.land) == 0) continue;
      uint8_t rec[512];
      std::memset(rec, ' ', sizeof rec);
      PStr land(e.land);
      double area = e.parcel * 1.5;
      RDB_FIELD_PUT(&b, rec, 1, &e.district, &st);
      RDB_FIELD_PUT(&b, rec, 2, land.raw(), &st);
      RDB_FIELD_PUT(&b, rec, 3, &e.parcel, &st);
      RDB_FIELD_PUT(&b, rec, 4, &area, &st);
      RDB_ADD(&b, rec, &st);
      ASSERT_EQ(st, 0);
    }
    std::vector<int> parcels;
    for (st = top(b); st == 0; st = skip(b)) {
      uint8_t rec[512];
      RDB_GET(&b, rec, &st);
      int32_t parcel = 0;
      RDB_FIELD_GET(&b, rec, 3, &parcel, &st);
      parcels.push_back(parcel);
    }
    // District 7 before 123; "1-10" before "1-2" as characters; "45" once.
    EXPECT_EQ(parcels, (std::vector<int>{5, 2, 1, 4}));
    RDB_SOF(&b, &st);
    RDB_CLS(&b, &st);
    RDB_ACCESS_END(&b);
  }
}

TEST_F(Rdb, KeyedTableWithNumberedFieldNames) {
  // The list controls' tables: field 1 "SEQ_NO", field i + 1 named after item i.
  const std::vector<RDB_FIELD_DEF> f = {def("SEQ_NO", 'N', 9), def("1", 'N', 5),
                                        def("2", 'D', 8), def("3", 'C', 10)};
  PStr path("B:\\WORK\\一覧.DBZ");
  int32_t st;
  RDB_FULLNAME_GEN(4, f.data(), path.raw(), &st);
  ASSERT_EQ(st, 0);
  RDB_TABLE_BLOCK main_block{};
  RDB_ACCESS_START(&main_block);
  RDB_FULLNAME_OPN(&main_block, path.raw(), &st);
  ASSERT_EQ(st, 0);
  RDB_TABLE_BLOCK read_block = main_block;
  ASSERT_EQ(order_by_numbers(read_block, "01"), 0);
  ASSERT_EQ(order_by_numbers(main_block, "02"), 0);  // field 2 (named "1"), by number
  EXPECT_EQ(key_width(main_block), 5);
  int32_t seq = 0;
  for (int32_t key : {30, 7, 123456 % 100000, 12}) {
    uint8_t rec[512];
    std::memset(rec, ' ', sizeof rec);
    int32_t date = 20240100 + key % 28 + 1;
    ++seq;
    RDB_FIELD_PUT(&main_block, rec, 1, &seq, &st);
    RDB_FIELD_PUT(&main_block, rec, 2, &key, &st);
    RDB_FIELD_PUT(&main_block, rec, 3, &date, &st);
    ASSERT_EQ(st, 0);
    RDB_ADD(&main_block, rec, &st);
    ASSERT_EQ(st, 0);
  }
  EXPECT_EQ(seek(main_block, "    7"), 0);
  EXPECT_EQ(recno(main_block), 2);
  uint8_t rec[512];
  RDB_GET(&main_block, rec, &st);
  int32_t date = 0;
  RDB_FIELD_GET(&main_block, rec, 3, &date, &st);
  EXPECT_EQ(date, 20240108);
  // Field numbers first for RDB_FIELD_CAT, names first for RDB_FIELD_CT2.
  uint8_t text[81] = {};
  RDB_FIELD_CAT(&main_block, rec, PStr("2").raw(), text, &st);
  EXPECT_EQ(pstr_view(text), "    7");
  RDB_FIELD_CT2(&main_block, rec, PStr("2").raw(), text, &st);
  EXPECT_EQ(pstr_view(text), "20240108");
  // The reading block walks by SEQ_NO.
  std::vector<std::string> seqs;
  for (st = top(read_block); st == 0; st = skip(read_block))
    seqs.push_back(current_key(read_block, "SEQ_NO"));
  EXPECT_EQ(seqs, (std::vector<std::string>{"        1", "        2", "        3", "        4"}));
  RDB_SOF(&read_block, &st);
  RDB_SOF(&main_block, &st);
  RDB_CLS(&main_block, &st);
  RDB_ACCESS_END(&main_block);
  // The date field keeps its letter.
  RDB_FULLNAME_OPN(&main_block, path.raw(), &st);
  int32_t n = 0, len = 0;
  RDB_FIELD_DEF defs[kRdbMaxFields];
  RDB_FIELD_REP(&main_block, &n, defs, &len, &st);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(defs[2].type, 'D');
  EXPECT_EQ(defs[1].type, 'N');
  close(main_block);
}

TEST_F(Rdb, NamesAndFoldersOfTables) {
  // A bare name is in the current folder of the current drive.
  ASSERT_TRUE(qor::set_current_folder('B', "\\JOB1\\"));
  std::filesystem::create_directories(ws.drive('B') / "JOB1");
  ASSERT_EQ(gen({def("点番号", 'N', 5)}, "点属性.DBZ"), 0);
  EXPECT_TRUE(std::filesystem::exists(ws.drive('B') / "JOB1" / u8"点属性.DBZ"));
  RDB_TABLE_BLOCK b{};
  // Names match case-insensitively, as on the original system.
  ASSERT_EQ(opn(b, "B:\\job1\\点属性.dbz"), 0);
  int32_t st;
  RDB_CLS(&b, &st);
  EXPECT_EQ(st, 0);
  RDB_CLS(&b, &st);
  EXPECT_EQ(st, RDB_NO_TABLE);

  // Bad descriptors are refused and make no file.
  struct Case { std::vector<RDB_FIELD_DEF> f; };
  for (const auto& c : {Case{{}}, Case{{def("A", 'X', 5)}}, Case{{def("A", 'L', 2)}}, Case{{def("A", 'N', 0)}},
                        Case{{def("", 'N', 5)}}, Case{{def("A,B", 'N', 5)}},
                        Case{{def("A", 'N', 5), def("a", 'C', 3)}},
                        Case{{def("A", 'R', 5, 4)}}, Case{{def("A", 'C', 255), def("B", 'C', 255),
                                                           def("C", 'C', 10)}}}) {
    EXPECT_EQ(gen(c.f, "BAD.DBF"), RDB_BAD_ARG);
  }
  EXPECT_FALSE(std::filesystem::exists(ws.drive('B') / "JOB1" / "BAD.DBF"));
  // A table that is open here is not replaced.
  ASSERT_EQ(opn(b, "点属性.DBZ"), 0);
  EXPECT_EQ(gen({def("点番号", 'N', 5)}, "点属性.DBZ"), RDB_BUSY);
  close(b);
}

// Reads a table with the dBASE reader of the distribution.
TEST_F(Rdb, AStandardDbaseReaderOpensTheTable) {
  const std::vector<RDB_FIELD_DEF> f = {def("距離", 'R', 12, 4), def("点番号", 'N', 5),
                                        def("名称", 'C', 10), def("面積", 'N', 15, 3),
                                        def("日付", 'D', 8), def("成果", 'L', 1)};
  ASSERT_EQ(gen(f, "読取.DBF"), 0);
  RDB_TABLE_BLOCK b{};
  ASSERT_EQ(opn(b, "読取.DBF"), 0);
  int32_t st;
  for (int i = 1; i <= 3; ++i) {
    uint8_t rec[512];
    std::memset(rec, ' ', sizeof rec);
    double d = i * 10.25, area = -i * 0.5;
    int32_t no = i;
    PStr name(i == 2 ? "測点二" : "P");
    RDB_FIELD_PUT(&b, rec, 1, &d, &st);
    RDB_FIELD_PUT(&b, rec, 2, &no, &st);
    RDB_FIELD_PUT(&b, rec, 3, name.raw(), &st);
    RDB_FIELD_PUT(&b, rec, 4, &area, &st);
    int32_t date = 20240110 + i;
    RDB_FIELD_PUT(&b, rec, 5, &date, &st);
    PStr flag(i == 1 ? "T" : "F");
    RDB_FIELD_PUT(&b, rec, 6, flag.raw(), &st);
    RDB_ADD(&b, rec, &st);
    ASSERT_EQ(st, 0);
  }
  ASSERT_EQ(top(b), 0);
  ASSERT_EQ(skip(b), 0);
  RDB_DEL(&b, &st);  // record 2 is left out by the reader
  ASSERT_EQ(st, 0);
  int32_t live = 0, records = 0;
  RDB_KEY_COUNT(&b, &live, &st);
  RDB_REC_COUNT(&b, &records, &st);
  EXPECT_EQ(live, 2);
  EXPECT_EQ(records, 3);  // the deleted record still counts
  close(b);

  const auto table = ws.drive('B') / u8"読取.DBF";
  const auto dump = qortest::dbf_dump({table}, ws.drive('B') / "read.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  const char8_t want[] = u8"cp932\n距離:F:12:4;点番号:N:5:0;名称:C:10:0;面積:N:15:3;日付:N:8:0;成果:L:1:0\n10.25|1|'P'|-0.5|20240111|True\n30.75|3|'P'|-1.5|20240113|False\n";
  EXPECT_EQ(*dump, std::string(reinterpret_cast<const char*>(want)));
}

}  // namespace
