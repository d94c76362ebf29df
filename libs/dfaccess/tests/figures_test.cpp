// Arrow and mark expansion.
#include <cmath>

#include "common.h"

using namespace dfatest;

namespace {
// One record of the figure list, decoded from its 50 bytes: a 16-bit kind at offset 0, then six
// doubles from offset 2 (2 + 6 * 8 = 50).
struct Got {
  int16_t kind;
  double v[6];
};
// Reading consumes the list, so a second call without a new definition gives nothing. The guard
// ends the loop after 100 records if the end is never reported.
std::vector<Got> fetch_all() {
  std::vector<Got> out;
  for (int guard = 0; guard < 100; ++guard) {
    uint8_t f[50];
    uint8_t more = 0;
    arrow_devp_rtn(f, &more);
    if (!more) break;
    Got g{qor::ld_i16(f), {}};
    for (int i = 0; i < 6; ++i) g.v[i] = qor::ld_f64(f + 2 + 8 * i);
    out.push_back(g);
  }
  return out;
}
}  // namespace

TEST(DfaFigures, StraightArrowWithHeadsAtBothEnds) {
  arrow_devp_high(std::atan(0.5));
  uint8_t filled = 9;
  arrow_devp_def_ex(3, 3, 1.0, 0, 0, 10, 0, &filled);
  EXPECT_EQ(filled, 0);
  auto f = fetch_all();
  ASSERT_EQ(f.size(), 7u);
  // The head size 1.0 runs back along the shaft, and tan(atan(0.5)) = 0.5 is the offset to each
  // side. The head at (0,0) therefore has its edges through (1, 0.5) and (1, -0.5), the one at
  // (10,0) through (9, -0.5) and (9, 0.5). A kind 0 record ends each head.
  const double want[7][5] = {{2, 0, 0, 10, 0},     {2, 1, 0.5, 0, 0},  {2, 0, 0, 1, -0.5}, {0, 0, 0, 0, 0},
                             {2, 9, -0.5, 10, 0}, {2, 10, 0, 9, 0.5}, {0, 0, 0, 0, 0}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(f[i].kind, want[i][0]) << i;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(f[i].v[k], want[i][k + 1], 1e-12) << i << "," << k;
  }
  // Preset to 1 so that the 0 has to come from the call. On a list read to its end no record is
  // delivered, and a null buffer is accepted.
  uint8_t more = 1;
  arrow_devp_rtn(nullptr, &more);
  EXPECT_EQ(more, 0);
  arrow_devp_rtn(nullptr, &more);
  EXPECT_EQ(more, 0);
  // An unknown kind leaves the previous list.
  arrow_devp_def_ex(3, 3, 1.0, 0, 0, 10, 0, &filled);
  arrow_devp_def_ex(3, 18, 1.0, 0, 0, 10, 0, &filled);
  EXPECT_EQ(fetch_all().size(), 7u);
}

TEST(DfaFigures, FilledHeadsMarkTheirGroups) {
  arrow_devp_high(std::atan(0.5));
  uint8_t filled = 0;
  arrow_devp_def_ex(3, 14, 1.0, 0, 0, 10, 0, &filled);
  EXPECT_EQ(filled, 1);
  std::vector<int> changes, kinds;
  for (;;) {
    uint8_t f[50], change, got;
    arrow_devp_rtn_ex(f, &change, &got);
    if (!got) break;
    changes.push_back(change);
    kinds.push_back(qor::ld_i16(f));
  }
  EXPECT_EQ(kinds, (std::vector<int>{2, 2, 2, 2, 0, 2, 2, 2, 0}));
  // The flag is set on the first line of a head and on its closing kind 0 record, here at indexes
  // 1 and 4, then 5 and 8.
  EXPECT_EQ(changes, (std::vector<int>{0, 1, 0, 0, 1, 1, 0, 0, 1}));
  // Circle heads are built on a zero-length shaft; other kinds are not.
  arrow_devp_def_ex(1, 2, 2.0, 5, 5, 5, 5, &filled);
  EXPECT_EQ(fetch_all().size(), 3u);
  arrow_devp_def_ex(1, 3, 2.0, 5, 5, 5, 5, &filled);
  EXPECT_EQ(fetch_all().size(), 1u);
  // The older call accepts kinds 1..9 and 20 only.
  arrow_devp_def(1, 10, 1.0, 0, 0, 1, 0);
  EXPECT_EQ(fetch_all().size(), 0u);
}

TEST(DfaFigures, ArcShaftUsesTheTangent) {
  arrow_devp_high(std::atan(0.5));
  uint8_t filled;
  // Quarter circle from (1,0) through (cos45, sin45) to (0,1), centre 0.
  arrow_devp_def2_ex(1, 1, 1.0, 1, 0, std::sqrt(0.5), std::sqrt(0.5), 0, 1, &filled);
  auto f = fetch_all();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].kind, 3);
  // At (1,0) the clockwise tangent is (0,-1); left normal (1,0).
  EXPECT_NEAR(f[1].v[0], 1 + 0.5, 1e-12);
  // Start point plus size times tangent plus half a size times normal: (1,0) + (0,-1) + 0.5 *
  // (1,0) = (1.5, -1).
  EXPECT_NEAR(f[1].v[1], -1.0, 1e-12);
}

TEST(DfaFigures, Marks) {
  mark_devp_def(10, 2.0, 0, 0);
  std::vector<std::vector<double>> figs;
  std::vector<int> kinds;
  for (;;) {
    uint8_t f[34], more;
    mark_devp_rtn(f, &more);
    if (!more) break;
    kinds.push_back(qor::ld_i16(f));
    figs.push_back({qor::ld_f64(f + 2), qor::ld_f64(f + 10), qor::ld_f64(f + 18), qor::ld_f64(f + 26)});
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 2, 2, 2}));
  // Size 2 is the full width, so the square's corners lie 1 from the centre.
  EXPECT_EQ(figs[1], (std::vector<double>{-1, 1, 1, 1}));
  EXPECT_EQ(figs[4], (std::vector<double>{-1, -1, -1, 1}));
  uint8_t more = 1;
  mark_devp_rtn(nullptr, &more);
  EXPECT_EQ(more, 0);
  mark_devp_def(16, 1.0, 0, 0);
  mark_devp_rtn(nullptr, &more);
  EXPECT_EQ(more, 0);
}
