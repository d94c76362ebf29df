// The label placement of the figure with names.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "name_chk.h"

namespace {

using namespace cashfig1;

class Labels : public ::testing::Test {
 protected:
  void SetUp() override {
    NAME_CHK_STT();
    NAME_CHK_BOUNDARY({});
  }
  PaperPt at(double x, double y) { return PaperPt{x, y}; }
  PaperPt place(const PaperPt& p, double w) {
    PaperPt r;
    NAME_OUT_POS(p, p, p, &r.x, &r.y, w, 2.0);
    return r;
  }
};

TEST_F(Labels, FirstFreePlaceInOrder) {
  // Nothing around: above, centred.
  PaperPt r = place(at(50, 50), 4);
  EXPECT_DOUBLE_EQ(r.x, 48);
  EXPECT_DOUBLE_EQ(r.y, 51.5);
  // A boundary side running across the box above the point: below.
  NAME_CHK_STT();
  NAME_CHK_BOUNDARY({at(40, 47.5), at(60, 47.5), at(60, 30)});
  r = place(at(50, 45), 4);
  EXPECT_DOUBLE_EQ(r.x, 48);
  EXPECT_DOUBLE_EQ(r.y, 41);
}

TEST_F(Labels, AllTriesBlockedGivesAboveCentred) {
  // A star of sides through the point blocks every place.
  std::vector<PaperPt> star;
  for (int i = 0; i < 16; ++i) {
    const double t = i * 3.14159265358979 / 8;
    star.push_back(at(50 + 6 * std::cos(t), 50 + 6 * std::sin(t)));
    star.push_back(at(50, 50));
  }
  NAME_CHK_BOUNDARY(star);
  const PaperPt r = place(at(50, 50), 4);
  EXPECT_DOUBLE_EQ(r.x, 48);
  EXPECT_DOUBLE_EQ(r.y, 51.5);
}

TEST_F(Labels, PreviousLabelComparedOnlyWithTheFirstTestedTry) {
  // The previous label lies over the place above the point: the first try
  // collides with it, the second (below) is taken without comparing again.
  SET_NAME_POS(label_box(47, 52, 6, 2));
  PaperPt r = place(at(50, 50), 4);
  EXPECT_DOUBLE_EQ(r.y, 46);
  // The previous label across the places above and below: the second try
  // would collide too but is no longer compared, so below is taken.
  NAME_CHK_STT();
  SET_NAME_POS(label_box(49, 44, 2, 12));
  r = place(at(50, 50), 4);
  EXPECT_DOUBLE_EQ(r.y, 46);
  // A box wholly inside the previous one counts as free.
  NAME_CHK_STT();
  SET_NAME_POS(label_box(40, 40, 20, 20));
  r = place(at(50, 50), 4);
  EXPECT_DOUBLE_EQ(r.y, 51.5);
}

TEST_F(Labels, MarkSquaresBlock) {
  // A neighbouring point's mark square under the place above: below.
  NAME_CHK_BOUNDARY({at(50, 52.5), at(80, 80), at(90, 20)});
  const PaperPt r = place(at(50, 50), 4);
  EXPECT_DOUBLE_EQ(r.y, 46);
}

}  // namespace
