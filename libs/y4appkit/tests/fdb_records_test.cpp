// Figure-database records through the library's writers, readers and
// searches, against the real figure database in a temporary workspace.
#include <gtest/gtest.h>

#include <vector>

#include "figure_fixture.h"

using figtest::FigureDb;
using figtest::sln;

namespace {

using Ints = std::vector<int32_t>;

Ints face_lines(uint8_t* edb, int32_t face) {
  Ints out;
  RDS_FDB_MENL(edb, &face);
  if (face == 0) return out;
  for (int32_t l = 1; l != 0;) {
    RDE_FDB_MENL(edb, &l);
    if (l) out.push_back(l);
  }
  return out;
}

Ints face_points(uint8_t* edb, int32_t face) {
  Ints out;
  RDS_FDB_MENP(edb, &face);
  if (face == 0) return out;
  for (int i = 0; i < 10; ++i) {
    int32_t p = -1;
    RDE_FDB_MENP(edb, &p);
    out.push_back(p);
    if (p == 0) break;
  }
  return out;
}

Ints dline_points(uint8_t* edb, int32_t dline) {
  Ints out;
  RDS_FDB_RLNP(edb, &dline);
  if (dline == 0) return out;
  for (int i = 0; i < 10; ++i) {
    int32_t p = -1;
    RDE_FDB_RLNP(edb, &p);
    out.push_back(p);
    if (p == 0) break;
  }
  return out;
}

int32_t face_of(uint8_t* edb, const Ints& points) {
  int32_t n = 0;
  WTS_FDB_MENP(edb, &n);
  for (int32_t p : points) WTM_FDB_MENP(edb, p);
  WTE_FDB_MENP(edb);
  return n;
}

}  // namespace

TEST_F(FigureDb, KindZeroLineBetweenJoinedPointsIsReused) {
  int32_t a = 0, b = 0, c = 0;
  SLN_REC r = sln(0, 11, 12);
  WT_FDB_SLN(edb, &a, &r);
  ASSERT_GT(a, 0);
  r = sln(0, 12, 11);  // the other way round
  WT_FDB_SLN(edb, &b, &r);
  EXPECT_EQ(b, a);
  r = sln(3, 11, 12);  // only straight lines are shared
  WT_FDB_SLN(edb, &c, &r);
  EXPECT_GT(c, a);
  EXPECT_EQ(SRC_SAME_SLN(edb, &r), 0);
  // A change of a number the database does not hold adds the line.
  int32_t missing = 999;
  r = sln(0, 13, 14);
  WT_FDB_SLN(edb, &missing, &r);
  EXPECT_GT(missing, c);
  EXPECT_LT(missing, 999);
}

