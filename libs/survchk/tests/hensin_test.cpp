// Eccentric stations: the table built from the angle table, its lookups and
// capacity, the names a station's observations are stored under, and the
// observed pairs and height corrections of a leg.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "survchk/hensin.h"

namespace {

using checktest::en;
using survchk::HensinEntry;
using survchk::HensinTable;

class Hensin : public checktest::CheckServers {};

TEST_F(Hensin, TableFromTheAngleTableByNameSuffixes) {
  const std::string a1 = point(1, "A1"), a1e = point(21, "A1++1");
  const std::string p = point(2, "P"), p2 = point(22, "P++2");
  const std::string blank = point(3, ""), e2 = point(23, "++2");
  const std::string long_i = point(4, "ABCDEFGHIJKLMN++1"), long_s = point(24, "ABCDEFGHIJKLMN");
  const std::string back = point(9, "BS");
  angle(a1e, back, a1, 10.0);        // instrument A1++1 sights A1: code 1
  angle(p, back, p2, 20.0);          // P sights P++2: code 2
  angle(blank, back, e2, 30.0);      // "++2": the base name is empty
  angle(long_i, back, long_s, 40.0); // "+" at position 15: not eccentric
  angle(a1, back, p, 50.0);          // no relation
  HensinTable t(500);
  ASSERT_TRUE(t.build(false));
  ASSERT_EQ(t.entries().size(), 3u);
  struct {
    int16_t code;
    std::string true_point, eccentric;
  } want[] = {{2, p, p2}, {2, blank, e2}, {1, a1, a1e}};  // in key order of the walk
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(t.entries()[i].code, want[i].code) << i;
    EXPECT_EQ(t.entries()[i].true_point, want[i].true_point) << i;
    EXPECT_EQ(t.entries()[i].eccentric, want[i].eccentric) << i;
    EXPECT_EQ(t.entries()[i].elevation, -100.0) << i;
  }
  // A full table keeps what it holds and reports the dropped pairs.
  HensinTable small(2);
  EXPECT_FALSE(small.build(true));
  EXPECT_EQ(small.entries().size(), 2u);
}

TEST_F(Hensin, LookupsAndElevations) {
  HensinTable t(500);
  ASSERT_TRUE(t.add({1, en(1), en(21), survchk::kNotReached, 0.25}));
  ASSERT_TRUE(t.add({2, en(2), en(22), survchk::kNotReached, -0.5}));
  ASSERT_TRUE(t.add({3, en(3), en(23), survchk::kNotReached, 0.125}));
  survchk::HensinLookup l = t.HENSIN_CHK(en(22));
  EXPECT_EQ(l.true_point, en(2));
  EXPECT_EQ(l.code, 2);
  EXPECT_EQ(l.index, 2);
  l = t.HENSIN_CHK(en(7));
  EXPECT_EQ(l.true_point, en(7));
  EXPECT_EQ(l.eccentric, en(7));
  EXPECT_EQ(l.index, 0);
  EXPECT_EQ(t.HENSIN_DH_SET(en(21)), 0.25);
  EXPECT_EQ(t.HENSIN_DH_SET(en(7)), 0.0);
  t.HENSIN_HON_H_SET(en(1), 10.0);
  t.HENSIN_HON_H_SET(en(2), 20.0);
  t.HENSIN_HON_H_SET(en(23), 99.0);  // an eccentric name is not a true point
  EXPECT_EQ(t.entries()[2].elevation, survchk::kNotReached);

  survchk::KnownPoints known;
  known.names = {en(3), en(8)};
  known.heights = {30.0, 80.0};
  struct {
    std::string name;
    double start, want;
  } cases[] = {
      {en(1), 5.0, 10.25},   // code 1: the true elevation plus the difference
      {en(21), 5.0, 10.25},  // the eccentric name alike
      {en(2), 5.0, 20.0},    // code 2: the true elevation
      {en(3), 5.0, 30.125},  // a known true point: its known height, code 3 adds
      {en(8), 5.0, 80.0},    // a known point without entry
      {en(9), 5.0, 5.0},     // neither: unchanged
  };
  for (const auto& c : cases) {
    double h = c.start;
    t.HYOKO_CHK(c.name, known, &h);
    EXPECT_DOUBLE_EQ(h, c.want) << c.name;
  }

  HensinTable full(1);
  EXPECT_TRUE(full.add({1, en(1), en(21)}));
  EXPECT_FALSE(full.add({1, en(2), en(22)}));
  EXPECT_EQ(full.entries().size(), 1u);
}

