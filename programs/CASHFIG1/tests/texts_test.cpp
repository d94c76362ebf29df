// The document texts: the condition record of page "JJSTYS03", document
// names by form, point names by the display condition, district texts
// from the code table.
#include <gtest/gtest.h>

#include <string>

#include "fields.h"
#include "ksn_srv.h"
#include "tables_fixture.h"

namespace {

using namespace cashfig1;

// Checks the helpers that build conditions, document names, point labels and district texts
// against worked values. The order of calls matters in two places: rounding() reflects the record
// last given to set_kept_conditions, and the district test makes its tables and calls CKU_STT
// before it stores entries.
TEST(Texts, ConditionRecordTakesItsItems) {
  std::array<uint8_t, 27> items{};
  // Each item holds its own index, so every number in the record tells which item it came from.
  for (int k = 0; k <= 26; ++k) items[size_t(k)] = uint8_t(k);
  const ConditionRecord r = condition_record(items);
  const ConditionRecord want = {9, 10, 13, 14, 11, 12, 4, 5, 6, 1, 2,
                                3, 7, 8, 19, 20, 23, 24, 21, 22, 26};
  EXPECT_EQ(r, want);
  set_kept_conditions(r);
  const Rounding o = rounding();
  EXPECT_EQ(o.dist_digits, 9);
  EXPECT_EQ(o.dist_method, 10);
  EXPECT_EQ(o.coord_digits, 5);
  EXPECT_EQ(o.coord_method, 6);
  EXPECT_EQ(o.angle_digits, 7);
  EXPECT_EQ(o.angle_method, 8);
  EXPECT_EQ(o.double_digits, 23);
  EXPECT_EQ(o.double_method, 24);
  EXPECT_EQ(o.area_digits, 21);
  EXPECT_EQ(o.area_method, 22);
  // 0xFE as a signed byte is -2; item 5 is the one that comes back as coord_digits.
  items[5] = 0xFE;  // a negative digit count
  set_kept_conditions(condition_record(items));
  EXPECT_EQ(rounding().coord_digits, -2);
}

// The name is the form's title and the parcel text after '#', filled with blanks to 20 bytes. The
// plain title takes 10 bytes; eight digits leave 2, enough for 丁, while nine leave 1, which
// becomes a blank.
TEST(Texts, DocumentNames) {
  struct Case {
    const char* form;
    const char* parcel;
    const char* name;
  } cases[] = {
      {"06288_13", "    10#7-1", "面計A4(図付)7-1     "},
      {"06288_15", "    10#7-1  ", "面計A3(図付)7-1     "},
      {"06288_14", "    10#7-1", "面計(図付)7-1       "},
      {"06288_99", "    10#7-1", "面計(図付)7-1       "},
      // Cut at 20 bytes, never inside a character.
      {"06288_13", "    10#1234567890", "面計A4(図付)12345678"},
      {"06288_14", "    10#12345678丁目", "面計(図付)12345678丁"},
      {"06288_14", "    10#123456789丁目", "面計(図付)123456789 "},
  };
  for (const auto& c : cases) {
    uint8_t name[41] = {};
    qor::pstr_set(name, c.parcel, 40);
    const std::string n = document_name(c.form, name);
    EXPECT_EQ(n, c.name) << c.form << c.parcel;
    EXPECT_EQ(n.size(), 20u);
  }
  EXPECT_EQ(ZMN_NAME_REP(1), "面計A0(図付)");
  EXPECT_EQ(ZMN_NAME_REP(12), "面計B5(図付)");
  EXPECT_EQ(ZMN_NAME_REP(13), "面計(図付)");
}

// In these samples conditions 0 and 3 give the part after '#', 1 the part before it, right-aligned
// in 13 bytes, and 2 both parts joined by ':'.
TEST(Texts, PointNamesByDisplayCondition) {
  struct Case {
    int condition;
    const char* name;
    const char* label;
  } cases[] = {
      {0, " 00012#A  ", " A"},
      {3, " 00012#A", " A"},
      {1, " 00012#A", "        00012"},
      {2, " 00012#A", " 00012:A"},
      {1, "NOHASH  ", "NOHASH"},
  };
  for (const auto& c : cases) EXPECT_EQ(point_label(c.name, c.condition), c.label) << c.name;
  EXPECT_EQ(point_label(" 00012#A", 1).size(), 13u);
}

class Districts : public landreg_test::Tables {};

// The main district is the code with its last three digits zero: 12345 joins the names of 12000
// and 12345. 12346 has no entry, so the main name stands alone, and 999 has only its own name.
TEST_F(Districts, MainAndSubDistricts) {
  landreg_test::make_tables();
  CKU_STT();
  int32_t st = 0;
  for (auto [code, name] : std::vector<std::pair<int32_t, const char*>>{
           {12000, "本町  "}, {12345, "一丁目"}, {999, "旧村"}, {13345, "三丁目"}}) {
    const CKU_REC r = landreg_test::cku(code, name);
    CKU_PUT(code, &r, &st);
    ASSERT_EQ(st, 0);
  }
  EXPECT_EQ(CKU_NAM_DIVGET(12345), "本町一丁目");
  EXPECT_EQ(CKU_NAM_DIVGET(12000), "本町");
  EXPECT_EQ(CKU_NAM_DIVGET(999), "旧村");
  EXPECT_EQ(CKU_NAM_DIVGET(13345), "");  // no district 13000
  EXPECT_EQ(CKU_NAM_DIVGET(12346), "本町");
  EXPECT_EQ(CKU_NAM_DIVGET(5), "");
}

}  // namespace
