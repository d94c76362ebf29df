#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../src/objlist_peek.h"
#include "prntools/prntools.h"

TEST(ObjList, ItemsGrowthAndInvalidLists) {
  TqdObjList* l = ObjList_Create(0, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(prntools::objlist_index_capacity(l), 1024);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(ObjList_Append(l, &i, 4), 0);
  EXPECT_EQ(prntools::objlist_index_capacity(l), 1024);
  // The 1025th item grows both tables by one step; data grows past 4096.
  ASSERT_EQ(ObjList_Append(l, nullptr, 6000), 0);
  EXPECT_EQ(prntools::objlist_index_capacity(l), 2048);
  EXPECT_EQ(prntools::objlist_data_capacity(l), 4096 + 4096 * 2);
  EXPECT_EQ(ObjList_Count(l), 1025);

  int v = 0, len = 0;
  ASSERT_EQ(ObjList_Get(l, 7, &v, &len), 0);
  EXPECT_EQ(v, 6);
  EXPECT_EQ(len, 4);
  std::vector<uint8_t> big(6000, 1);
  ASSERT_EQ(ObjList_Get(l, 1025, big.data(), &len), 0);
  EXPECT_EQ(len, 6000);
  EXPECT_EQ(big[5999], 0);  // appended as zeros
  EXPECT_EQ(ObjList_Get(l, 0, nullptr, nullptr), -9585);
  EXPECT_EQ(ObjList_Get(l, 1026, nullptr, nullptr), -9585);
  const uint8_t* data = nullptr;
  int32_t used = 0;
  ASSERT_EQ(ObjList_Data(l, &data, &used), 0);
  EXPECT_EQ(used, 1024 * 4 + 6000);

  ASSERT_EQ(ObjList_Reset(l), 0);
  EXPECT_EQ(ObjList_Count(l), 0);
  EXPECT_EQ(prntools::objlist_index_capacity(l), 1024);

  // Anything not made here is refused without being read.
  alignas(8) uint8_t fake[128];
  std::memset(fake, 0x12, sizeof fake);
  auto* bogus = reinterpret_cast<TqdObjList*>(fake);
  EXPECT_EQ(ObjList_Append(bogus, &v, 4), -9582);
  EXPECT_EQ(ObjList_Count(bogus), 0);
  EXPECT_EQ(ObjList_Get(bogus, 1, nullptr, nullptr), -9584);
  EXPECT_EQ(ObjList_Data(nullptr, nullptr, nullptr), -9802);
  EXPECT_EQ(ObjList_Reset(bogus), -9808);
  EXPECT_EQ(ObjList_Append(l, &v, -1), -9583);
  EXPECT_EQ(ObjList_Destroy(l), 0);
  EXPECT_EQ(ObjList_Count(l), 0);  // destroyed lists are no longer valid
}