TEST_F(Hensin, StationNamesOfAnglesAndDistances) {
  // I, B, S the observed names; each test case puts one point in the table
  // under a code (its eccentric name E).
  const std::string I = en(1), B = en(2), S = en(3), EI = en(11), EB = en(12), ES = en(13);
  struct {
    const char* what;
    int16_t code;
    std::string true_point, eccentric;
    std::string ai, ab, as, df, dt;
  } cases[] = {
      {"no eccentric", 0, "", "", I, B, S, I, S},
      {"instrument code 1", 1, I, EI, EI, B, S, EI, S},
      {"instrument code 2", 2, I, EI, I, B, S, I, S},
      {"instrument code 3", 3, I, EI, EI, B, S, S, I},
      {"instrument code 4", 4, I, EI, EI, B, S, EI, S},
      {"back-sight code 2", 2, B, EB, I, EB, S, I, S},
      {"sighted code 1", 1, S, ES, I, B, ES, I, ES},
      {"sighted code 2", 2, S, ES, I, B, ES, S, I},
      {"sighted code 3", 3, S, ES, I, B, S, I, S},
      {"sighted code 4", 4, S, ES, I, B, ES, I, ES},
  };
  for (const auto& c : cases) {
    HensinTable t(100);
    if (c.code) t.add({c.code, c.true_point, c.eccentric});
    const survchk::StationNames n = survchk::HENSIN_TEN_CHKW(t, I, B, S);
    EXPECT_EQ(n.angle_instrument, c.ai) << c.what;
    EXPECT_EQ(n.angle_backsight, c.ab) << c.what;
    EXPECT_EQ(n.angle_sighted, c.as) << c.what;
    EXPECT_EQ(n.distance_from, c.df) << c.what;
    EXPECT_EQ(n.distance_to, c.dt) << c.what;
  }
  // Sighting its own eccentric point: the distance under the names seen.
  HensinTable t(100);
  t.add({1, I, EI});
  const survchk::StationNames n = survchk::HENSIN_TEN_CHKW(t, EI, B, I);
  EXPECT_EQ(n.distance_from, EI);
  EXPECT_EQ(n.distance_to, I);
}

TEST_F(Hensin, LegPairsAndHeightCorrections) {
  const std::string A = en(1), Bp = en(2), EA = en(11), EB = en(12);
  struct {
    const char* what;
    int16_t code_a, code_b;
    std::string ff, ft, rf, rt;
    double fi, ft_, ri, rt_;
  } cases[] = {
      {"neither", 0, 0, A, Bp, Bp, A, 0, 0, 0, 0},
      {"A code 1", 1, 0, EA, Bp, Bp, EA, 0.5, 0, 0, 0.5},
      {"B code 1", 0, 1, A, EB, EB, A, 0, -0.25, -0.25, 0},
      {"A code 2", 2, 0, A, Bp, Bp, EA, 0, 0, 0, 0.5},
      {"B code 2", 0, 2, A, EB, Bp, A, 0, -0.25, 0, 0},
      {"A code 3", 3, 0, EA, Bp, Bp, A, 0.5, 0, 0, 0},
      {"B code 3", 0, 3, A, Bp, EB, A, 0, 0, -0.25, 0},
      {"A code 4", 4, 0, EA, Bp, Bp, EA, 0.5, 0, 0, 0.5},
      {"A code 1, B code 2: the last test decides", 1, 2, A, EB, Bp, A, 0, -0.25, 0, 0},
      {"A code 4, B code 1", 4, 1, EA, Bp, Bp, EA, 0.5, -0.25, -0.25, 0.5},
  };
  for (const auto& c : cases) {
    HensinTable t(500);
    if (c.code_a) t.add({c.code_a, A, EA, survchk::kNotReached, 0.5});
    if (c.code_b) t.add({c.code_b, Bp, EB, survchk::kNotReached, -0.25});
    const survchk::LegPairs p = survchk::DATA_SET_PAIRS(t, A, Bp);
    EXPECT_EQ(p.ta, A) << c.what;
    EXPECT_EQ(p.tb, Bp) << c.what;
    EXPECT_EQ(p.forward_from, c.ff) << c.what;
    EXPECT_EQ(p.forward_to, c.ft) << c.what;
    EXPECT_EQ(p.reverse_from, c.rf) << c.what;
    EXPECT_EQ(p.reverse_to, c.rt) << c.what;
    EXPECT_EQ(p.forward_instrument, c.fi) << c.what;
    EXPECT_EQ(p.forward_target, c.ft_) << c.what;
    EXPECT_EQ(p.reverse_instrument, c.ri) << c.what;
    EXPECT_EQ(p.reverse_target, c.rt_) << c.what;
  }
  // A leg from an eccentric point to its own true point: the names as given.
  HensinTable t(500);
  t.add({1, A, EA, survchk::kNotReached, 0.5});
  const survchk::LegPairs p = survchk::DATA_SET_PAIRS(t, EA, A);
  EXPECT_EQ(p.ta, EA);
  EXPECT_EQ(p.forward_from, EA);
  EXPECT_EQ(p.forward_to, A);
  EXPECT_EQ(p.forward_instrument, 0.0);
}

}  // namespace
