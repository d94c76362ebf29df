#include <gtest/gtest.h>

#include <vector>

#include "cadlist/selection.h"

namespace {

std::vector<int32_t> selected(const std::vector<std::pair<int, int32_t>>& filled, bool* any) {
  cadlist::Selection s = cadlist::empty_selection();
  for (const auto& [at, code] : filled) s[size_t(at - 1)] = cadlist::SEL_ENTRY{0, code};
  std::vector<cadlist::SEL_ENTRY> list;
  *any = cadlist::GET_CKU_RTN(s, &list);
  std::vector<int32_t> codes;
  for (const auto& e : list) codes.push_back(e.code);
  return codes;
}

TEST(Selection, ListedInSheetOrderUpToTheSecondEmptyEntry) {
  bool any = false;
  EXPECT_EQ(selected({{1, 11}, {2, 12}, {3, 13}}, &any), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_TRUE(any);
  // An empty entry at 2 is skipped; a second one at 5 ends the list.
  EXPECT_EQ(selected({{1, 11}, {3, 13}, {4, 14}}, &any), (std::vector<int32_t>{11, 13, 14}));
  // Empty entries at 2 and 3: the list ends after entry 1.
  EXPECT_EQ(selected({{1, 11}, {4, 14}}, &any), (std::vector<int32_t>{11}));
  EXPECT_TRUE(any);
  EXPECT_TRUE(selected({}, &any).empty());
  EXPECT_FALSE(any);
}

}  // namespace
