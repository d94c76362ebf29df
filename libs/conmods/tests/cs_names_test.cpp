// The console modules as Y4APPKIT builds them: the CS_ names, the same
// windows as the programs' build, and no KEY_FLUSH in the error window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "qcore/text.h"
#include "conmods/cs_mods.h"
#include "y4conlib/console.h"

namespace con = qor::con;

namespace {

bool logged(const std::string& line) {
  for (auto& l : con::call_log())
    if (l == line) return true;
  return false;
}

class CsNames : public ::testing::Test {
 protected:
  void SetUp() override { con::reset(); }
  void TearDown() override { con::reset(); }
};

TEST_F(CsNames, ErrorWindowAsInTheProgramsWithoutKeyFlush) {
  // The snapshot is taken while the window waits. Keys 3 and 0 must leave it open, and key 8
  // closes it.
  con::use_script("snapshot\nkey 3\nkey 0\nkey 8\n");
  qor::PStr m(std::string("AB") + '\0' + "エラーです");
  CS_ERR_WND(m.raw());
  EXPECT_FALSE(logged("KEY_FLUSH #1"));
  EXPECT_TRUE(logged("CON_CLOSE #1"));
  // the window the programs' build shows (its session is taskwin_test's)
  std::ifstream in(std::string(CONMODS_GOLDEN) + "/errwnd.txt", std::ios::binary);
  std::string golden((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(con::snapshots().empty());
  // Only the part of the golden file before its log is compared, since the logs of the two builds
  // differ by KEY_FLUSH.
  EXPECT_EQ("snapshot\n" + con::snapshots()[0], golden.substr(0, golden.find("log\n")));
}

TEST_F(CsNames, FieldsOutputAndBlocks) {
  con::use_script("type \"7\" 18\nkey 5\nkey 1\n");
  CCB ccb{};
  qor::PStr title("一覧");
  // The 15 columns are rounded up to 16, so the window lines expected below are 16 characters
  // long.
  CS_OPN(&ccb, 3, 15, title.raw());
  qor::PStr text("TEXT");
  CS_O_MSG(&ccb, 0, 0, text.raw());
  CS_O_MSG_CLR(&ccb, 0, 5, text.raw(), 3);
  CS_O_INT(&ccb, 1, 0, 4, 12);
  // Width 3 and decimals 3 together fill the six cells from column 5 as "  1.50"; the point counts
  // among the decimals.
  CS_O_REL(&ccb, 1, 5, 3, 3, 1.5);
  int32_t v = 0, st = 0;
  CS_I_INT(&ccb, 2, 0, 3, &v, &st);
  EXPECT_EQ(st, 18);
  EXPECT_EQ(v, 7);
  double r = 2;
  CS_I_REL(&ccb, 2, 4, 3, 3, &r, &st);
  EXPECT_EQ(st, 5);
  // Status 5 is neither 0 nor 18, so the caller's value stays.
  EXPECT_EQ(r, 2);
  CS_I_FUN(&ccb, 2, 8, &st);
  EXPECT_EQ(st, 1);
  CS_I_SCN(&ccb, &st);
  // The script's three entries are used up by now, and the wait then answers 7.
  EXPECT_EQ(st, 7);
  CS_CLRSET_STT(&ccb);
  qor::PStr digits("2222");
  CS_CLRSET_MDL(&ccb, digits.raw());
  CS_CLRSET_END(&ccb, 2);
  // The block holds 6 bytes, the four digits with CR LF, and is shown without the last two.
  EXPECT_TRUE(logged("SET_CON_COLOR #1 4 \"2222\""));
  EXPECT_EQ(con::window_line(1, 0), "TEXT TEXT       ");
  EXPECT_EQ(con::window_line(1, 1), "  12   1.50     ");
  CS_DB_MODE(1);
  CS_CLS(&ccb);
  EXPECT_EQ(con::snapshot(), "");
}

TEST_F(CsNames, QuestionWindow) {
  con::use_script("key 3\nkey 8\n");
  qor::PStr m("Delete?");
  EXPECT_TRUE(CS_FUN_WND(m.raw()));
  EXPECT_TRUE(logged("CON_LOCATE #1 1 0"));
  EXPECT_TRUE(logged(reinterpret_cast<const char*>(u8"DSP_STRING #1 6 \"確認：\"")));
}

}  // namespace