TEST_F(FigureDb, LineChangesWriteOnlyWhatDiffers) {
  struct Case {
    SLN_REC stored;
    SLN_REC given;
    bool negative;  // the change is given the negated number
    bool written;
  };
  SLN_REC tagged = sln(0, 2, 1);
  tagged.rest[0] = 0xAA;  // would show if the record were written
  SLN_REC arc_same_centre = sln(1, 3, 4, 7), arc_swapped = sln(1, 2, 1, 8);
  SLN_REC circle = sln(2, 1, 0);
  SLN_REC circle_again = circle;
  arc_same_centre.rest[0] = arc_swapped.rest[0] = circle_again.rest[0] = 0xAA;
  const Case cases[] = {
      {sln(0, 1, 2), tagged, false, false},          // same ends, swapped
      {sln(0, 1, 2), sln(3, 1, 5), false, false},    // kind 0 never becomes kind 3
      {sln(3, 1, 2), sln(0, 1, 5), false, true},
      {sln(1, 1, 2, 7), arc_same_centre, false, false},
      {sln(1, 1, 2, 7), arc_swapped, false, false},
      {sln(1, 1, 2, 7), sln(1, 1, 5, 8), false, true},
      {circle, circle_again, false, true},           // circles are never the same
      {sln(0, 1, 2), sln(0, 1, 5), true, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    // Points of each case apart from the others, so no line is shared.
    auto shift = [&](SLN_REC r) {
      if (r.kind != 2) r.p2 += 100 * i;
      r.p1 += 100 * i;
      return r;
    };
    SLN_REC stored = shift(c.stored), given = shift(c.given);
    int32_t n = add_line(stored);
    int32_t arg = c.negative ? -n : n;
    WT_FDB_SLN(edb, &arg, &given);
    EXPECT_EQ(arg, n);  // a written change leaves the number positive
    SLN_REC back = read_line(n);
    const SLN_REC& expect = c.written ? given : stored;
    EXPECT_EQ(std::memcmp(&back, &expect, sizeof back), 0);
  }
}

TEST_F(FigureDb, NegativeLineNumberReadsTheLineReversed) {
  for (uint8_t kind = 0; kind <= 4; ++kind) {
    SCOPED_TRACE(int(kind));
    SLN_REC stored = sln(kind, 21, 22, 23);
    int32_t n = add_line(stored);
    SLN_REC r{};
    int32_t arg = -n;
    RD_FDB_SLN(edb, &arg, &r);
    EXPECT_EQ(arg, -n);
    bool swaps = kind == 0 || kind == 1 || kind == 3;
    EXPECT_EQ(r.p1, swaps ? 22 : 21);
    EXPECT_EQ(r.p2, swaps ? 21 : 22);
    EXPECT_EQ(r.p3, 23);
  }
  SLN_REC untouched = sln(9, 9, 9);
  int32_t zero = 0, missing = 4000;
  RD_FDB_SLN(edb, &zero, &untouched);
  EXPECT_EQ(untouched.kind, 9);
  RD_FDB_SLN(edb, &missing, &untouched);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(untouched.kind, 9);
}

TEST_F(FigureDb, PointReadsAndReservedPoints) {
  int32_t p = point(12.5, -3.25);
  int32_t neg = -p;
  COD_REC c{};
  RD_FDB_PNT(edb, &neg, &c);
  EXPECT_EQ(neg, p);  // made positive
  EXPECT_EQ(c.x, 12.5);
  EXPECT_EQ(c.y, -3.25);

  int32_t reserved = 0;
  DM_FDB_PNT(edb, &reserved);
  ASSERT_GT(reserved, p);
  int32_t r = reserved;
  RD_FDB_PNT(edb, &r, &c);
  EXPECT_EQ(r, -reserved);
  COD_REC later{};
  later.x = 7;
  r = reserved;
  WT_FDB_PNT(edb, &r, &later);  // a change gives it coordinates
  RD_FDB_PNT(edb, &r, &c);
  EXPECT_EQ(r, reserved);
  EXPECT_EQ(c.x, 7);

  COD_REC keep{};
  keep.x = 99;
  int32_t zero = 0, missing = 5000;
  RD_FDB_PNT(edb, &zero, &keep);
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(keep.x, 99);
  RD_FDB_PNT(edb, &missing, &keep);
  EXPECT_EQ(missing, 0);
  int32_t negative_adds = -3;
  WT_FDB_PNT(edb, &negative_adds, &later);
  EXPECT_GT(negative_adds, reserved);
}

TEST_F(FigureDb, FaceFromPointsRoundTrip) {
  int32_t p1 = point(0, 0), p2 = point(10, 0), p3 = point(10, 10), p4 = point(0, 10);
  int32_t face = face_of(edb, {p1, p2, p3, p4});
  ASSERT_GT(face, 0);
  Ints lines = face_lines(edb, face);
  ASSERT_EQ(lines.size(), 4u);
  const int32_t ends[4][2] = {{p1, p2}, {p2, p3}, {p3, p4}, {p4, p1}};
  for (int i = 0; i < 4; ++i) {
    SLN_REC r = read_line(lines[size_t(i)]);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.p1, ends[i][0]) << i;
    EXPECT_EQ(r.p2, ends[i][1]) << i;
  }
  EXPECT_EQ(face_points(edb, face), (Ints{p1, p2, p3, p4, 0}));
  int32_t again = 0;
  RDE_FDB_MENP(edb, &again);  // still the end
  EXPECT_EQ(again, 0);

  // A neighbour sharing the edge p2-p3 runs it the other way: the stored
  // line is reused and taken against its direction.
  int32_t p5 = point(20, 5);
  int32_t next = face_of(edb, {p3, p2, p5});
  Ints shared = face_lines(edb, next);
  ASSERT_EQ(shared.size(), 3u);
  EXPECT_EQ(shared[0], -lines[1]);
  EXPECT_EQ(face_points(edb, next), (Ints{p3, p2, p5, 0}));
}

