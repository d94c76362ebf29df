// Destination names: the name rules, the name and remarks window, the
// automatic numbering and the same-name check with its question.
#include <gtest/gtest.h>

#include "cabinet_fixture.h"
#include "memo.h"
#include "names.h"

using namespace drwexprt;

namespace {

TEST(NameRules, ForbiddenCharactersAndTwoByteCharacters) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"ZUMEN", true},   {"A.B", false},   {"平面図", true}, {"ｶﾅ", true},
      {"表", true},       // its second byte is a backslash
      {"A\\B", false},   {"A B", true},    {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(CHECK_FNAME(c.name), c.ok) << c.name;
  for (char bad : std::string("\"*+,./:;<=>?[\\]|")) {
    EXPECT_FALSE(CHECK_FNAME(std::string("X") + bad)) << bad;
  }
}

TEST(NameRules, CleaningKeepsTwentyBytesOfAllowedCharacters) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"ZU MEN", "ZUMEN"},
      {"A.B", "AB"},
      {"表 示", "表示"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
      {"ABCDEFGHIJKLMNOPQRS表", "ABCDEFGHIJKLMNOPQRS"},  // the last pair would pass 20
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    CHECK_FNAME2(&s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

class Names : public drwexprt_test::CabinetTest {
 protected:
  void SetUp() override {
    CabinetTest::SetUp();
    CHKMEM_INIT();
    MEM_INIT();
    for (int i = 1; i <= 8; ++i) {
      MemEntry e{};
      set_field(e.uname, "sheet " + std::to_string(i), 20);
      set_field(e.biko, std::string(60, ' '), 60);
      e.date_key = 1000 - i;
      MEM_ADD(e);
    }
  }
  void TearDown() override {
    MEM_FINI();
    CHKMEM_FINI();
    CabinetTest::TearDown();
  }

  // `script` is UTF-8 text, as the console reads scripts.
  static int32_t name_window(int32_t index, const char8_t* script) {
    qor::con::use_script(reinterpret_cast<const char*>(script));
    int32_t result = -1;
    FNAM_AND_BIKOU_SET2(index, &result);
    return result;
  }
  static std::string name(int32_t index) {
    std::string s;
    REP_DST_FNAME(index, &s);
    return s;
  }
  static int32_t number(int32_t index) {
    int32_t n = 0;
    REP_DST_RNO(index, &n);
    return n;
  }
};

TEST_F(Names, WindowStoresNameNumberAndRemarks) {
  EXPECT_EQ(name_window(1, u8"type ZU MEN\nkey enter\ntype 一行目\ntype 二行目\nkey 8\n"), 0);
  EXPECT_EQ(name(1), "ZUMEN");
  EXPECT_EQ(number(1), 1);
  std::string remarks;
  REP_BKO(1, &remarks);
  EXPECT_EQ(remarks, "一行目" + std::string(24, ' ') + "二行目" + std::string(24, ' '));
}

TEST_F(Names, RefusedNameKeepsTheFieldAndCollidingNameGetsTheNextNumber) {
  ASSERT_EQ(name_window(1, u8"type ZUMEN\nkey 8\n"), 0);
  // A.B is refused; 平面図 taken; then ZUMEN again: number 2 is proposed.
  EXPECT_EQ(name_window(2, u8"type A.B\ntype 平面図\nkey 8\n"), 0);
  EXPECT_EQ(name(2), "平面図");
  EXPECT_EQ(name_window(3, u8"type ZUMEN\nkey 8\n"), 0);
  EXPECT_EQ(name(3), "ZUMEN");
  EXPECT_EQ(number(3), 2);
  // Typing a number another ZUMEN has is refused with its message.
  EXPECT_EQ(name_window(3, u8"click 1 19\ntype 1\nkey enter\ntype 5\nkey 8\n"), 0);
  EXPECT_EQ(number(3), 5);
  bool told = false;
  for (const std::string& line : qor::con::call_log()) {
    told = told || line.find(qor::cp932_to_utf8("同一の図番が登録されています")) != std::string::npos;
  }
  EXPECT_TRUE(told);
}

TEST_F(Names, LeavingWithoutAName) {
  EXPECT_EQ(name_window(4, u8"key 8\n"), 2);
  EXPECT_EQ(name_window(4, u8"key 7\n"), 1);
  EXPECT_EQ(name(4), "");
}

TEST_F(Names, AutomaticNumbersFollowTheCheckOrder) {
  for (int32_t i : {3, 1, 2, 6}) {
    DEF_DST_FNAME(i, i == 6 ? "" : "KOUZU");
    CHECK_ON(i);
  }
  DEF_DST_RNO(2, 1);
  AUTO_MAKE_FNAME();
  EXPECT_EQ(number(3), 2);
  EXPECT_EQ(number(1), 3);
  EXPECT_EQ(number(2), 1);
  EXPECT_EQ(number(6), 0);  // no name, no number
}

TEST_F(Names, SameNameListAndItsQuestion) {
  // Entries 1..7 named N1..N7 number 1, all marked; files exist for all but
  // N3; entry 8 is marked without a name.
  for (int32_t i = 1; i <= 7; ++i) {
    DEF_DST_FNAME(i, "N" + std::to_string(i));
    DEF_DST_RNO(i, 1);
    CHECK_ON(i);
    if (i != 3) qortest::write_suite_file(("B:\\N" + std::to_string(i) + ".001").c_str(), "x");
  }
  CHECK_ON(8);
  ASSERT_TRUE(SAME_NAME_ARI());
  ASSERT_EQ(SAME_NAME_COUNT(), 6);
  EXPECT_EQ(SAME_NAME_TEXT(1), "N1       01");

  // Page down, snapshot, then refuse: the existing names come first.
  qor::con::use_script("key 11\nsnapshot paged\ntype 2\n");
  EXPECT_FALSE(UWAGAKI_OK());
  std::vector<std::string> shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find("|(N7       01)     <F24B>|"), std::string::npos) << shots[0];
  EXPECT_EQ(shots[0].find("(N4 "), std::string::npos) << shots[0];
  std::string first_after_existing;
  REP_DST_FNAME(7, &first_after_existing);
  EXPECT_EQ(first_after_existing, "N3");
  for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(MEM_ENTRY(i)->uwagaki, 0);

  qor::con::use_script("click 11 6\n");
  EXPECT_TRUE(UWAGAKI_OK());
}

TEST_F(Names, NothingAtTheDestinationAsksNothing) {
  DEF_DST_FNAME(1, "FREE");
  DEF_DST_RNO(1, 1);
  CHECK_ON(1);
  qor::con::use_script("");
  EXPECT_TRUE(UWAGAKI_OK());
  EXPECT_TRUE(qor::con::snapshots().empty());
}

}  // namespace
