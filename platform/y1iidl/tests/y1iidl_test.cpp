#include <gtest/gtest.h>

#include "y1iidl/y1iidl.h"

TEST(RankTerms, FirstMatchingTermDecides) {
  uint8_t t[kIdlRankTermsSize] = {};
  EXPECT_EQ(Idl_RankTermsLayPenNo(t, 5, 2), -1);  // no terms
  t[0] = 3;
  const uint8_t terms[3][4] = {{5, 0, 2, 23}, {5, 0, 0, 7}, {0, 0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) t[1 + 4 * i + k] = terms[i][k];
  EXPECT_EQ(Idl_RankTermsLayPenNo(t, 5, 2), 23);
  EXPECT_EQ(Idl_RankTermsLayPenNo(t, 5, 3), 7);
  EXPECT_EQ(Idl_RankTermsLayPenNo(t, 6, 3), 1);
  t[0] = 200;  // a count past the block reads six terms at most
  EXPECT_EQ(Idl_RankTermsLayPenNo(t, 9, 9), 1);
  EXPECT_EQ(Idl_RankTermsLayPenNo(nullptr, 1, 1), -1);
}
