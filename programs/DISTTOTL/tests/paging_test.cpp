/*
 * Checks the page layout in two ways: the order of parcel lines and empty lines, drawn as a short
 * text, and the first and last parcels and areas of each page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paging.h"

namespace {

using disttotl::Layout;
using disttotl::Parcel;

// The lines as text: a digit per line (the parcel index), "." for an empty
// line, "|" at each page end of the lines.
std::string lines_of(const Layout& l, int page_size) {
  std::string s;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    // The mark goes before the first line of the next page, so a full last page has none after it.
    // Parcel indexes must stay below 10 to remain one digit.
    if (i > 0 && i % size_t(page_size) == 0) s += '|';
    s += l.lines[i].parcel < 0 ? '.' : char('0' + l.lines[i].parcel);
  }
  return s;
}

Parcel parcel(int32_t district, int32_t lines, double area, const char* display) {
  return Parcel{district, lines, area, display, true};
}

TEST(Paging, PageSizeBelowOneIsRefused) {
  Layout l;
  EXPECT_FALSE(disttotl::LAY_OUT_PAGES({parcel(1, 1, 1, "1")}, 0, &l));
  EXPECT_FALSE(disttotl::LAY_OUT_PAGES({parcel(1, 1, 1, "1")}, -3, &l));
  // Both refused calls used the same layout, and neither left anything in it.
  EXPECT_TRUE(l.lines.empty());
  EXPECT_TRUE(l.pages.empty());
}

TEST(Paging, LinesAndPageEnds) {
  struct Case {
    const char* what;
    std::vector<Parcel> parcels;
    std::string want;
    size_t pages;
  };
  // All cases use pages of 5 lines. In the first, three lines are taken and the fourth parcel
  // needs three, so two empty lines close the page. In the third, seven lines split into four and
  // three, and the last page stays short.
  const std::vector<Case> cases = {
      {"three lines at p - 2 open a new page",
       {parcel(1, 1, 1, "1"), parcel(1, 1, 1, "2"), parcel(1, 1, 1, "3"), parcel(1, 3, 1, "4")},
       "012..|333", 2},
      {"a page that ends at its last line gets no empty lines",
       {parcel(1, 2, 1, "1"), parcel(1, 3, 1, "2"), parcel(1, 1, 1, "3")}, "00111|2", 2},
      {"a parcel longer than a page starts where it stands",
       {parcel(1, 1, 1, "1"), parcel(1, 7, 1, "2")}, "01111|111", 2},
      {"a new district opens a new page", {parcel(1, 1, 1, "1"), parcel(2, 1, 1, "2")}, "0....|1", 2},
      {"a parcel without information is left out",
       {parcel(1, 1, 1, "1"), Parcel{1, 1, 1, "2", false}, parcel(1, 1, 1, "3")}, "02", 1},
  };
  for (const auto& c : cases) {
    Layout l;
    ASSERT_TRUE(disttotl::LAY_OUT_PAGES(c.parcels, 5, &l)) << c.what;
    EXPECT_EQ(lines_of(l, 5), c.want) << c.what;
    EXPECT_EQ(l.pages.size(), c.pages) << c.what;
  }
}

TEST(Paging, PageValuesAndDistrictTotals) {
  Layout l;
  ASSERT_TRUE(disttotl::LAY_OUT_PAGES({parcel(1000, 3, 12.3455, "1"), parcel(1000, 3, 0.7, "2"),
                                       parcel(1002, 1, 5.0, "7")},
                                      4, &l));
  // With 4 lines a page, the second parcel does not fit the one line left and opens page 2; the
  // new district opens page 3.
  ASSERT_EQ(l.pages.size(), 3u);
  EXPECT_EQ(l.pages[0].first, "1");
  EXPECT_EQ(l.pages[0].last, "1");
  EXPECT_DOUBLE_EQ(l.pages[0].page_area, 12.346);  // half up at 3 decimals
  EXPECT_DOUBLE_EQ(l.pages[1].page_area, 0.7);
  // The total covers both pages of district 1000, while the page area beside it is this page's
  // own.
  EXPECT_DOUBLE_EQ(l.pages[1].district_area, 13.046);
  EXPECT_EQ(l.pages[1].naming_district, 1000);
  EXPECT_EQ(l.pages[2].naming_district, 1002);
  EXPECT_DOUBLE_EQ(l.pages[2].district_area, 5.0);  // reset by the new district
}

TEST(Paging, ParcelOverAPageEndClosesWithRunningValues) {
  Layout l;
  ASSERT_TRUE(disttotl::LAY_OUT_PAGES({parcel(1, 1, 2.0, "1"), parcel(1, 6, 3.0, "2")}, 4, &l));
  ASSERT_EQ(l.pages.size(), 2u);
  EXPECT_EQ(l.pages[0].first, "1");
  EXPECT_EQ(l.pages[0].last, "2");
  // The second parcel is already the last shown on this page, but its 3.0 counts on the next page,
  // where its lines end.
  EXPECT_DOUBLE_EQ(l.pages[0].page_area, 2.0);
  EXPECT_EQ(l.pages[1].first, "2");
  EXPECT_DOUBLE_EQ(l.pages[1].page_area, 3.0);
  EXPECT_DOUBLE_EQ(l.pages[1].district_area, 5.0);
}

}  // namespace
