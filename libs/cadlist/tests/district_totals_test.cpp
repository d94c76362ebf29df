// The district total table of the accuracy-control lists.
#include <gtest/gtest.h>

#include "cadlist/district_totals.h"

namespace cadlist {
namespace {

// Gives a table of the given list kind and decimals with each aza selected; put then files by the
// thousands of the district code.
DistrictTotals totals(AccList list, int32_t d, std::vector<int32_t> aza) {
  DistrictTotals t;
  t.list = list;
  t.decimals = d;
  for (int32_t a : aza) t.selected.push_back({0, a});
  return t;
}

// Pins the edges of the classes: 79 is still ordinary, 81 alone is road, and 82, 83 and 91 are
// water. The other codes tried, -1 included, fall to kOtherNarrow.
TEST(DistrictTotals, LandClasses) {
  struct Case {
    int32_t code;
    LandClass c;
  } cases[] = {{0, kOrdinary},   {79, kOrdinary}, {80, kOtherNarrow}, {81, kRoad},
               {82, kWater},     {83, kWater},    {84, kOtherNarrow}, {90, kOtherNarrow},
               {91, kWater},     {92, kOtherNarrow}, {-1, kOtherNarrow}};
  for (const Case& c : cases) EXPECT_EQ(land_class(c.code), c.c) << c.code;
}

// With only aza 12 selected, 999 (aza 0) and 13001 (aza 13) are turned away without an entry.
TEST(DistrictTotals, FilesOnlySelectedDistricts) {
  DistrictTotals t = totals(AccList::Lareaacc, 2, {12});
  EXPECT_EQ(t.put(999, 1, 5.0), PutStatus::NotSelected);
  EXPECT_EQ(t.put(13001, 1, 5.0), PutStatus::NotSelected);
  EXPECT_EQ(t.put(12002, 81, 1.005), PutStatus::Filed);
  EXPECT_EQ(t.put(12001, 1, 12.345), PutStatus::Filed);
  EXPECT_EQ(t.put(12001, 91, 0.7), PutStatus::Filed);
  // 12002 was filed first, so entry 0 is 12001 only after the sort.
  t.sort();
  ASSERT_EQ(t.entries.size(), 2u);
  const CSK_ENTRY& e = t.entries[0];
  EXPECT_EQ(e.code, 12001);
  EXPECT_EQ(e.aza, 12);
  EXPECT_DOUBLE_EQ(e.sums[kOrdinary], 12.35);  // half up at d = 2 before adding
  EXPECT_DOUBLE_EQ(e.sums[kWater], 0.7);
  EXPECT_DOUBLE_EQ(e.sums[kAllParcels], 13.05);
  EXPECT_EQ(e.counts[kAllParcels], 2);
  EXPECT_EQ(t.entries[1].counts[kRoad], 1);
  EXPECT_EQ(t.index_of(12002), 1);
  EXPECT_EQ(t.index_of(12003), -1);
}

// Rounding happens at every put, so small areas can vanish: two of 0.04 at one decimal total 0.0,
// not 0.1. In the second list 1.5 becomes 2 and adding 2.4 ends at 4; counted80 counts just the
// code 80 parcel, while both parcels enter the overall count.
TEST(DistrictTotals, ListVariants) {
  DistrictTotals one = totals(AccList::Lndrdjs1, 1, {12});
  one.put(12001, 1, 0.04);
  one.put(12001, 1, 0.04);  // 0.0 + 0.04 -> 0.0, then 0.04 -> 0.0: the sum is rounded each time
  EXPECT_DOUBLE_EQ(one.entries[0].sums[kAllParcels], 0.0);
  DistrictTotals two = totals(AccList::Lndrdjs2, 0, {12});
  two.put(12001, 80, 1.5);
  two.put(12001, 81, 2.4);
  EXPECT_DOUBLE_EQ(two.entries[0].sums[kAllParcels], 4.0);
  EXPECT_EQ(two.entries[0].counts[kAllParcels], 2);
  EXPECT_EQ(two.entries[0].counted80, 1);
}

// 500 districts are kept; the 501st finds the table full and adds nothing.
TEST(DistrictTotals, FullAtFiveHundred) {
  // Codes 1000 to 1500 all belong to the selected aza 1, so the refusal of 1500 comes from the
  // size limit and not from the selection.
  DistrictTotals t = totals(AccList::Lareaacc, 0, {1});
  for (int32_t i = 0; i < 500; ++i) ASSERT_EQ(t.put(1000 + i, 1, 1.0), PutStatus::Filed);
  EXPECT_EQ(t.put(1500, 1, 1.0), PutStatus::Full);
  EXPECT_EQ(t.put(1499, 1, 1.0), PutStatus::Filed);  // a known district still adds
  EXPECT_EQ(t.entries.size(), 500u);
}

// Districts 12001 and 12002 share one entry, which makes two entries for three districts. Adding
// to aza 14, which has none, is ignored and reads back as 0.
TEST(AzaAreas, OnePerAzaOfTheTable) {
  DistrictTotals t = totals(AccList::Lareaacc, 0, {12, 13});
  t.put(12001, 1, 1);
  t.put(13001, 1, 1);
  t.put(12002, 1, 1);
  AzaAreas a;
  a.build(t);
  ASSERT_EQ(a.entries.size(), 2u);
  EXPECT_TRUE(a.has(13));
  EXPECT_FALSE(a.has(14));
  a.add(12, 12.345);
  a.add(12, 0.7);
  a.add(14, 5);
  // The fractions 0.345 and 0.7 add up to 1.045, whose whole unit is carried into the 12.
  EXPECT_EQ(MEN_STR(2, a.get(12).whole, a.get(12).fraction), "     13.05");
  EXPECT_EQ(a.get(14).whole, 0);
}

}  // namespace
}  // namespace cadlist
