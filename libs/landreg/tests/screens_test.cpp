// The district list and the address list played from console scripts
// through CKU_LST and ADR_LST; the screens are golden files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "landreg/landreg.h"
#include "qortest/golden.h"
#include "tables_fixture.h"

namespace {

using namespace landreg_test;

// Every snapshot of the script, one after the other.
std::string snapshots() {
  std::string out;
  for (const std::string& s : qor::con::snapshots()) out += "--- snapshot\n" + s;
  return out;
}

void golden(const std::string& name, const std::string& got) {
  qortest::expect_golden_file(std::string(LANDREG_GOLDEN) + "/" + name, got);
}

class Districts : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    make_tables();
    CKU_STT();
  }
  void put(int32_t code, const std::string& name) {
    const CKU_REC r = cku(code, name.c_str());
    int32_t st = -1;
    CKU_PUT(code, &r, &st);
    ASSERT_EQ(st, 0);
  }
  void four() {
    put(12000, "本町");
    put(12001, "一丁目");
    put(12002, "二丁目");
    put(500, "旧地区");
  }
  // The list played from `script`: the status and the code.
  std::pair<int32_t, int32_t> list(const std::string& script, int32_t code = 0) {
    qor::con::reset();
    qor::con::use_script(qor::cp932_to_utf8(script));
    int32_t st = 99;
    CKU_LST(&code, &st);
    return {st, code};
  }
  std::string name_of(int32_t code) {
    CKU_REC r = cku(0, "");
    int32_t st = -1;
    CKU_GET(code, &r, &st);
    return st == 0 ? trimmed(r.name) : "(none)";
  }
};

TEST_F(Districts, RowsWithMainDistrictsAndDittoMarks) {
  four();
  // The first page; then one down twice, so that the first row is a
  // sub-district whose main district is off the page.
  EXPECT_EQ(list("snapshot\nkey 11\nkey 11\nsnapshot\nkey 7\n"), std::make_pair(-1, 0));
  golden("districts_rows.txt", snapshots());
}

TEST_F(Districts, PicksByCodeAndByRow) {
  four();
  EXPECT_EQ(list("type 12001\n"), std::make_pair(0, 12001));
  EXPECT_EQ(list("click 5 3\n"), std::make_pair(0, 12000));  // list row 2
  // A new code in select mode: its names, then it is the choice.
  EXPECT_EQ(list("type 700\ntype 新地区\n"), std::make_pair(0, 700));
  EXPECT_EQ(name_of(700), "新地区");
  // Key 8 before anything was chosen is no choice.
  EXPECT_EQ(list("key 8\n"), std::make_pair(-1, 0));
}

TEST_F(Districts, EditCreatesTheMainDistrict) {
  four();
  EXPECT_EQ(list("key -202\ntype 13005\ntype 中町\ntype 五番\nsnapshot\nkey 7\n"),
            std::make_pair(-1, 0));
  EXPECT_EQ(name_of(13000), "中町");
  EXPECT_EQ(name_of(13005), "五番");
  golden("districts_new.txt", snapshots());
}

TEST_F(Districts, Key5ClearsANameAndLeavesFromTheCode) {
  four();
  // 500 has no main district: its own name is the field; 5 stores it empty
  // and the screen stays (back on the code field in edit mode), where 5
  // leaves.
  EXPECT_EQ(list("key -202\ntype 500\nkey 5\nsnapshot\nkey 5\n"), std::make_pair(-1, 0));
  EXPECT_EQ(name_of(500), "");
  EXPECT_EQ(name_of(12000), "本町");
}

TEST_F(Districts, DeleteAtOnceAndScrollStopsAtTheEnd) {
  four();
  EXPECT_EQ(list("key -202\ntype 12002\nkey -203\nkey 13\nkey 13\nsnapshot\nkey 7\n"),
            std::make_pair(-1, 0));
  EXPECT_EQ(name_of(12002), "(none)");
  golden("districts_delete.txt", snapshots());
}

class Addresses : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
  }
  void start(bool wide) {
    if (wide) {
      make("住所.DBC", {rdb_field("所有者CD", 'C', 10), rdb_field("住所No", 'N', 2), rdb_field("郵便番号", 'C', 8),
                        rdb_field("住所１", 'C', 30), rdb_field("住所２", 'C', 30), rdb_field("住所３", 'C', 30)});
    } else {
      make_tables();
    }
    ADR_STT();
  }
  void put(const char* key, const char* line1) {
    ADR_REC a{};
    qor::pstr_set(a.key, key, 80);
    qor::pstr_set(a.postcode, "100-0001", 80);
    qor::pstr_set(a.line1, line1, 80);
    int32_t st = -1;
    ADR_PUT(qor::PStr(key).raw(), &a, &st);
    ASSERT_EQ(st, 0);
  }
  std::pair<int32_t, std::string> list(const std::string& script, const char* key) {
    qor::con::reset();
    qor::con::use_script(qor::cp932_to_utf8(script));
    uint8_t k[81] = {};
    qor::pstr_set(k, key, 80);
    int32_t st = 99;
    ADR_LST(k, &st);
    return {st, str(k)};
  }
  std::string line1_of(const char* key) {
    ADR_REC a{};
    int32_t st = -1;
    ADR_GET(qor::PStr(key).raw(), &a, &st);
    return st == 0 ? trimmed(a.line1) : "(none)";
  }
};

TEST_F(Addresses, OwnerWithoutAddressesAddsOneAndPicksIt) {
  start(false);
  put("OTHER00001" "1", "他人");
  EXPECT_EQ(list("snapshot\ntype 1\ntype 100-0001\ntype 東京都\ntype 千代田区\ntype 一丁目\n",
                 "OWNER000011"),
            std::make_pair(0, std::string("OWNER000011")));
  EXPECT_EQ(line1_of("OWNER000011"), "東京都");
  golden("addresses_empty.txt", snapshots());
}

TEST_F(Addresses, ChangeAndDeleteTheLastRecord) {
  start(false);
  put("OWNER000011", "東京都");
  put("OWNER000012", "大阪府");
  put("OTHER000011", "他人");
  // Edit mode: record 1 changed (every field typed anew), record 2 deleted.
  EXPECT_EQ(list("key 82\ntype 1\ntype 100-0002\ntype 京都府\ntype \ntype \n"
                 "type 2\nkey 84\nsnapshot\nkey 14\nsnapshot\nkey 7\n",
                 "OWNER000011"),
            std::make_pair(-1, std::string("OWNER000011")));
  EXPECT_EQ(line1_of("OWNER000011"), "京都府");
  EXPECT_EQ(line1_of("OWNER000012"), "(none)");
  EXPECT_EQ(line1_of("OTHER000011"), "他人");
  golden("addresses_edit.txt", snapshots());
  // A key of 10 characters shows nothing and leaves the status.
  EXPECT_EQ(list("snapshot\n", "OWNER00001"), std::make_pair(99, std::string("OWNER00001")));
  EXPECT_TRUE(qor::con::snapshots().empty() || qor::con::snapshots()[0].empty());
}

TEST_F(Addresses, WideFieldsScrollSideways) {
  start(true);
  put("OWNER000011", "東京都千代田区");
  put("OWNER000012", "大阪府大阪市");
  EXPECT_EQ(list("snapshot\nkey 20\nkey 20\nsnapshot\nkey 19\nkey 19\nclick 5 3\n", "OWNER000011"),
            std::make_pair(0, std::string("OWNER000012")));
  golden("addresses_wide.txt", snapshots());
}

}  // namespace
