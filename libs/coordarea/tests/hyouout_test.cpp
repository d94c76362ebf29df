// The computation sheet's names and texts: the sheet name by edition with
// the land number cut to 9 characters, the progress line, the point names
// by display selection.
#include <gtest/gtest.h>

#include <string>

#include "coordarea/hyouout.h"
#include "coordarea/sheet_texts.h"
#include "qcore/text.h"

namespace {

using namespace coordarea;

TEST(Hyouout, SheetNames) {
  using hyou::Edition;
  EXPECT_EQ(hyou::SHEET_NAME(Edition::Named, "12-3"), "座面名有 12-3");
  EXPECT_EQ(hyou::SHEET_NAME(Edition::Unnamed, "12-3"), "座面名無 12-3");
  // Twelve characters: the first nine.
  EXPECT_EQ(hyou::SHEET_NAME(Edition::Named, "123456789ABC"), "座面名有 123456789");
  // Double-byte characters count as one each; 20 bytes at most, never
  // ending inside a character.
  EXPECT_EQ(hyou::SHEET_NAME(Edition::Named, "一二三四五六七八九十"), "座面名有 一二三四五");
  EXPECT_EQ(hyou::SHEET_NAME(Edition::Named, "1一二三四五六七八"), "座面名有 1一二三四五");
  EXPECT_EQ(hyou::SHEET_NAME(Edition::Named, ""), "座面名有 ");
}

TEST(Hyouout, ProgressLine) {
  EXPECT_EQ(hyou::PROGRESS_PARCEL(qor::PStr("     1#1").raw()), "画地     1#1" + std::string(15, ' '));
  const std::string longer(30, 'A');
  EXPECT_EQ(hyou::PROGRESS_PARCEL(qor::PStr(longer).raw()), "画地" + std::string(23, 'A'));
  // A double-byte character across byte 23 is left out whole.
  const std::string name = std::string(22, 'A') + "地";
  EXPECT_EQ(hyou::PROGRESS_PARCEL(qor::PStr(name).raw()), "画地" + std::string(22, 'A') + " ");
}

TEST(Hyouout, PointNamesBySelection) {
  struct Case {
    int selection;
    const char* name;
    const char* shown;
  } cases[] = {
      {0, " 00021#K21   ", " K21"},
      {3, " 00021#K21", " K21"},
      {1, " 00021#K21", "        00021"},
      {2, " 00021#K21", " 00021:K21"},
      {0, "NOHASH  ", "NOHASH"},
      {7, " 00021#K21", " 00021#K21"},
  };
  for (const auto& c : cases) EXPECT_EQ(SHT_DISP_SP(c.name, c.selection), c.shown) << c.selection;
}

}  // namespace
