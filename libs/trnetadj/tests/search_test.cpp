// The observation search: eccentric pairs of the angle table, angles and
// distances through them, the reversed distance search, the pair limit.
#include <gtest/gtest.h>

#include "trnetadj/serch_al.h"
#include "trnet_fixture.h"
#include "y4appkit/obs_tables.h"

namespace {

using namespace trnettest;
using qor::PStr;

std::string name_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

class SearchTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    RDB_HORI_KYORI_OPEN(&dist, &angle);
  }
  void TearDown() override {
    trnet::HENSIN_TBL_CLOSE();
    NetTest::TearDown();
  }
  // Closes the tables written by the test and builds the pair table;
  // false when pairs were left out.
  bool open() {
    RDB_HORI_KYORI_CLOSE(&dist, &angle);
    trnet::reset_state();
    return trnet::HENSIN_TBL_OPEN();
  }
  void angle_put(const std::string& at, const std::string& back, const std::string& fore,
                 double packed) {
    RDB_HORI_PUT(&angle, PStr(at).raw(), PStr(back).raw(), PStr(fore).raw(), packed);
  }
  // Zenith angle 90°: a level line.
  void dist_put(const std::string& from, const std::string& to, double s, double ih = 1.5,
                double th = 1.5) {
    RDB_KYORI_PUT(&dist, PStr(from).raw(), PStr(to).raw(), 90.0, s, ih, th, 0, s, 1.0);
  }
  // A point entity (the tables keep numbers; the walk gives back names).
  std::string point(int n, const std::string& name) {
    d.entity({n, name, double(n), 0.0}, true);
    return en(n, name);
  }
  RDB_TABLE_BLOCK dist{}, angle{};
};

TEST_F(SearchTest, EccentricPairsOfTheAngleTable) {
  const std::string p = point(10, "P"), p2 = point(11, "P++2"), q = point(20, "Q"),
                    q1 = point(21, "Q++1"), x = point(30, "X");
  angle_put(p, x, p2, 0.3000);   // target set off P: code 2
  angle_put(q1, x, q, 0.1500);   // instrument set off Q: code 1
  angle_put(x, p, q, 45.0000);   // no pair
  dist_put(q, q1, 2.0, 1.5, 1.2);
  EXPECT_TRUE(open());
  EXPECT_EQ(trnet::hensin_count(), 2);
  struct Case {
    std::string name, main, ecc;
    int32_t code;
  };
  for (const Case& c : {Case{p, p, p2, 2}, Case{p2, p, p2, 2}, Case{q, q, q1, 1},
                        Case{x, x, x, 0}}) {
    uint8_t m[41], e[41];
    int32_t code = -1;
    trnet::TAISYOU_CHK(PStr(c.name).raw(), m, e, &code);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(name_of(m), c.main) << c.name;
    EXPECT_EQ(name_of(e), c.ecc) << c.name;
  }
  // The height of the eccentric station over its point from the one-way
  // level observation: instrument minus target height.
  double dh = 0;
  trnet::HENSIN_DH_SET(PStr(q).raw(), &dh);
  EXPECT_NEAR(dh, 0.3, 1e-9);
  trnet::HENSIN_DH_SET(PStr(x).raw(), &dh);
  EXPECT_EQ(dh, 0.0);
}

TEST_F(SearchTest, AnglesAndDistancesThroughTheEccentricStation) {
  const std::string a = point(1, "A"), b = point(2, "B"), c = point(3, "C"),
                    b1 = point(4, "B++1");
  angle_put(b1, a, c, 120.3015);  // observed at the eccentric set-up of B
  angle_put(b1, a, b, 10.0000);   // the record that forms the pair
  dist_put(b1, c, 250.125);       // side B -> C measured from B++1
  dist_put(c, a, 400.5);          // only stored from the far end
  open();
  uint8_t im[41], bm[41], fm[41];
  double ang = 0;
  int32_t st = -1;
  trnet::ANGLE_SERCH(PStr(b).raw(), PStr(a).raw(), PStr(c).raw(), im, bm, fm, &ang, &st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(ang, (120 + 30 / 60.0 + 15 / 3600.0) * survcalc::kPi / 180, 1e-12);
  EXPECT_EQ(name_of(im), b);
  double s = 0;
  trnet::LNG_SERCH_HEI(PStr(b).raw(), PStr(c).raw(), &s, &st);
  EXPECT_DOUBLE_EQ(s, 250.125);
  // The reversed search finds the side stored from the sighted point.
  trnet::LNG_SERCH_HEI(PStr(a).raw(), PStr(c).raw(), &s, &st);
  EXPECT_DOUBLE_EQ(s, 400.5);
  EXPECT_NE(st, 0) << "the status is that of the first search";
  // Nothing stored: 0.
  const std::string z = point(9, "Z");
  trnet::LNG_SERCH_HEI(PStr(a).raw(), PStr(z).raw(), &s, &st);
  EXPECT_EQ(s, 0.0);
  trnet::ANGLE_SERCH(PStr(a).raw(), PStr(b).raw(), PStr(z).raw(), im, bm, fm, &ang, &st);
  EXPECT_EQ(ang, 0.0);
}

TEST_F(SearchTest, PairTableHoldsAHundredEntries) {
  const std::string x = point(999, "X");
  for (int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    if (extra) RDB_HORI_KYORI_OPEN(&dist, &angle);
    const int n = 100 + extra;
    for (int i = 1; i <= n; ++i) {
      const std::string e = "E" + std::to_string(i);
      angle_put(point(i, e), x, point(i + 200, e + "++2"), 1.0);
    }
    EXPECT_EQ(open(), extra == 0);
    EXPECT_EQ(trnet::hensin_count(), 100);
    trnet::HENSIN_TBL_CLOSE();
  }
}

}  // namespace
