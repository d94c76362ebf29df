/*
 * Checks the form list from template files to parsed entries, and the rules for file names. The
 * list tests make templates in a fresh workspace, have BuildFormList write USERFORM.ini and read
 * it back with ReadFormList, so an error in either half shows in the entries. The name tests call
 * the rule directly with code page 932 text, where a character's second byte can look like
 * punctuation.
 */
#include <gtest/gtest.h>

#include "fixture.h"

using namespace formutest;

// Orientation changes the text in two ways: code 14 changes its suffix, while code 1 swaps its
// measures from 11x10 to 10x11. Code 7 stands for those without a text and gives "?".
TEST(FormList, PaperTextsAndCount) {
  const struct {
    int code;
    bool landscape;
    const char* text;
  } cases[] = {{14, true, "A4横"}, {14, false, "A4縦"}, {24, false, "B4縦"}, {1, false, "11x10"},
               {1, true, "10x11"}, {2, true, "15x11"}, {3, false, "12x15"}, {10, true, "A0"},
               {7, false, "?"}};
  for (const auto& c : cases) EXPECT_EQ(formu::PaperText(c.code, c.landscape), sj(c.text)) << c.code;
  EXPECT_EQ(formu::CountText(0), sj("0件 "));
}

TEST(FormList, BuiltFromTheFolderAndReadInKeyOrder) {
  Forms w;
  const std::string list = w.f.user + "USERFORM.ini";
  ASSERT_TRUE(formu::BuildFormList(w.f.user, list));
  // A folder without templates still yields a list file, one that reads as no entries.
  EXPECT_TRUE(formu::ReadFormList(list).empty());

  // Made first and in lower case, yet expected second and as "ZETA.CFD": the entries come in key
  // order with upper-cased names.
  ASSERT_TRUE(Forms::make(w.f.user + "zeta.cfd", "横の様式", 14, true));
  ASSERT_TRUE(Forms::make(w.f.user + "ALPHA.CFD", "縦長", 1, false));
  qortest::write_file(Forms::host(w.f.user + "BROKEN.CFD"), "not a template");
  ASSERT_TRUE(formu::BuildFormList(w.f.user, list));
  const auto entries = formu::ReadFormList(list);
  ASSERT_EQ(entries.size(), 2u);  // the damaged template is left out
  EXPECT_EQ(entries[0].file, "ALPHA.CFD");
  EXPECT_EQ(entries[0].name, sj("縦長"));
  EXPECT_EQ(entries[0].paper, "11x10");
  EXPECT_EQ(entries[1].file, "ZETA.CFD");
  EXPECT_EQ(entries[1].paper, sj("A4横"));
  EXPECT_EQ(entries[1].date.size(), 10u);

  // A damaged list file reads as what it holds, never past it.
  qortest::write_file(Forms::host(list), "[USERFORM]\nX.CFD=only a name\n\x81");
  // The line has no commas, so the name takes all of it and the paper stays empty; the lone lead
  // byte at the end adds no entry.
  const auto damaged = formu::ReadFormList(list);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(damaged[0].name, "only a name");
  EXPECT_TRUE(damaged[0].paper.empty());
}

// "表" ends in the byte 0x5C: the listed file keeps its whole name.
TEST(FormList, ANameEndingInByte5CIsListedWhole) {
  Forms w;
  const std::string list = w.f.user + "USERFORM.ini";
  // A reader that took 0x5C for a backslash would cut the name or treat it as a path.
  ASSERT_TRUE(Forms::make(w.f.user + sj("表.CFD"), "様式", 14, false));
  ASSERT_TRUE(formu::BuildFormList(w.f.user, list));
  const auto entries = formu::ReadFormList(list);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].file, sj("表.CFD"));
}

// The names carry no extension, so "A.B" fails for its dot. The long Japanese name passes because
// second bytes are not checked, and the half-width katakana pass as single bytes.
TEST(FormNames, RenameRules) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"FORM01", true}, {"A B", false},  {"A.B", false},       {"", false},
               {"AB:C", false},  {"A[1]", false}, {"様式帳票一覧表示", true}, {"ｱｲｳ", true},
               {"A~", false},    {"A_B", true}};
  for (const auto& c : cases) EXPECT_EQ(formu::IsValidFileName(sj(c.name)), c.ok) << c.name;
  // A lead byte at the end is no character.
  EXPECT_FALSE(formu::IsValidFileName("AB\x82"));
}

TEST(FormNames, OldFormTest) {
  Forms w;
  EXPECT_EQ(formu::OldFormPath(w.f, "ABC.CFD"), sj("B:\\HYO\\ABC.表"));
  // Knowing the path is not enough; the test turns true once the file is there.
  EXPECT_FALSE(formu::OldFormExists(w.f, "ABC.CFD"));
  qortest::write_file(Forms::host(sj("B:\\HYO\\ABC.表")), "old");
  EXPECT_TRUE(formu::OldFormExists(w.f, "ABC.CFD"));
}
