// The point and contour buffers: block boundaries, the 30000 limit (and its
// log entry), vertex acceptance, and no freed block touched after a finish.
#include "core/logfile.h"
#include "core/pointbuf.h"
#include "fixture.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;

conta_point_rec v(double x, double y, float ps = 1.0f) { return conta_point_rec{x, y, 0.0, ps, ps}; }

TEST(PointBuffer, BlocksAndTheLimit) {
  qortest::TempWorkspace ws;
  LOGOUTINIT();
  struct Where {
    int32_t index, block, pos;
  } where[] = {{1, 1, 1}, {3000, 1, 3000}, {3001, 2, 1}, {30000, 10, 3000}};
  for (const Where& w : where) {
    int32_t b = 0, p = 0;
    GETHEEPADDRESS(w.index, &b, &p);
    EXPECT_EQ(b, w.block) << w.index;
    EXPECT_EQ(p, w.pos) << w.index;
  }

  POINT_BUFFER_INIT();
  for (int i = 1; i <= 3000; ++i) POINT_BUFFER_PUT(coord_rec{double(i), -double(i)});
  EXPECT_EQ(point_blocks_held(), 1);
  POINT_BUFFER_PUT(coord_rec{3001, -3001});
  EXPECT_EQ(point_blocks_held(), 2);
  coord_rec p{0, 0};
  POINT_BUFFER_GET(3001, &p);
  EXPECT_EQ(p.x, 3001);
  coord_rec keep{7, 7};
  POINT_BUFFER_GET(0, &keep);
  POINT_BUFFER_GET(3002, &keep);
  EXPECT_EQ(keep.x, 7);

  for (int i = 3002; i <= 30001; ++i) POINT_BUFFER_PUT(coord_rec{double(i), 0});
  EXPECT_EQ(POINT_BUFFER_MAX(), 30000);
  POINT_BUFFER_GET(30000, &p);
  EXPECT_EQ(p.x, 30000);
  // The drop is logged once per fill.
  POINT_BUFFER_PUT(coord_rec{1, 1});
  std::string log = qortest::read_file(host(log_name()));
  EXPECT_NE(log.find("CODE,S080,30000"), std::string::npos);
  EXPECT_EQ(log.find("CODE,S080,30000"), log.rfind("CODE,S080,30000"));

  // INIT keeps the blocks for reuse; the heap close frees them.
  POINT_BUFFER_INIT();
  EXPECT_EQ(POINT_BUFFER_MAX(), 0);
  EXPECT_EQ(point_blocks_held(), 10);
  POINTBUFFERHEEPCLOSE();
  EXPECT_EQ(point_blocks_held(), 0);
  POINT_BUFFER_PUT(coord_rec{5, 6});
  POINT_BUFFER_GET(1, &p);
  EXPECT_EQ(p.y, 6);
  POINTBUFFERHEEPCLOSE();
}

TEST(ContourBuffer, AcceptanceAndFinish) {
  qortest::TempWorkspace ws;
  CONTA_POINT_BUFFER_INIT();
  CONTA_POINT_BUFFER_PUT_ONLY(v(0, 0, 0.0f));  // first without parameters: dropped
  EXPECT_EQ(CONTA_POINT_BUFFER_COUNT(), 0);
  CONTA_POINT_BUFFER_PUT_ONLY(v(1, 1));
  CONTA_POINT_BUFFER_PUT_ONLY(v(1.000005, 0.999995));  // same place within 0.00001
  CONTA_POINT_BUFFER_PUT_ONLY(v(2, 1, 0.0f));          // later vertices need no parameter
  EXPECT_EQ(CONTA_POINT_BUFFER_COUNT(), 2);
  conta_point_rec got = v(9, 9);
  EXPECT_FALSE(CONTA_POINT_BUFFER_GET_ONLY(0, &got));
  EXPECT_FALSE(CONTA_POINT_BUFFER_GET_ONLY(3, &got));
  EXPECT_EQ(got.x, 9);
  EXPECT_TRUE(CONTA_POINT_BUFFER_GET_ONLY(2, &got));
  EXPECT_EQ(got.x, 2);

  // Finish leaves an empty buffer: a second run without INIT never reaches
  // the freed blocks.
  CONTA_POINT_BUFFER_FINISH();
  EXPECT_EQ(CONTA_POINT_BUFFER_COUNT(), 0);
  EXPECT_EQ(conta_blocks_held(), 0);
  EXPECT_FALSE(CONTA_POINT_BUFFER_GET_ONLY(1, &got));
  CONTA_POINT_BUFFER_PUT_ONLY(v(5, 5));
  EXPECT_TRUE(CONTA_POINT_BUFFER_GET_ONLY(1, &got));
  EXPECT_EQ(got.x, 5);
  CONTA_POINT_BUFFER_FINISH();
}

TEST(ContourBuffer, BlockBoundaryAndLimit) {
  qortest::TempWorkspace ws;
  LOGOUTINIT();
  CONTA_POINT_BUFFER_INIT();
  for (int i = 1; i <= 3001; ++i) CONTA_POINT_BUFFER_PUT_ONLY(v(i, 0));
  EXPECT_EQ(conta_blocks_held(), 2);
  for (int i = 3002; i <= 30005; ++i) CONTA_POINT_BUFFER_PUT_ONLY(v(i, 0));
  EXPECT_EQ(CONTA_POINT_BUFFER_COUNT(), 30000);
  conta_point_rec got{};
  EXPECT_TRUE(CONTA_POINT_BUFFER_GET_ONLY(30000, &got));
  EXPECT_EQ(got.x, 30000);
  EXPECT_NE(qortest::read_file(host(log_name())).find("CODE,S080,30000"), std::string::npos);
  CONTA_POINT_BUFFER_FINISH();
}

}  // namespace

namespace {

using namespace cnvrtr;

TEST(ContourInterpolation, SegmentsBecomeAtMostTenPoints) {
  qortest::TempWorkspace ws;
  POINT_BUFFER_INIT();
  // Straight line, both tangents along it: nine points 1.0 apart, then the end.
  CONTA_POINT_BUFFER_PUT(conta_point_rec{0, 0, 0, 0, 0});
  CONTA_POINT_BUFFER_PUT(conta_point_rec{10, 0, 0, 0, 0});
  ASSERT_EQ(POINT_BUFFER_MAX(), 11);
  for (int i = 1; i <= 11; ++i) {
    coord_rec p{-1, -1};
    POINT_BUFFER_GET(i, &p);
    EXPECT_NEAR(p.x, i - 1, 1e-9) << i;
    EXPECT_NEAR(p.y, 0, 1e-12) << i;
  }
  // A repeated vertex adds no inner points but is appended itself.
  CONTA_POINT_BUFFER_PUT(conta_point_rec{10, 0, 0, 0, 0});
  EXPECT_EQ(POINT_BUFFER_MAX(), 12);
  // A quarter turn: the inner points leave the chord, the end is exact.
  POINT_BUFFER_INIT();
  CONTA_POINT_BUFFER_PUT(conta_point_rec{0, 0, 0, 0, 0});
  CONTA_POINT_BUFFER_PUT(conta_point_rec{10, 10, 1.5707963267948966, 0, 0});
  ASSERT_EQ(POINT_BUFFER_MAX(), 11);
  coord_rec mid{}, end{};
  POINT_BUFFER_GET(6, &mid);
  POINT_BUFFER_GET(11, &end);
  EXPECT_GT(mid.x, mid.y);  // bulges below the chord y = x
  EXPECT_EQ(end.x, 10);
  EXPECT_EQ(end.y, 10);
  POINTBUFFERHEEPCLOSE();
}

}  // namespace
