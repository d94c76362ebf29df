#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bmp_fixture.h"
#include "prntools/text_fonts.h"
#include "qortest/tempdir.h"

TEST(OutlineFontList, NamesSplitAtTheNineteenthCharacterAndTrimmed) {
  qortest::TempWorkspace ws;
  TqdOutlineFont list[100];
  EXPECT_EQ(TqdFont_LoadOutlineList("A:", list, 100), -1);  // missing
  bmpfix::save("A:\\QORFONTN.TXT",
               " 100 1 Short　 \r\n"
               "101 0 ABCDEFGHIJKLMNOPQR ＭＳ ゴシック　　 \n"
               "junk\n"
               "102 1\n");
  ASSERT_EQ(TqdFont_LoadOutlineList("A:", list, 100), 3);
  EXPECT_EQ(list[0].font, 100);
  EXPECT_EQ(list[0].flag, 1);
  EXPECT_STREQ(list[0].name_a, "Short");
  EXPECT_STREQ(list[0].name_b, "");
  EXPECT_STREQ(list[1].name_a, "ABCDEFGHIJKLMNOPQR");
  EXPECT_STREQ(list[1].name_b, "ＭＳ ゴシック");
  EXPECT_EQ(TqdFont_FindOutline(list, 3, 101), &list[1]);
  EXPECT_EQ(TqdFont_FindOutline(list, 3, 103), nullptr);
}

TEST(FaceSubstitution, SheetFieldsNameLinesOfTheFontTable) {
  qortest::TempWorkspace ws;
  uint8_t sheet[2048] = {};
  const int16_t single = -2, dbl = -1, past = -9;
  std::memcpy(sheet + 1636, &single, 2);  // kind 1
  std::memcpy(sheet + 1638, &dbl, 2);
  std::memcpy(sheet + 1650, &past, 2);    // kind 10: a line past the end
  bmpfix::save("A:\\fontbmp.tbl", "  ＭＳ 明朝\r\n   Courier New\n");
  TqdFaceSubst s{};
  EXPECT_EQ(TqdFont_Substitution(sheet, "A:", 1, &s), 1);
  EXPECT_TRUE(s.found[0] && s.found[1]);
  EXPECT_STREQ(s.face[0], "Courier New");
  EXPECT_STREQ(s.face[1], "ＭＳ 明朝");
  EXPECT_EQ(TqdFont_Substitution(sheet, "A:", 10, &s), 0);
  EXPECT_EQ(TqdFont_Substitution(sheet, "A:", 0, &s), 0);  // fields not negative
  EXPECT_EQ(TqdFont_Substitution(sheet, "A:", 98, &s), 0);  // no entry
  EXPECT_FALSE(s.found[0] || s.found[1]);
}
