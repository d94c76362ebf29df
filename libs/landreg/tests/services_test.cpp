// The six table services: the edge cases of districts, addresses and
// parcel information, writes that keep the fields a service does not
// carry, owners with their name records, input that does not fit, missing
// and damaged tables, and the tables as a dBASE reader reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "landreg/landreg.h"
#include "qortest/dbf_reader.h"
#include "tables_fixture.h"

namespace {

using namespace landreg_test;

// A char8_t literal does not convert to std::string by itself. Expected dumps are written as u8
// literals so that their bytes are UTF-8 whatever character set the ordinary literals of the file
// are compiled in.
std::string u(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Sets the remark field of the record of `key` in `table` as another program
// would (the services do not carry it).
void set_remark(const char* table, const char* key_field, const std::string& key,
                const char* remark) {
  // The block is separate from the ones the services hold, so the change arrives from outside
  // while their tables may still be started.
  RDB_TABLE_BLOCK b{};
  RDB_ACCESS_START(&b);
  int32_t st = -1;
  RDB_OPN(&b, qor::PStr(table).raw(), &st);
  ASSERT_EQ(st, 0);
  RDB_SN2(&b, qor::PStr(key_field).raw(), &st);
  // The key has to be padded to the field width as the index holds it: " 7" for a two-digit code,
  // not "7".
  RDB_SEK(&b, qor::PStr(key).raw(), &st);
  ASSERT_EQ(st, 0) << table << " " << key;
  uint8_t rec[kRdbRecordBytes];
  // The whole record is read first and written back by RDB_CHG, so that the remark is the one
  // field that differs afterwards.
  RDB_GET(&b, rec, &st);
  RDB_FIELD_PT2(&b, rec, qor::PStr("備考").raw(), qor::PStr(remark).raw(), &st);
  RDB_CHG(&b, rec, &st);
  ASSERT_EQ(st, 0);
  RDB_CLS(&b, &st);
  RDB_ACCESS_END(&b);
}

TEST(DistrictCodes, MainAndSub) {
  struct Case {
    int32_t code, main, sub;
  };
  // From 1000 on, the main district is the code cut down to a multiple of 1000: 1234 gives main
  // 1000 and sub 1234. A code that is such a multiple has sub 0, as 12000 does, and 999 stays its
  // own main district instead of becoming 0.
  for (const Case& c : {Case{999, 999, 0}, Case{1000, 1000, 0}, Case{1234, 1000, 1234},
                        Case{0, 0, 0}, Case{12000, 12000, 0}, Case{12001, 12000, 12001}}) {
    // No case expects -7, so an output that CKU_CODE_GET leaves unset shows up as a mismatch.
    int32_t main = -7, sub = -7;
    CKU_CODE_GET(c.code, &main, &sub);
    EXPECT_EQ(main, c.main) << c.code;
    EXPECT_EQ(sub, c.sub) << c.code;
  }
}

TEST_F(Tables, DistrictFullNames) {
  make_tables();
  CKU_STT();
  int32_t st = -1;
  // The names mix half-width and full-width blanks because the joined name treats the two
  // differently.
  const CKU_REC main = cku(1000, "中 央　町"), sub = cku(1234, "一 丁目");
  CKU_PUT(1000, &main, &st);
  ASSERT_EQ(st, 0);
  CKU_PUT(1234, &sub, &st);
  ASSERT_EQ(st, 0);

  CKU_REC r = cku(-1, "x");
  // The full name puts the name of main district 1000 before the district's own, while the code
  // stays 1234.
  CKU_GET2(1234, &r, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(r.code, 1234);
  EXPECT_EQ(str(r.name), "中央　町一丁目");  // half-width blanks gone, full-width kept
  // A main district has no second part, so its name must appear once and not be joined to itself.
  CKU_GET2(1000, &r, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(r.code, 1000);
  EXPECT_EQ(str(r.name), "中央　町");
  r = cku(-1, "untouched");
  // Neither 5001 nor its main district 5000 exists. The lookup has to fail without writing to the
  // record, which is why it is filled with marks beforehand.
  CKU_GET2(5001, &r, &st);
  EXPECT_EQ(st, -1);
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(str(r.name), "untouched");
}

TEST_F(Tables, PutKeepsTheFieldsTheServiceDoesNotCarry) {
  make_tables();
  CKU_STT();
  CMK_STT();
  TKD_STT();
  int32_t st = -1;
  const CKU_REC d = cku(12000, "本町");
  CKU_PUT(12000, &d, &st);
  CMK_REC m{7, {}, 2};
  qor::pstr_set(m.name, "宅地", 80);
  CMK_PUT(7, &m, &st);
  TKD_REC k{3, {}};
  qor::pstr_set(k.name, "国有地", 80);
  TKD_PUT(3, &k, &st);
  // The remarks go in between the first and the second write of each service, so only a write that
  // changes the existing record in place can keep them.
  set_remark("地区.DBC", "地区CD", "12000", "R1");
  set_remark("地目.DBC", "地目CD", " 7", "R2");
  set_remark("土地種別.DBC", "CODE", " 3", "R3");

  const CKU_REC d2 = cku(12000, "本町一");
  CKU_PUT(12000, &d2, &st);
  EXPECT_EQ(st, 0);
  m.rounding = 3;
  CMK_PUT(7, &m, &st);
  EXPECT_EQ(st, 0);
  qor::pstr_set(k.name, "公有地", 80);
  TKD_PUT(3, &k, &st);
  EXPECT_EQ(st, 0);
  // The services end before the dump, so the reader sees the files as they are left after closing.
  CKU_END();
  CMK_END();
  TKD_END();

  const auto dump = qortest::dbf_dump({qor::host_path("地区.DBC").path, qor::host_path("地目.DBC").path,
                                       qor::host_path("土地種別.DBC").path},
                                      ws.root() / "dbf.txt");
  // GTEST_SKIP leaves the test here, but the status checks above have already run without the
  // reader.
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  // One row per table shows that the second write replaced the record and did not add another.
  // Each row pairs the new value with the old remark, such as '本町一' with 'R1'.
  EXPECT_EQ(*dump, u(u8"cp932\n地区CD:N:5:0;地区名称:C:20:0;備考:C:10:0\n12000|'本町一'|'R1'\n"
                     u8"cp932\n地目CD:N:2:0;地目名称:C:20:0;丸め:N:1:0;備考:C:10:0\n7|'宅地'|3|'R2'\n"
                     u8"cp932\nCODE:N:2:0;土地種別:C:20:0;備考:C:10:0\n3|'公有地'|'R3'\n"));
}

TEST_F(Tables, ParcelInformation) {
  make_tables();
  FUD_STT();
  FUD_REC f{};
  f.number = 123;
  f.kind = 1;
  f.district = 12001;
  f.present = 7;
  f.registered = 8;
  qor::pstr_set(f.owner, "OWNER00001", 80);
  qor::pstr_set(f.address, "12", 80);
  qor::pstr_set(f.taxpayer, "TAX", 80);
  f.area = 123.45;
  int32_t st = -1;
  FUD_PUT(123, &f, &st);
  ASSERT_EQ(st, 0);
  FUD_END();
  {
    // The land number, which the service does not carry, as the register
    // maintenance sets it.
    RDB_TABLE_BLOCK b{};
    RDB_ACCESS_START(&b);
    RDB_OPN(&b, qor::PStr("画地情報.DBZ").raw(), &st);
    // The table holds a single record, so the first one is the parcel just written and no key is
    // needed.
    RDB_TOP(&b, &st);
    uint8_t rec[kRdbRecordBytes];
    RDB_GET(&b, rec, &st);
    RDB_FIELD_PT2(&b, rec, qor::PStr("地番").raw(), qor::PStr("123-4").raw(), &st);
    RDB_CHG(&b, rec, &st);
    RDB_CLS(&b, &st);
    RDB_ACCESS_END(&b);
  }
  FUD_STT();
  FUD_REC g{};
  FUD_GET(123, &g, &st);
  ASSERT_EQ(st, 0);
  // The address number is text in the record but a two-digit numeric field in the table. The
  // comparison is untrimmed, so a blank left over from the field would fail it, most visibly with
  // "3" further down.
  EXPECT_EQ(str(g.address), "12");
  EXPECT_EQ(g.district, 12001);
  // Exact equality holds because 123.45 fits the field's two decimals and reads back from its
  // digits as the same double.
  EXPECT_EQ(g.area, 123.45);
  EXPECT_EQ(trimmed(g.owner), "OWNER00001");
  qor::pstr_set(f.address, "3", 80);
  FUD_PUT(123, &f, &st);
  ASSERT_EQ(st, 0);
  // Walked from the first record.
  FUD_TOP(&st);
  ASSERT_EQ(st, 0);
  FUD_READ(&g);
  EXPECT_EQ(str(g.address), "3");
  // With one record in the table, the first skip already runs past the end.
  FUD_SKP(&st);
  EXPECT_NE(st, 0);
  FUD_END();
  const auto dump = qortest::dbf_dump({qor::host_path("画地情報.DBZ").path}, ws.root() / "dbf.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  // '123-4' survives the second FUD_PUT, although FUD_REC was filled without it, while the address
  // number has gone from 12 to 3.
  EXPECT_EQ(*dump, u(u8"cp932\nＮｏ:N:5:0;地番:C:16:0;土地種別:N:2:0;地区:N:5:0;現況地目:N:2:0;"
                     u8"公簿地目:N:2:0;所有者:C:10:0;住所No:N:2:0;納税者:C:10:0;公簿面積:F:12:2\n"
                     u8"123|'123-4'|1|12001|7|8|'OWNER00001'|3|'TAX'|123.45\n"));
}

TEST_F(Tables, AddressKeys) {
  make_tables();
  ADR_STT();
  ADR_REC a{};
  // The key is the owner code of ten characters followed by one digit for the address number:
  // "OWNER000013" is stored as 'OWNER00001' and 3, and ADR_GET puts both together again.
  qor::pstr_set(a.key, "OWNER000013", 80);
  qor::pstr_set(a.postcode, "100-0001", 80);
  qor::pstr_set(a.line1, "東京都", 80);
  qor::pstr_set(a.line2, "千代田区", 80);
  qor::pstr_set(a.line3, "一丁目", 80);
  int32_t st = -1;
  ADR_PUT(qor::PStr("OWNER000013").raw(), &a, &st);
  ASSERT_EQ(st, 0);
  ADR_REC g{};
  ADR_GET(qor::PStr("OWNER000013").raw(), &g, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(str(g.key), "OWNER000013");
  EXPECT_EQ(trimmed(g.line2), "千代田区");

  // Keys of 10 and 12 characters: status 1 without touching the table.
  for (const char* key : {"OWNER00001", "OWNER0000103"}) {
    ADR_REC untouched{};
    qor::pstr_set(untouched.key, "KEEP", 80);
    ADR_GET(qor::PStr(key).raw(), &untouched, &st);
    EXPECT_EQ(st, 1) << key;
    EXPECT_EQ(str(untouched.key), "KEEP");
    // The record still carries a valid key, so it is the length of the key argument that gets the
    // write refused.
    ADR_PUT(qor::PStr(key).raw(), &a, &st);
    EXPECT_NE(st, 0) << key;
  }
  int32_t count = 0;
  ADR_MAX(&count);
  EXPECT_EQ(count, 1);
  ADR_END();
  const auto dump = qortest::dbf_dump({qor::host_path("住所.DBC").path}, ws.root() / "dbf.txt");
  // A missing reader skips only this comparison, because the deletion below does not depend on it.
  if (dump) {
    EXPECT_EQ(*dump, u(u8"cp932\n所有者CD:C:10:0;住所No:N:2:0;郵便番号:C:8:0;住所１:C:16:0;"
                       u8"住所２:C:16:0;住所３:C:16:0\n"
                       u8"'OWNER00001'|3|'100-0001'|'東京都'|'千代田区'|'一丁目'\n"));
  }
  ADR_STT();
  ADR_DEL(qor::PStr("OWNER000013").raw(), &st);
  EXPECT_EQ(st, 0);
  ADR_MAX(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(Tables, OwnersWithTheirNameRecord) {
  make_tables();
  MAN_STT();
  MAN_REC m{};
  qor::pstr_set(m.code, "OWNER00001", 80);
  qor::pstr_set(m.name, "山田太郎", 80);
  qor::pstr_set(m.reading, "ﾔﾏﾀﾞﾀﾛｳ", 80);
  int32_t st = -1;
  const qor::PStr key("OWNER00001");
  MAN_PUT(key.raw(), &m, &st);
  ASSERT_EQ(st, 0);
  // Deletion takes away the owner record only. The write after it must therefore cope with a name
  // record that already exists for the same owner.
  MAN_DEL(key.raw(), &st);
  EXPECT_EQ(st, 0);
  MAN_SEK(key.raw(), &st);
  EXPECT_NE(st, 0);
  // The name record stays and the next write takes it again.
  qor::pstr_set(m.name, "山田花子", 80);
  MAN_PUT(key.raw(), &m, &st);
  ASSERT_EQ(st, 0);
  MAN_REC g{};
  MAN_GET(key.raw(), &g, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(trimmed(g.name), "山田花子");
  int32_t count = 0;
  // The deleted record is not counted, so the owner written again makes 1 and not 2.
  MAN_MAX(&count);
  EXPECT_EQ(count, 1);
  MAN_END();
  const auto dump = qortest::dbf_dump(
      {qor::host_path("所有者.DBC").path, qor::host_path("氏名.DBC").path}, ws.root() / "dbf.txt");
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  // The deleted owner record stays in the file as deleted (the reader
  // leaves it out).
  EXPECT_EQ(*dump, u(u8"cp932\n所有者CD:C:10:0;氏名:C:20:0;読み方:C:20:0;備考:C:10:0\n"
                     u8"'OWNER00001'|'山田花子'|'ﾔﾏﾀﾞﾀﾛｳ'|''\n"
                     u8"cp932\n所有者CD:C:10:0;氏名No:N:1:0;氏名:C:20:0;読み方:C:20:0\n"
                     u8"'OWNER00001'|0|'山田花子'|'ﾔﾏﾀﾞﾀﾛｳ'\n"));
}

TEST_F(Tables, InputThatDoesNotFitWritesNothing) {
  make_tables();
  CKU_STT();
  CMK_STT();
  MAN_STT();
  // Starting from 0 makes a refused call that forgets to set the status fail the check.
  int32_t st = 0;
  // 100000 needs six characters and the district code field has five.
  const CKU_REC d = cku(100000, "X");
  CKU_PUT(100000, &d, &st);
  EXPECT_NE(st, 0);
  CKU_REC g = cku(-1, "x");
  CKU_GET(100000, &g, &st);
  EXPECT_NE(st, 0);
  // Both values take three characters in a field of two, the second because of its sign.
  for (int32_t code : {100, -10}) {
    CMK_REC m{code, {}, 0};
    CMK_PUT(code, &m, &st);
    EXPECT_NE(st, 0) << code;
  }
  MAN_REC m{};
  // Owner codes have ten characters and this one has eleven. It must be refused rather than cut to
  // "OWNER00001".
  qor::pstr_set(m.code, "OWNER000012", 80);
  MAN_PUT(qor::PStr("OWNER000012").raw(), &m, &st);
  EXPECT_NE(st, 0);
  // The counter starts at -1, so a 0 can only come from CKU_MAX having read a table that is really
  // there and empty.
  int32_t count = -1;
  CKU_MAX(&count);
  EXPECT_EQ(count, 0);
  CMK_MAX(&count);
  EXPECT_EQ(count, 0);
  MAN_MAX(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(Tables, MissingAndDamagedTables) {
  // No tables at all: every operation answers not 0; READ and MAX leave
  // the caller's values.
  CKU_STT();
  int32_t st = 0;
  const CKU_REC d = cku(1000, "X");
  CKU_PUT(1000, &d, &st);
  EXPECT_NE(st, 0);
  CKU_TOP(&st);
  EXPECT_NE(st, 0);
  int32_t count = 42;
  CKU_MAX(&count);
  EXPECT_EQ(count, 42);
  CKU_REC r = cku(5, "keep");
  CKU_READ(&r);
  EXPECT_EQ(r.code, 5);
  // The failed write must not have created the table.
  EXPECT_FALSE(fs::exists(qor::host_path("地区.DBC").path));

  // A damaged table is reported and left as it is.
  const fs::path damaged = qor::host_path("地目.DBC").path;
  qortest::write_file(damaged, "not a table");
  CMK_STT();
  CMK_REC m{7, {}, 0};
  CMK_PUT(7, &m, &st);
  // The exact status matters here: a damaged table has to be told apart from a missing one or a
  // key that is not found.
  EXPECT_EQ(st, RDB_DAMAGED);
  CMK_GET(7, &m, &st);
  EXPECT_EQ(st, RDB_DAMAGED);
  CMK_END();
  // Start, write, read and end have all run by now, and none of them may have changed a byte.
  EXPECT_EQ(qortest::read_file(damaged), "not a table");
}

TEST_F(Tables, ListStartKeys) {
  make_tables();
  CMK_STT();
  for (int32_t code : {1, 7, 12}) {
    CMK_REC m{code, {}, 1};
    qor::pstr_set(m.name, "C" + std::to_string(code), 80);
    int32_t st = -1;
    CMK_PUT(code, &m, &st);
  }
  struct Case {
    int32_t code;
    const char* row;  // the data row as the screen opens
  };
  // Code 7 opens the list with its padded key. Code 0 opens it with a blank key instead of " 0",
  // so 0 stands for no starting code.
  for (const Case& c : {Case{7, "[ 7]"}, Case{0, "[  ]"}}) {
    qor::con::reset();
    qor::con::use_script("snapshot\nkey 7\n");
    int32_t code = c.code, st = 0;
    CMK_LST(&code, &st);
    EXPECT_EQ(st, -1);
    // Leaving without a choice gives -1 and keeps the caller's code.
    EXPECT_EQ(code, c.code);
    const auto snaps = qor::con::snapshots();
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_NE(snaps[0].find(c.row), std::string::npos) << snaps[0];
  }
  // A key typed and picked comes back as the code.
  qor::con::reset();
  // The typed code ends the list by itself, so the script needs no closing key. Because the code
  // starts at 0, the 12 must come from the choice.
  qor::con::use_script("type 12\n");
  int32_t code = 0, st = -1;
  CMK_LST(&code, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(code, 12);
}

}  // namespace