TEST_F(FigureDb, FaceOfTwoPointsIsEndedWithoutClosingLine) {
  int32_t p1 = point(), p2 = point();
  int32_t face = face_of(edb, {p1, p2});
  ASSERT_GT(face, 0);
  int32_t kind = 0, count = -1;
  FDB_SFCREP_S(edb + 512, face, &kind, &count);
  EXPECT_EQ(kind, 37);
  EXPECT_EQ(count, 1);  // the one line p1-p2 reached the stored record
  // Its line reads as a boundary piece; as vertices it is no closed ring.
  EXPECT_EQ(face_lines(edb, face).size(), 1u);
  EXPECT_TRUE(face_points(edb, face).empty());
  // The next list record of the surface family starts cleanly.
  int32_t cnt = 0;
  WTS_FDB_CNT(edb, &cnt);
  WTM_FDB_CNT(edb, 4);
  WTE_FDB_CNT(edb);
  RDS_FDB_CNT(edb, &cnt);
  int32_t m = 0;
  RDE_FDB_CNT(edb, &m);
  EXPECT_EQ(m, 4);
}

// An open boundary piece of two lines (points 1 -> 2 -> 3) reads back line
// by line; only a ring of three lines or more reads as vertices.
TEST_F(FigureDb, TwoLineBoundaryPieceReadsItsLines) {
  int32_t p1 = point(), p2 = point(), p3 = point();
  const int32_t a = add_line(sln(0, p1, p2)), b = add_line(sln(0, p2, p3));
  int32_t piece = 0;
  WTS_FDB_MENL(edb, &piece);
  WTM_FDB_MENL(edb, a);
  WTM_FDB_MENL(edb, b);
  WTE_FDB_MENL(edb);
  ASSERT_GT(piece, 0);
  EXPECT_EQ(face_lines(edb, piece), (Ints{a, b}));
  EXPECT_TRUE(face_points(edb, piece).empty());
}

