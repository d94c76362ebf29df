// Figures created, read and changed through the entity database, entity
// deletes, line edits and the element of an entity in a view frame, against
// the real entity and figure databases in a temporary workspace.
#include <gtest/gtest.h>

#include <vector>

#include "drawfix/drawfix.h"
#include "figure_fixture.h"
#include "y4appkit/entities.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4edbdll/y4edbdll.h"

using figtest::FigureDb;
using figtest::sln;

namespace {

using Ints = std::vector<int32_t>;

// The record calls take names as a length byte followed by the text, not as C strings. The 41
// bytes leave room for 40 bytes of text, so a longer name must not be passed; bytes after the text
// stay zero.
struct Name {
  uint8_t b[41] = {};
  explicit Name(const std::string& s) {
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
};

// The helpers and the tests share the one edb block, and the library keeps its current position in
// it. A helper that positions on an entity therefore moves that position for whatever call comes
// next.
class EdbFigures : public FigureDb {
 protected:
  // The entity that owns a figure (0: none) and its record.
  int32_t owner(int32_t fk, int32_t fip) { return AKD_FA(edb, fk, fip); }
  // EDB_RTN tells whether the preceding EDB_POS reached an entity, and the record is read only
  // then. For an id without an entity the result is all zeros, so a test expecting a non-zero
  // field fails instead of reading leftovers.
  EREC record(int32_t eid) {
    EREC r{};
    EDB_POS(edb, eid);
    int32_t id = 0;
    if (EDB_RTN(edb, &id) == 0) EDB_GET(edb, &r);
    return r;
  }
  // Whether an entity of that name and figure kind exists at all.
  bool named(const char* name, int32_t fk) {
    // The id and the reserved flag are outputs the call demands; the answer rests on rc alone,
    // where 0 means the name was found.
    int32_t eid = 0, rc = 0;
    bool reserved = false;
    SEK_RSV_FM_NMFK(edb, fk, Name(name).b, &eid, &reserved, &rc);
    return rc == 0;
  }
  bool exists(int32_t eid) {
    EDB_POS(edb, eid);
    int32_t id = 0;
    return EDB_RTN(edb, &id) == 0;
  }
  int32_t reserve(const char* name, int32_t fk) {
    int32_t eid = 0;
    RSV_EID_FM_ENAME(edb, fk, Name(name).b, &eid);
    return eid;
  }
  int32_t child(int32_t eid, int32_t jk) {
    int32_t jid = 0;
    WT_INF_JDB2(edb, jk, eid, &jid, -1);
    return jid;
  }
  // Bit 0 of the flag marks a child record that is gone. The flag starts at 0, so a child counts
  // as present unless the call sets that bit.
  bool child_exists(int32_t jid) {
    GREC g{};
    uint8_t flag = 0;
    EDB_GREP(edb, jid, &g, &flag);
    return (flag & 1) == 0;
  }
};

}  // namespace

// Figures with members are written in three steps: a PUTS call takes kind and name, each PUTM adds
// a member, and PUTE files the figure and returns its number. The unfinished figure is held
// between the calls, so the order matters.
TEST_F(EdbFigures, SetOnReservedNameKeepsItsIdAndFreeNameFilesAtTheEnd) {
  int32_t rid = reserve("    10#SET", 41);
  ASSERT_GT(rid, 0);
  // A negative start value lets the check after the end call prove that a number was really
  // written.
  int32_t n = -5;
  PUTS_EDB_GRP(edb, 105, Name("    10#SET").b, 7);
  PUTM_EDB_GRP(edb, 5, 3);
  PUTM_EDB_GRP(edb, 51, 2);
  PUTE_EDB_GRP(edb, &n);
  ASSERT_GT(n, 0);
  EXPECT_EQ(owner(41, n), rid);
  EREC r = record(rid);
  EXPECT_EQ(r.JK, 105);
  EXPECT_EQ(r.FK, 41);
  EXPECT_EQ(r.FIP, n);
  EXPECT_EQ(r.OPRC_ID, 7);

  int32_t rc = -1, v1 = 0, v2 = 0;
  GETS_EDB_GRP(edb, n, &rc);
  EXPECT_EQ(rc, 0);
  Ints got;
  // One read more than there are members, to see the end. There v2, which held 2, comes back as 0,
  // v1 still reads -1 and rc is 7.
  for (int i = 0; i < 3; ++i) {
    v1 = -1;
    GETE_EDB_GRP(edb, &v1, &v2, &rc);
    got.insert(got.end(), {v1, v2, rc});
  }
  EXPECT_EQ(got, (Ints{5, 3, 0, 51, 2, 0, -1, 0, 7}));

  // A free name: no entity until the end call.
  int32_t m = 0;
  PUTS_EDB_CRV(edb, 129, Name("    11#C").b, -1);
  PUTM_EDB_CRV(edb, 5, 1);
  EXPECT_FALSE(named("    11#C", 29));
  PUTE_EDB_CRV(edb, &m);
  ASSERT_GT(m, 0);
  EXPECT_GT(owner(29, m), 0);
  GETS_EDB_CRV(edb, m, &rc);
  GETE_EDB_CRV(edb, &v1, &v2, &rc);
  EXPECT_EQ(Ints({v1, v2, rc}), (Ints{5, 1, 0}));
  GETE_EDB_CRV(edb, &v1, &v2, &rc);
  EXPECT_EQ(rc, 7);

  // The name is taken now: nothing is created and the number comes back 0.
  int32_t stale = 1234;
  PUTS_EDB_GRP(edb, 105, Name("    10#SET").b, 7);
  PUTM_EDB_GRP(edb, 5, 9);
  PUTE_EDB_GRP(edb, &stale);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(record(rid).FIP, n);
  // A set written straight to the figure database with no members. Opening it answers 6, which
  // differs from the 7 given when the members of a filled set run out.
  int32_t empty = 0;
  WTS_FDB_GRP(edb, &empty);
  WTE_FDB_GRP(edb);
  GETS_EDB_GRP(edb, empty, &rc);
  EXPECT_EQ(rc, 6);
  EXPECT_EQ(empty, n + 1);  // the refused create took no set number
}

TEST_F(EdbFigures, AbandonedContourLeavesNoEntity) {
  PUTS_EDB_CONTA(edb, 131, Name("    20#K").b, -1);
  PUTM_EDB_CONTA(edb, 4);
  EXPECT_FALSE(named("    20#K", 31));
  // A new start discards the unfinished one.
  int32_t n = 0;
  // The second start comes without an end call for the first. Only members 4 and 5 may turn up in
  // the result, although the abandoned contour also had a 4.
  PUTS_EDB_CONTA(edb, 131, Name("    21#K").b, -1);
  for (int32_t m : {4, 5}) PUTM_EDB_CONTA(edb, m);
  PUTE_EDB_CONTA(edb, &n);
  ASSERT_GT(n, 0);
  EXPECT_FALSE(named("    20#K", 31));
  int32_t eid = owner(31, n);
  ASSERT_GT(eid, 0);
  EXPECT_EQ(record(eid).JK, 131);

  int32_t rc = -1, member = 0;
  GETS_EDB_CONTA(edb, n, &rc);
  EXPECT_EQ(rc, 0);
  Ints got;
  // Two members and a third read: a contour ends with member 0 and rc 3, where a set ends with rc
  // 7.
  for (int i = 0; i < 3; ++i) {
    GETE_EDB_CONTA(edb, &member, &rc);
    got.insert(got.end(), {member, rc});
  }
  EXPECT_EQ(got, (Ints{4, 0, 5, 0, 0, 3}));
  // A change keeps the entity; another kind reads as 3.
  CHGS_EDB_CONTA(edb, n);
  CHGM_EDB_CONTA(edb, 9);
  CHGE_EDB_CONTA(edb);
  GETS_EDB_CONTA(edb, n, &rc);
  GETE_EDB_CONTA(edb, &member, &rc);
  EXPECT_EQ(member, 9);
  GETS_EDB_SMEN(edb, n, &rc);
  EXPECT_EQ(rc, 3);
  EXPECT_EQ(owner(31, n), eid);
}

TEST_F(EdbFigures, FacesAndDlinesAnswer255ForFigureZero) {
  int32_t rc = 0, member = 77;
  // The three start calls share one signature, so the same check runs through a function pointer;
  // rc is cleared each time so that 255 must come from the call itself.
  for (auto gets : {GETS_EDB_LMEN, GETS_EDB_RLN, GETS_EDB_SLN}) {
    rc = 0;
    gets(edb, 0, &rc);
    EXPECT_EQ(rc, 255);
  }
  GETS_EDB_LMEN(edb, 0, &rc);
  // The failed start is remembered. The member read repeats 255 although rc was cleared, and
  // leaves the caller's 77 untouched.
  rc = 0;
  GETE_EDB_LMEN(edb, &member, &rc);
  EXPECT_EQ(rc, 255);
  EXPECT_EQ(member, 77);
  CHGS_EDB_LMEN(edb, 0);  // nothing to change
  CHGM_EDB_LMEN(edb, 1);
  CHGE_EDB_LMEN(edb);

  // A face and a D-line made through the entity database read back.
  int32_t face = 0, dline = 0;
  PUTS_EDB_LMEN(edb, 204, Name("    30#F").b, -1);
  for (int32_t l : {1, -2, 3}) PUTM_EDB_LMEN(edb, l);
  PUTE_EDB_LMEN(edb, &face);
  ASSERT_GT(face, 0);
  EXPECT_GT(owner(37, face), 0);
  // The figure database reads take the number by address: it stays as it is when the figure is
  // there and becomes 0 when it is not.
  int32_t n = face;
  RDS_FDB_MENL(edb, &n);
  EXPECT_EQ(n, face);
  PUTS_EDB_RLN(edb, 110, Name("    31#D").b, -1);
  for (int32_t l : {4, 5}) PUTM_EDB_RLN(edb, l);
  PUTE_EDB_RLN(edb, &dline);
  ASSERT_GT(dline, 0);
  // Opened with the SLN start call but read with the RLN member call: both work on the same
  // reading state for D-lines.
  GETS_EDB_SLN(edb, dline, &rc);
  EXPECT_EQ(rc, 0);
  Ints got;
  for (int i = 0; i < 3; ++i) {
    GETE_EDB_RLN(edb, &member, &rc);
    got.insert(got.end(), {member, rc});
  }
  EXPECT_EQ(got, (Ints{4, 0, 5, 0, 0, 3}));
}

TEST_F(EdbFigures, PointsByNameFreeReservedAndTaken) {
  COD_REC c{};
  c.x = 1.5;
  int32_t p = 0;
  PUT_EDB_PNT(edb, 101, Name("     1#").b, -1, &c, &p);
  ASSERT_GT(p, 0);
  int32_t eid = owner(1, p);
  ASSERT_GT(eid, 0);

  // The reserved id must become the owner of the new point. A fresh entity under the same name
  // would leave the reservation unused.
  int32_t rid = reserve("     2#", 1), q = 0;
  PUT_EDB_PNT(edb, 101, Name("     2#").b, -1, &c, &q);
  ASSERT_GT(q, p);
  EXPECT_EQ(owner(1, q), rid);

  int32_t stale = 99;
  PUT_EDB_PNT(edb, 101, Name("     1#").b, -1, &c, &stale);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(owner(1, p), eid);

  COD_REC moved{}, back{};
  moved.x = 8;
  CHG_EDB_PNT(edb, p, &moved);
  int32_t rc = -1;
  GET_EDB_PNT(edb, p, &back, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(back.x, 8);
  GET_EDB_PNT(edb, 0, &back, &rc);
  EXPECT_EQ(rc, 255);
  // A number far above the points made here. Only a non-zero answer is required, not a particular
  // code.
  GET_EDB_PNT(edb, 4000, &back, &rc);
  EXPECT_NE(rc, 0);
}

TEST_F(EdbFigures, LinesQlinesAndTriangles) {
  SLN_REC r = sln(0, 11, 12);
  int32_t l = 0, again = 0;
  PUT_EDB_SLN(edb, 105, Name("     5#A").b, -1, &r, &l);
  ASSERT_GT(l, 0);
  int32_t eid = owner(5, l);
  ASSERT_GT(eid, 0);
  // The same two points in reverse order count as the same line, so the existing number comes back
  // and the second name is not filed.
  r = sln(0, 12, 11);
  PUT_EDB_SLN(edb, 105, Name("     6#B").b, -1, &r, &again);
  EXPECT_EQ(again, l);
  EXPECT_FALSE(named("     6#B", 5));

  SLN_REC got{};
  int32_t rc = -1;
  // A negative number reads the line backwards: stored as 11 to 12, it comes back as 12 to 11.
  GET_EDB_SLN(edb, -l, &got, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Ints({got.p1, got.p2}), (Ints{12, 11}));
  SLN_REC circle = sln(2, 13, 0);
  // A kind 2 record carries a double from byte 5 on, which is not aligned, hence the byte-wise
  // store and load. Reading through -c leaves 13 in p1, as this kind has no ends to swap.
  qor::st_f64(reinterpret_cast<uint8_t*>(&circle) + 5, 4.5);
  int32_t c = 0;
  PUT_EDB_SLN(edb, 105, Name("     7#C").b, -1, &circle, &c);
  GET_EDB_SLN(edb, -c, &got, &rc);
  EXPECT_EQ(got.p1, 13);
  EXPECT_EQ(qor::ld_f64(reinterpret_cast<uint8_t*>(&got) + 5), 4.5);
  CHG_EDB_SLN(edb, -l, &circle);  // written at the magnitude
  GET_EDB_SLN(edb, l, &got, &rc);
  EXPECT_EQ(got.kind, 2);
  EXPECT_EQ(owner(5, l), eid);

  QLN_APLREC q{}, qback{};
  q.A = 60;
  q.p1 = 1;
  q.p2 = 2;
  q.r2 = 150;
  q.w1 = 0.5;
  std::memset(qback.rest, 0xEE, sizeof qback.rest);
  int32_t qn = 0;
  PUT_EDB_QLN(edb, 126, Name("     8#Q").b, -1, &q, &qn);
  ASSERT_GT(qn, 0);
  EXPECT_GT(owner(26, qn), 0);
  QLN_REC raw{};
  // The figure database's own block lies 512 bytes into the entity block. Reading there shows the
  // stored form: the 60 given by the caller is kept as kind 1, while r2 stays 150.
  FDB_QLNREP(edb + 512, qn, &raw);
  EXPECT_EQ(raw.kind, 1);
  EXPECT_EQ(raw.r2, 150);
  GET_EDB_QLN(edb, -qn, &qback, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(std::memcmp(&qback, &q, 48), 0);
  EXPECT_EQ(qback.rest[31], 0xEE);  // the unused part is not written

  int32_t t = 0, m[3] = {};
  PUT_EDB_SAN(edb, 135, Name("     9#T").b, -1, 1, 2, 3, &t);
  ASSERT_GT(t, 0);
  EXPECT_GT(owner(35, t), 0);
  CHG_EDB_SAN(edb, t, 4, 5, 6);
  GET_EDB_SAN(edb, t, &m[0], &m[1], &m[2], &rc);
  EXPECT_EQ(Ints({m[0], m[1], m[2], rc}), (Ints{4, 5, 6, 0}));
}

TEST_F(EdbFigures, LineRecordConversionsCopyOnlyTheKindsFields) {
  SLN_REC in = sln(0, 1, 2, 3);
  for (int i = 0; i < 12; ++i) in.rest[i] = 0x11;
  struct Case {
    uint8_t kind;
    Ints fields;  // p1, p2, p3 after the copy (0xEE.. = left as it was)
  };
  // The output is filled with 0xEE beforehand, so a field still holding this value was not copied.
  // For kind 4 only p1 changes; for the unknown kind 9 the kind byte alone is copied.
  const int32_t kept = int32_t(0xEEEEEEEE);
  const Case cases[] = {
      {0, {1, 2, kept}}, {1, {1, 2, 3}}, {2, {1, 2, 3}}, {3, {1, 2, kept}}, {4, {1, kept, kept}},
      {9, {kept, kept, kept}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    in.kind = c.kind;
    for (auto conv : {APLLIN_TO_FDBLIN, FDBLIN_TO_APLLIN}) {
      SLN_REC out;
      std::memset(&out, 0xEE, sizeof out);
      conv(edb, &in, &out);
      EXPECT_EQ(out.kind, c.kind);
      EXPECT_EQ(Ints({out.p1, out.p2, out.p3}), c.fields);
      EXPECT_EQ(out.rest[0], 0xEE);
    }
  }
}

TEST_F(EdbFigures, EraseEdbCascades) {
  // An entity made this way starts with no child record: further down, one goes away as soon as
  // the two children added by the test are erased.
  auto entity = [&](const char* name) {
    int32_t id = 0;
    PUT_EDB_INFORMATION(edb, 1, 1, point(), -1, 0, Name(name).b, &id);
    return id;
  };
  // Below 100: every child and the entity.
  int32_t a = entity("     1#");
  int32_t a1 = child(a, 101), a2 = child(a, 102), a3 = child(a, 103);
  ERASE_EDB(edb, 1, a);
  EXPECT_FALSE(exists(a));
  for (int32_t c : {a1, a2, a3}) EXPECT_FALSE(child_exists(c)) << c;

  // 100 and above with the entity's own id: the child only.
  int32_t b = entity("     2#");
  int32_t b1 = child(b, 101);
  ERASE_EDB(edb, 101, b);
  EXPECT_FALSE(child_exists(b1));
  // b has lost its only child and still stays. Removing an entity that has become empty belongs to
  // the call with a child id, not to this one.
  EXPECT_TRUE(exists(b));

  // With a child id: the child, then the entity once no child remains.
  int32_t c = entity("     3#");
  int32_t c1 = child(c, 101), c2 = child(c, 102);
  ERASE_EDB(edb, 101, c1);
  EXPECT_FALSE(child_exists(c1));
  EXPECT_TRUE(exists(c));
  ERASE_EDB(edb, 102, c2);
  EXPECT_FALSE(exists(c));
  ERASE_EDB(edb, 1, 0);  // no entity: nothing
  EXPECT_TRUE(exists(b));
}

TEST_F(EdbFigures, DeletesOfEntitiesAndTheirFigures) {
  int32_t p = point(), pe = 0;
  PUT_EDB_INFORMATION(edb, 101, 1, p, -1, 0, Name("     1#").b, &pe);
  DEL_EDB(edb, pe);
  EXPECT_FALSE(exists(pe));
  COD_REC c{};
  int32_t n = p;
  RD_FDB_PNT(edb, &n, &c);
  EXPECT_EQ(n, 0);

  // A set's record stays.
  int32_t set = 0, se = 0;
  WTS_FDB_GRP(edb, &set);
  WTM_FDB_GRP(edb, 1, 1);
  WTE_FDB_GRP(edb);
  PUT_EDB_INFORMATION(edb, 141, 41, set, -1, 0, Name("     2#").b, &se);
  // The sign of the id is ignored, so -se deletes the same entity as se.
  DEL_EDB(edb, -se);
  EXPECT_FALSE(exists(se));
  n = set;
  RDS_FDB_GRP(edb, &n);
  EXPECT_EQ(n, set);

  // No entity behind the id, or id 0: nothing happens.
  int32_t keep = point(), ke = 0;
  PUT_EDB_INFORMATION(edb, 101, 1, keep, -1, 0, Name("     3#").b, &ke);
  DEL_EDB(edb, 0);
  DEL_EDB(edb, 9999);
  EXPECT_TRUE(exists(ke));

  // DEL_EDB2: the figure goes with or without an entity.
  DEL_EDB2(edb, 1, -keep);
  EXPECT_FALSE(exists(ke));
  int32_t lone = add_line(sln(0, 1, 2));
  DEL_EDB2(edb, 5, lone);
  n = lone;
  SLN_REC s{};
  RD_FDB_SLN(edb, &n, &s);
  EXPECT_EQ(n, 0);
}

TEST_F(EdbFigures, CutAndJoinStraightLines) {
  int32_t p1 = point(), p2 = point(), p3 = point();
  SLN_REC r = sln(0, p1, p2);
  int32_t l = 0, d = 0;
  PUT_EDB_SLN(edb, 105, Name("     1#").b, -1, &r, &l);
  int32_t le = owner(5, l);
  ASSERT_GT(le, 0);
  WTS_FDB_RLNL(edb, &d);
  WTM_FDB_RLNL(edb, l);
  WTE_FDB_RLNL(edb);

  // The cut at p3 replaces the line by p1-p3 and p3-p2, also inside the D-line that holds it, and
  // removes the old line with its entity.
  CUT_EDB_SLN(edb, l, p3, 0);
  EXPECT_FALSE(exists(le));
  int32_t n = l;
  SLN_REC s{};
  RD_FDB_SLN(edb, &n, &s);
  EXPECT_EQ(n, 0);
  int32_t open = d;
  RDS_FDB_RLNP(edb, &open);
  Ints pts;
  // v starts at 1 just to enter the loop. The limit of five keeps a list that never answers 0 from
  // hanging the test.
  for (int32_t v = 1; v != 0 && pts.size() < 5;) {
    RDE_FDB_RLNP(edb, &v);
    pts.push_back(v);
  }
  EXPECT_EQ(pts, (Ints{p1, p3, p2, 0}));

  // A line without an entity is divided and goes all the same.
  int32_t lone = add_line(sln(0, p2, p1)), p4 = point();
  CUT_EDB_SLN(edb, lone, p4, 0);
  n = lone;
  RD_FDB_SLN(edb, &n, &s);
  EXPECT_EQ(n, 0);

  // Joining: the pieces p1-p3 and p3-p2 of the D-line become one line.
  int32_t a = 0, b = 0, j = 0;
  SRC_EDB_LTO2P(edb, p1, p3, &a);
  SRC_EDB_LTO2P(edb, p3, p2, &b);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  // Replacing a and b by a itself would drop a line still in use, so the call compares magnitudes
  // and does nothing; the first member remains a.
  GRP_EDB_SLN(edb, a, b, -a);  // the joined line is one of the two: nothing
  open = d;
  RDS_FDB_RLNL(edb, &open);
  RDE_FDB_RLNL(edb, &j);
  EXPECT_EQ(j, a);
  j = add_line(sln(0, p1, p2));
  GRP_EDB_SLN(edb, a, b, j);
  open = d;
  RDS_FDB_RLNL(edb, &open);
  Ints members;
  for (int32_t v = 1; v != 0 && members.size() < 5;) {
    RDE_FDB_RLNL(edb, &v);
    members.push_back(v);
  }
  EXPECT_EQ(members, (Ints{j, 0}));
}

TEST_F(EdbFigures, EntitySideSearches) {
  int32_t c = 40;
  int32_t a = add_line(sln(0, c, 1)), b = add_line(sln(0, 2, c)), d = add_line(sln(1, c, 3, 9));
  // Three lines meet at point 40, and the last two arguments leave out a and d. That leaves b,
  // which has the point as its second end; reads past the end keep answering 0.
  SRCS_P_SLN(edb, c, a, d);
  Ints got;
  for (int i = 0; i < 3; ++i) {
    int32_t v = -1;
    SRCE_P_SLN(edb, &v);
    got.push_back(v);
  }
  EXPECT_EQ(got, (Ints{b, 0, 0}));

  int32_t f = 0, crv = 0, dl = 0, v = -1;
  WTS_FDB_MENL(edb, &f);
  WTM_FDB_MENL(edb, a);
  WTE_FDB_MENL(edb);
  WTS_FDB_CRV(edb, &crv);
  // The curve and the D-line hold the line as -a. The searches below ask for a and must find them,
  // so the direction of a member does not count.
  WTM_FDB_CRV(edb, 5, -a);
  WTE_FDB_CRV(edb);
  WTS_FDB_RLNL(edb, &dl);
  WTM_FDB_RLNL(edb, -a);
  WTE_FDB_RLNL(edb);
  SRCS_EDB_LTOMEN(edb, 37, a, 0);
  SRCE_EDB_LTOMEN(edb, &v);
  EXPECT_EQ(v, f);
  // The last argument names a face to leave out. Since f is the only face holding the line,
  // nothing remains.
  SRCS_EDB_LTOMEN(edb, 37, a, f);
  SRCE_EDB_LTOMEN(edb, &v);
  EXPECT_EQ(v, 0);
  SRCS_EDB_LTODLN(edb, a);
  SRCE_EDB_LTODLN(edb, &v);
  EXPECT_EQ(v, dl);
  SRCE_EDB_LTODLN(edb, &v);
  EXPECT_EQ(v, 0);
  SRCS_EDB_LTOCRV(edb, 5, a);
  SRCE_EDB_LTOCRV(edb, &v);
  EXPECT_EQ(v, crv);
  // The member was written with kind 5, so a search for the same number under kind 10 finds no
  // curve.
  SRCS_EDB_LTOCRV(edb, 10, a);
  v = -1;
  SRCE_EDB_LTOCRV(edb, &v);
  EXPECT_EQ(v, 0);
}

TEST_F(EdbFigures, ElementOfAnEntityInAViewFrame) {
  int32_t p = point(), eid = 0;
  PUT_EDB_INFORMATION(edb, 101, 1, p, -1, 0, Name("     1#").b, &eid);
  // The lookups below receive just the drawing's block, so the entity database has to be set
  // beforehand.
  SET_EDB(edb);

  // Elements 1 and 3 in view frame 0, element 2 in view frame 3; element 3
  // draws another figure of the same entity.
  auto element = [](int16_t vf) {
    std::vector<uint8_t> b(8 + 32);
    qor::st_i16(b.data(), 13);  // a kind whose header keeps its view frame
    qor::st_i16(b.data() + 2, 1);
    qor::st_i16(b.data() + 4, vf);
    qor::st_i16(b.data() + 6, 1);
    return b;
  };
  {
    // The builder makes an empty drawing file, and the inner scope ends its use before the same
    // file is opened for the elements.
    drawfix::Builder d("B:\\PF.DRW");
    ASSERT_TRUE(d.ok());
    d.close();
  }
  uint8_t dbcb[284] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, "B:\\PF.DRW"), 0);
  // Frames 0, 1 and 0 go to elements 1, 2 and 3. DB_EOF before each put appends the element, so
  // the numbers follow this order.
  for (int16_t vf : {0, 1, 0}) {
    auto b = element(vf);
    DB_EOF(dbcb);
    DB_PUT(dbcb, b.data(), int16_t(b.size()));
    DB_SKP(dbcb);
  }
  auto link = [&](int32_t el, int32_t entity, int32_t fk, int32_t fip) {
    uint8_t block[736] = {};
    qor::st_i16(block, 47);
    qor::st_i32(block + 286, el);
    qor::st_i32(block + 290, entity);
    // Kind and figure number share one value: the kind in the top byte, the number in the lower 24
    // bits. Kind 5 with figure 1 gives 0x05000001.
    qor::st_i32(block + 294, fk * 0x1000000 + fip);
    ASSERT_TRUE(y4dbcal::control(dbcb, block));
  };
  link(1, eid, 1, p);
  link(2, eid, 1, p);
  link(3, eid, 5, p);
  // A lookup has to search through the drawing. The copy proves that it leaves the caller's block,
  // including its current position, exactly as it was.
  uint8_t before[284];
  std::memcpy(before, dbcb, sizeof before);
  struct Case {
    int32_t eid, vf, element;
  };
  // A negative id counts as its magnitude. Frame 0 answers 1 and not 3, because element 3 is
  // linked to kind 5; a frame without an element and an unknown entity both give -1.
  for (const Case& c : {Case{eid, 1, 2}, Case{-eid, 0, 1}, Case{eid, 5, -1}, Case{eid + 50, 0, -1}}) {
    int32_t el = 0;
    GET_PFME_OF_VFNO(dbcb, c.eid, c.vf, &el);
    EXPECT_EQ(el, c.element) << c.eid << " " << c.vf;
  }
  EXPECT_EQ(std::memcmp(before, dbcb, sizeof before), 0);
  int32_t el = 0;
  GET_PFME_OF_CVF(dbcb, eid, &el);  // no drawing kept: view frame 0
  EXPECT_EQ(el, 1);
  DB_CLOSE(dbcb);
}

TEST_F(EdbFigures, DamagedBlocksAnswerNotFound) {
  // Two fills, since a block of zeros and one of non-zero garbage can fail at different checks;
  // both must give the same answers.
  for (uint8_t fill : {uint8_t(0), uint8_t(0xA5)}) {
    SCOPED_TRACE(int(fill));
    uint8_t bad[1536];
    std::memset(bad, fill, sizeof bad);
    int32_t rc = 0, v = -1, w = -1;
    for (auto gets : {GETS_EDB_CONTA, GETS_EDB_LMEN, GETS_EDB_SMEN, GETS_EDB_RLN, GETS_EDB_GRP,
                      GETS_EDB_CRV}) {
      rc = 0;
      gets(bad, 3, &rc);
      EXPECT_NE(rc, 0);
    }
    // These reads follow starts that failed, and must still give the normal end of a list: member
    // 0 for the contour, rc 7 for the set. A caller looping until the end therefore stops.
    GETE_EDB_CONTA(bad, &v, &rc);
    EXPECT_EQ(v, 0);
    GETE_EDB_GRP(bad, &v, &w, &rc);
    EXPECT_EQ(rc, 7);
    COD_REC c{};
    SLN_REC s{};
    QLN_APLREC q{};
    GET_EDB_PNT(bad, 3, &c, &rc);
    EXPECT_NE(rc, 0);
    GET_EDB_SLN(bad, -3, &s, &rc);
    EXPECT_NE(rc, 0);
    GET_EDB_QLN(bad, 3, &q, &rc);
    EXPECT_NE(rc, 0);
    GET_EDB_SAN(bad, 3, &v, &v, &v, &rc);
    EXPECT_NE(rc, 0);
    SRC_EDB_LTO2P(bad, 1, 2, &v);
    EXPECT_EQ(v, 0);
    SRCS_P_SLN(bad, 1, 0, 0);
    SRCE_P_SLN(bad, &v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(AKD_FA(bad, 5, 3), 0);
    ERASE_EDB(bad, 1, 3);  // reach no entity: nothing is sent
    ERASE_EDB(bad, 101, 3);
    // The deletes return no result, so this part passes when they come back without touching
    // anything outside the block.
    DEL_EDB(bad, 3);
  }
}
