#include <gtest/gtest.h>

#include <cstdint>

#include "prntools/prntools.h"

namespace {

// The suite's Japanese faces (fonts-ipafont) are installed wherever it runs.
TEST(FontSearch, FindsByFaceNameWithAndWithoutTheCache) {
  uint8_t lf[60] = {};
  EXPECT_EQ(TqdFont_Find(nullptr, lf), -9398);
  EXPECT_EQ(TqdFont_Find("", lf), -9399);
  for (bool cached : {false, true}) {
    if (cached) {
      ASSERT_EQ(TqdFont_CacheOpen(), 0);
    }
    ASSERT_EQ(TqdFont_Find("IPA P明朝", lf), 0) << cached;
    EXPECT_EQ(lf[27] & 2, 2);  // proportional
    EXPECT_EQ(lf[23], 1);
    ASSERT_EQ(TqdFont_Find("@IPAゴシック", lf), 0);
    EXPECT_EQ(lf[27] & 2, 0);  // fixed pitch
    EXPECT_EQ(TqdFont_Find("存在しない書体", lf), -9320);
  }
  EXPECT_EQ(TqdFont_CacheClose(), 0);
}

}  // namespace