TEST_F(FigureDb, DlineFromPointsAndItsChange) {
  int32_t p1 = point(), p2 = point(), p3 = point(), p4 = point();
  int32_t reversed = 0;
  SLN_REC r = sln(0, p3, p2);
  WT_FDB_SLN(edb, &reversed, &r);
  int32_t d = 0;
  WTS_FDB_RLNP(edb, &d);
  for (int32_t p : {p1, p2, p3}) WTM_FDB_RLNP(edb, p);
  WTE_FDB_RLNP(edb);
  ASSERT_GT(d, 0);
  int32_t open = d, l = 0;
  RDS_FDB_RLNL(edb, &open);
  Ints lines;
  do {
    RDE_FDB_RLNL(edb, &l);
    lines.push_back(l);
  } while (l != 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(read_line(lines[0]).p1, p1);
  EXPECT_EQ(lines[1], -reversed);
  EXPECT_EQ(dline_points(edb, d), (Ints{p1, p2, p3, 0}));

  // A change rewrites the members of the same record.
  int32_t same = d;
  WTS_FDB_RLNP(edb, &same);
  for (int32_t p : {p4, p1}) WTM_FDB_RLNP(edb, p);
  WTE_FDB_RLNP(edb);
  EXPECT_EQ(same, d);
  EXPECT_EQ(dline_points(edb, d), (Ints{p4, p1, 0}));
  int32_t none = 0;
  RDS_FDB_RLNP(edb, &none);
  EXPECT_EQ(none, 0);
}

TEST_F(FigureDb, TriangleFromPoints) {
  int32_t p1 = point(), p2 = point(), p3 = point();
  int32_t t = 0;
  WT_FDB_TRGP(edb, &t, p1, p2, p3);
  ASSERT_GT(t, 0);
  int32_t l[3] = {}, n = t;
  RD_FDB_TRGL(edb, &n, &l[0], &l[1], &l[2]);
  ASSERT_EQ(n, t);
  const int32_t ends[3][2] = {{p2, p3}, {p3, p1}, {p1, p2}};
  for (int i = 0; i < 3; ++i) {
    SLN_REC r = read_line(l[i]);
    EXPECT_EQ(r.p1, ends[i][0]) << i;
    EXPECT_EQ(r.p2, ends[i][1]) << i;
  }
  int32_t q[3] = {};
  RD_FDB_TRGP(edb, &n, &q[0], &q[1], &q[2]);
  EXPECT_EQ(n, t);
  EXPECT_EQ(Ints(q, q + 3), (Ints{p1, p2, p3}));

  // A second triangle on the same points shares all three lines.
  int32_t t2 = 0, l2[3] = {};
  WT_FDB_TRGP(edb, &t2, p1, p2, p3);
  RD_FDB_TRGL(edb, &t2, &l2[0], &l2[1], &l2[2]);
  EXPECT_EQ(Ints(l2, l2 + 3), Ints(l, l + 3));
  // A triangle whose line is gone reads as not found.
  FDB_SLNDEL(edb + 512, l[0]);
  RD_FDB_TRGP(edb, &t2, &q[0], &q[1], &q[2]);
  EXPECT_EQ(t2, 0);
}

TEST_F(FigureDb, SurfaceSetAndCurveLists) {
  // Surfaces read back only under their own kind and size.
  int32_t smn = 0, cnt = 0, menl = 0;
  WTS_FDB_SMN(edb, &smn);
  WTM_FDB_SMN(edb, 3);
  WTE_FDB_SMN(edb);
  WTS_FDB_CNT(edb, &cnt);
  WTE_FDB_CNT(edb);
  WTS_FDB_MENL(edb, &menl);
  for (int32_t l : {1, -2, 3}) WTM_FDB_MENL(edb, l);
  WTE_FDB_MENL(edb);
  struct Open {
    void (*start)(void*, int32_t*);
    int32_t number;
    bool valid;
  };
  const Open opens[] = {
      {RDS_FDB_SMN, smn, true},  {RDS_FDB_MENL, smn, false}, {RDS_FDB_CNT, smn, false},
      {RDS_FDB_CNT, cnt, false},  // empty contour
      {RDS_FDB_MENL, menl, true}, {RDS_FDB_SMN, menl, false},
  };
  for (const Open& o : opens) {
    int32_t n = o.number;
    o.start(edb, &n);
    EXPECT_EQ(n, o.valid ? o.number : 0) << o.number;
  }
  int32_t n = menl;
  RDS_FDB_MENL(edb, &n);
  Ints members;
  for (int32_t l = 1; l != 0;) {
    RDE_FDB_MENL(edb, &l);
    members.push_back(l);
  }
  EXPECT_EQ(members, (Ints{1, -2, 3, 0}));

  // Sets and curves hold pairs.
  int32_t set = 0, crv = 0;
  WTS_FDB_GRP(edb, &set);
  WTM_FDB_GRP(edb, 5, 7);
  WTM_FDB_GRP(edb, 51, 2);
  WTE_FDB_GRP(edb);
  WTS_FDB_CRV(edb, &crv);
  WTM_FDB_CRV(edb, 26, 4);
  WTE_FDB_CRV(edb);
  int32_t s = set, kind = 0, member = 0;
  RDS_FDB_GRP(edb, &s);
  ASSERT_EQ(s, set);
  Ints pairs;
  for (int i = 0; i < 3; ++i) {
    kind = -1;
    RDE_FDB_GRP(edb, &kind, &member);
    pairs.insert(pairs.end(), {kind, member});
  }
  EXPECT_EQ(pairs, (Ints{5, 7, 51, 2, -1, 0}));  // the kind is untouched at the end
  int32_t c = crv;
  RDS_FDB_CRV(edb, &c);
  RDE_FDB_CRV(edb, &kind, &member);
  EXPECT_EQ(kind, 26);
  EXPECT_EQ(member, 4);
  // A change replaces the members; an empty set reads as none.
  int32_t again = set;
  WTS_FDB_GRP(edb, &again);
  WTE_FDB_GRP(edb);
  RDS_FDB_GRP(edb, &again);
  EXPECT_EQ(again, 0);
}

TEST_F(FigureDb, QlineArrowAndEraseByKind) {
  int32_t q = 0;
  WT_FDB_CLN(edb, &q, 50.0, 3, 0.0, 1.5, 4, 120.0, 2.5);
  ASSERT_GT(q, 0);
  double a = 0, r1 = -1, w1 = 0, r2 = 0, w2 = 0;
  int32_t p1 = 0, p2 = 0, n = q;
  RD_FDB_CLN(edb, &n, &a, &p1, &r1, &w1, &p2, &r2, &w2);
  EXPECT_EQ(n, q);
  EXPECT_EQ(a, 50.0);
  EXPECT_EQ(p1, 3);
  EXPECT_EQ(r1, 0.0);
  EXPECT_EQ(w1, 1.5);
  EXPECT_EQ(p2, 4);
  EXPECT_EQ(r2, 120.0);
  EXPECT_EQ(w2, 2.5);
  QLN_REC raw{};
  FDB_QLNREP(edb + 512, q, &raw);
  EXPECT_EQ(raw.kind, 1);

  ARW_REC arw{}, back{};
  for (int i = 0; i < 16; ++i) arw.bytes[i] = uint8_t(i + 1);
  int32_t w = 0;
  WT_FDB_ARW(edb, &w, &arw);
  n = -w;
  RD_FDB_ARW(edb, &n, &back);
  EXPECT_EQ(n, -w);
  EXPECT_EQ(std::memcmp(&back, &arw, sizeof arw), 0);

  // ERASE_FDB by kind; a set keeps its record.
  int32_t pt = point(), ln = add_line(sln(0, 1, 2)), set = 0, tri = 0;
  WTS_FDB_GRP(edb, &set);
  WTM_FDB_GRP(edb, 1, pt);
  WTE_FDB_GRP(edb);
  WT_FDB_TRGL(edb, &tri, 1, 2, 3);
  ERASE_FDB(edb, 1, pt);
  ERASE_FDB(edb, 5, ln);
  ERASE_FDB(edb, 26, q);
  ERASE_FDB(edb, 51, w);
  ERASE_FDB(edb, 35, tri);
  ERASE_FDB(edb, 41, set);
  ERASE_FDB(edb, 2, ln);  // no record of its own: nothing
  COD_REC c{};
  SLN_REC l{};
  int32_t l1, l2, l3;
  RD_FDB_PNT(edb, &pt, &c);
  RD_FDB_SLN(edb, &ln, &l);
  RD_FDB_CLN(edb, &q, &a, &p1, &r1, &w1, &p2, &r2, &w2);
  RD_FDB_ARW(edb, &w, &back);
  RD_FDB_TRGL(edb, &tri, &l1, &l2, &l3);
  RDS_FDB_GRP(edb, &set);
  EXPECT_EQ(Ints({pt, ln, q, w, tri}), Ints(5, 0));
  EXPECT_GT(set, 0);
}

TEST_F(FigureDb, SearchesSkipExcludedRecordsAndStayAtTheEnd) {
  int32_t c = 31;
  int32_t a = add_line(sln(0, c, 1)), b = add_line(sln(1, 2, c, 5)), d = add_line(sln(3, c, 3));
  add_line(sln(2, c, 0));  // circles do not meet at their centre
  SRCS_LIP_FM_1P(edb, -c, b, 0);
  Ints found;
  for (int i = 0; i < 4; ++i) {
    int32_t l = -1;
    SRCE_LIP_FM_1P(edb, &l);
    found.push_back(l);
  }
  EXPECT_EQ(found, (Ints{a, d, 0, 0}));

  // Two points joined by an arc only: found by the walk over the lines.
  int32_t l = -1;
  SRC_LIP_FM_2P(edb, c, 2, &l);
  EXPECT_EQ(l, b);
  SRC_LIP_FM_2P(edb, 1, c, &l);
  EXPECT_EQ(l, a);
  SRC_LIP_FM_2P(edb, c, 3, &l);  // kind 3 is not looked for
  EXPECT_EQ(l, 0);

  int32_t f1 = 0, f2 = 0, dl = 0, crv = 0;
  for (int32_t* f : {&f1, &f2}) {
    WTS_FDB_MENL(edb, f);
    WTM_FDB_MENL(edb, -a);
    WTE_FDB_MENL(edb);
  }
  WTS_FDB_RLNL(edb, &dl);
  WTM_FDB_RLNL(edb, a);
  WTE_FDB_RLNL(edb);
  WTS_FDB_CRV(edb, &crv);
  WTM_FDB_CRV(edb, 5, a);
  WTE_FDB_CRV(edb);
  auto all = [&](auto next) {
    Ints out;
    for (int i = 0; i < 3; ++i) {
      int32_t v = -1;
      next(edb, &v);
      out.push_back(v);
    }
    return out;
  };
  SRCS_FIP_FM_1L(edb, 37, a, f1);
  EXPECT_EQ(all(SRCE_FIP_FM_1L), (Ints{f2, 0, 0}));
  SRCS_DIP_FM_1L(edb, a);
  EXPECT_EQ(all(SRCE_DIP_FM_1L), (Ints{dl, 0, 0}));
  SRCS_CIP_FM_1L(edb, 5, a);
  EXPECT_EQ(all(SRCE_CIP_FM_1L), (Ints{crv, 0, 0}));
  SRCS_CIP_FM_1L(edb, 10, a);
  EXPECT_EQ(all(SRCE_CIP_FM_1L), (Ints{0, 0, 0}));
}

TEST(FigureDbBlocks, DamagedBlocksReadNothing) {
  qortest::TempWorkspace ws;
  for (uint8_t fill : {uint8_t(0), uint8_t(0xA5), uint8_t(0xFF)}) {
    SCOPED_TRACE(int(fill));
    uint8_t edb[1536];
    std::memset(edb, fill, sizeof edb);
    COD_REC c{};
    SLN_REC s{};
    int32_t n = 7;
    RD_FDB_PNT(edb, &n, &c);
    EXPECT_EQ(n, 0);
    n = -7;
    RD_FDB_SLN(edb, &n, &s);
    EXPECT_EQ(n, 0);
    int32_t p[3] = {};
    n = 7;
    RD_FDB_TRGP(edb, &n, &p[0], &p[1], &p[2]);
    EXPECT_EQ(n, 0);
    for (auto start : {RDS_FDB_MENP, RDS_FDB_RLNP, RDS_FDB_GRP, RDS_FDB_SMN}) {
      n = 7;
      start(edb, &n);
      EXPECT_EQ(n, 0);
    }
    int32_t v = -1;
    RDE_FDB_MENP(edb, &v);
    EXPECT_EQ(v, 0);
    v = -1;
    RDE_FDB_RLNP(edb, &v);
    EXPECT_EQ(v, 0);
    SRCS_LIP_FM_1P(edb, 7, 0, 0);
    v = -1;
    SRCE_LIP_FM_1P(edb, &v);
    EXPECT_EQ(v, 0);
    SRC_LIP_FM_2P(edb, 7, 8, &v);
    EXPECT_EQ(v, 0);
  }
}
