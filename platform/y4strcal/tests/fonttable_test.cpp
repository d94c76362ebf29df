// The system font table by kind.
#include <gtest/gtest.h>

#include <vector>

#include "y4strcal/y4strcal.h"

namespace {

// Fetches the table for a kind, checks its entries and returns the font numbers. It then repeats
// the call without a table, which must give the same count.
std::vector<int16_t> fonts(int16_t kind) {
  FNT_ENTRY table[kSystemFontMax] = {};
  int16_t n = -1;
  GETQORFONTTABLE(kind, &n, table);
  std::vector<int16_t> out;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(table[i].type, kind == 2 ? table[i].type : kind);
    EXPECT_GT(table[i].name[0], 0);
    out.push_back(table[i].font);
  }
  int16_t counted = -1;
  GETQORFONTTABLE(kind, &counted, nullptr);
  EXPECT_EQ(counted, n);
  return out;
}

TEST(SystemFontTable, StandardFontsByKind) {
  EXPECT_EQ(fonts(0), (std::vector<int16_t>{0, 1, 2}));
  // The three system fonts are of type 0, so kind 1 finds none, while kind 2 takes every type.
  EXPECT_TRUE(fonts(1).empty());
  EXPECT_EQ(fonts(2), (std::vector<int16_t>{0, 1, 2}));
  EXPECT_TRUE(fonts(7).empty());
}

}  // namespace
