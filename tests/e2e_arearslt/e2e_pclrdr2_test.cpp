// PCLRDR2 under qorhost: parcels of 3, 24 and 25 vertices, a pick through
// a figure of kind 38, a face that cannot be used and one without points;
// the rows and header items read back from the sheet the host stored.
#include "arearslt_fixture.h"

namespace {

using E2ePclrdr2 = arearslt_e2e::AreaResults;

TEST_F(E2ePclrdr2, TriangleGivesFourRowsClosedOnTheFirstPoint) {
  Read r = read(triangle, 501);
  ASSERT_EQ(r.answer, 0) << r.out;
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(qor::pstr_view(r.rows[0].name), " 00021#K21");
  EXPECT_EQ(qor::pstr_view(r.rows[0].disp), "K21");
  EXPECT_EQ(r.rows[1].y, 12.0);
  EXPECT_EQ(std::memcmp(&r.rows[3], &r.rows[0], 74), 0);
  EXPECT_EQ(item_value<int16_t>(r.sheet, 25), 1);
  EXPECT_EQ(item_text(r.sheet, 1), "7-1");
  EXPECT_EQ(item_text(r.sheet, 2), "    10#7-1");
  EXPECT_EQ(item_value<int32_t>(r.sheet, 3), triangle);
  EXPECT_EQ(item_value<int32_t>(r.sheet, 4), 12003);
  EXPECT_EQ(item_text(r.sheet, 5), std::string("三丁目") + std::string(14, ' '));
  EXPECT_EQ(qor::trim_right(item_text(r.sheet, 32)), "本町");
  EXPECT_EQ(qor::trim_right(item_text(r.sheet, 28)), "山田太郎");
  EXPECT_EQ(item_value<double>(r.sheet, 43), 54.25);
}

TEST_F(E2ePclrdr2, RowsAndPagesAtTheTwentyFifthRow) {
  struct Case { const char* what; int32_t* entity; int32_t sheet; size_t rows; int16_t pages; };
  const Case cases[] = {{"24 vertices", &v24, 502, 25, 1}, {"25 vertices", &v25, 503, 26, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read r = read(*c.entity, c.sheet);
    ASSERT_EQ(r.answer, 0) << r.out;
    EXPECT_EQ(r.rows.size(), c.rows);
    EXPECT_EQ(item_value<int16_t>(r.sheet, 25), c.pages);
  }
}

TEST_F(E2ePclrdr2, KindThirtyEightPickIsReReadByName) {
  Read r = read(tin, 504);
  ASSERT_EQ(r.answer, 0) << r.out;
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(qor::pstr_view(r.rows[0].name), " 00021#K21");
  // The id of the parcel found by the name, not the picked figure's.
  EXPECT_NE(item_value<int32_t>(r.sheet, 3), tin);
}

TEST_F(E2ePclrdr2, UnusableFaceAndFaceWithoutPoints) {
  Read bad = read(unusable, 505);
  EXPECT_EQ(bad.answer, 3) << bad.out;
  EXPECT_TRUE(bad.rows.empty());
  EXPECT_EQ(item_text(bad.sheet, 2), "(none)");
  // A face whose information word marks an open boundary piece is no
  // parcel: refused as the area routine refuses it.
  int32_t piece = 0;
  with_servers([&] {
    piece = file_parcel("    17#B1", {{0, 0}, {0, 20}, {20, 20}}, 600);
    PUT_FACE_INF(edb, piece, 1);
  });
  Read open = read(piece, 507);
  EXPECT_EQ(open.answer, 3) << open.out;
  EXPECT_TRUE(open.rows.empty());
  Read none = read(pointless, 506);
  EXPECT_EQ(none.answer, 2) << none.out;
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(item_text(none.sheet, 2), "    14#11");
  EXPECT_EQ(item_text(none.sheet, 25), "(none)");
}

}  // namespace
