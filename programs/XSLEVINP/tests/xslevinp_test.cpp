// The field-book input's modules in process: station names, the point
// records by kind, the symbol icons.
#include <gtest/gtest.h>

#include <string>

#include "point_rows.h"
#include "qcore/record.h"
#include "xslevinp.h"

namespace {

using namespace xslevinp;

// The station number is the distance divided by the pitch and rounded down, so the remainder stays
// from 0 up to the pitch: -5.0 gives -1 and +15.00, as -1 * 20 + 15 = -5. A zero remainder is left
// out with its plus sign.
TEST(StationName, PitchTwentyNamesAndNegativeRemainders) {
  struct Case {
    double added;
    const char* want;
  } cases[] = {{45.5, "NO.2+5.50"}, {40.0, "NO.2"}, {-20.0, "NO.-1"}, {0.0, "NO.0"}, {-5.0, "NO.-1+15.00"}};
  for (const Case& c : cases) {
    std::string want = c.want;
    // The name comes back blank padded to 16, so the comparison covers the padding as well.
    want.resize(16, ' ');
    EXPECT_EQ(station_name("NO.", c.added, 20.0, 0.0, 2), want) << c.added;
  }
}

TEST(PointRows, SlopeAndRatioDistanceHeadingsEndInTheMetreMark) {
  struct Case { uint8_t kind; const char* name; };
  const Case marked[] = {{4, "斜距離"}, {5, "斜距離"}, {6, "斜距離"}, {10, "斜距離"},
                         {7, "比距離"}, {11, "比距離"}};
  for (const Case& c : marked) {
    const std::string h = rows::heading(c.kind);
    // An assertion that ends the test, because substr throws on a heading shorter than its start
    // position.
    ASSERT_EQ(h.size(), 76u);
    EXPECT_EQ(h.substr(21, 8), std::string(c.name) + "\xF0\x8A") << int(c.kind);
  }
  // Other distance headings keep their text.
  EXPECT_EQ(rows::heading(8).substr(21, 8), "横断距離");
  EXPECT_EQ(rows::heading(14).substr(21, 8), "水平距離");
}

TEST(PointRows, KindCodesTypedAndShown) {
  // typed code -> internal kind -> shown code
  const int typed[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // The order breaks after code 7: codes 8 and 9 give 12 and 13, while code 10 goes back to 11.
  const uint8_t internal[] = {2, 3, 4, 5, 6, 7, 8, 12, 13, 11, 14};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(rows::kind_of_code(typed[i], rows::kEmpty), internal[i]) << typed[i];
    EXPECT_EQ(rows::code_of_kind(internal[i]), typed[i]);
  }
  // Kinds 6 and 10 share code 5, as 8 and 9 share code 7. Typing the code already shown must
  // therefore keep the auxiliary kind.
  EXPECT_EQ(rows::kind_of_code(5, 10), 10);
  EXPECT_EQ(rows::kind_of_code(7, 9), 9);
  EXPECT_EQ(rows::code_of_kind(9), 7);
  EXPECT_EQ(rows::code_of_kind(10), 5);
}

TEST(PointRows, AuxiliaryFlagsAndSides) {
  rows::Rec r = rows::empty();
  rows::clear(r, 6);
  rows::Value v;
  v.i = 1;
  rows::put(r, 13, v, false);
  EXPECT_EQ(r[0], 10);
  EXPECT_EQ(rows::code_of_kind(r[0]), 5);
  v.i = 0;
  rows::put(r, 13, v, false);
  EXPECT_EQ(r[0], 6);
  rows::clear(r, 8);
  // v.i is still 0 here, so the last argument alone turns 8 into 9.
  rows::put(r, 13, v, true);
  EXPECT_EQ(r[0], 9);
  rows::put(r, 13, v, false);
  EXPECT_EQ(r[0], 8);
  v.i = 2;
  rows::put(r, 1, v, false);
  EXPECT_EQ(r[12], 0);
  EXPECT_EQ(rows::get(r, 1).i, 2);
}

TEST(SymbolIcons, FirstGlyphsOfTheParts) {
  struct Case {
    // A negative part is looked up too: -3 in group 4 has a glyph.
    int group, part, want;
  } cases[] = {{1, 1, 33}, {1, 5, 49}, {1, 6, 0},    {1, 7, 53},    {1, 22, 113}, {2, 9, 205},
               {2, 21, 173}, {2, 45, 189}, {4, 7, 141}, {4, 8, 0},  {4, 15, 169}, {4, 28, 0},
               {4, 49, 145}, {4, -3, 125}, {99, 23, 647}, {99, 18, 0}, {3, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(PARTS_ICON_IDX_GET(c.group, c.part), c.want) << c.group << " " << c.part;
}

}  // namespace
