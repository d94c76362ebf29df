// The cross sections the earthwork computation reads from the current
// route: planned sections by distance, the ground line 1 of a station in
// offset order, the stations with a ground line; nothing without a route.
#include "hwydat/sections.h"

#include <gtest/gtest.h>

#include <vector>

#include "hwydat/hwydat.h"
#include "qortest/tempdir.h"

namespace {

using namespace hwydat;

TEST(Sections, PlannedSectionsAndGroundLinesOfTheCurrentRoute) {
  qortest::TempWorkspace ws;
  PLAN_SECTION p{};
  EXPECT_FALSE(planned_section(20, p));  // no current route
  EXPECT_TRUE(ground_line(20).empty());
  ASSERT_TRUE(set_current_route("B:\\ROAD\\R1"));
  for (double d : {40.0, 20.0, 40.0}) ASSERT_TRUE(put_planned_section("B:\\ROAD\\R1", {d, d / 10, 3, 3, 2, 2, 1, 1.5}));
  ASSERT_TRUE(put_planned_section("B:\\ROAD\\R2", {30, 1, 3, 3, 2, 2, 1, 1.5}));
  ASSERT_TRUE(planned_section(40.0004, p));
  EXPECT_EQ(p.height, 4.0);
  EXPECT_EQ(p.fill_slope, 1.5);
  EXPECT_FALSE(planned_section(30, p));  // another route's
  EXPECT_EQ(qortest::read_file(route_folder("B:\\ROAD\\R1") + "/KEIKAKU.DAT").size(), 2 * sizeof(PLAN_SECTION));

  // A second line 1 of a station replaces the first; the points come in
  // offset order whatever the members' order.
  ASSERT_TRUE(put_ground_line("B:\\ROAD\\R1", 20, {{-6, 1}, {0, 2}}));
  ASSERT_TRUE(put_ground_line("B:\\ROAD\\R1", 20, {{6, 1.5}, {-6, 1}, {0, 2}}));
  ASSERT_TRUE(put_ground_line("B:\\ROAD\\R1", 0, {{-6, 3}, {6, 3}}));
  const auto line = ground_line(20);
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].offset, -6);
  EXPECT_EQ(line[1].height, 2);
  EXPECT_EQ(line[2].offset, 6);
  EXPECT_TRUE(ground_line(40).empty());
  EXPECT_EQ(ground_stations(), (std::vector<double>{0, 20}));
}

}  // namespace
