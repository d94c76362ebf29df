// Entity lookups by name and entity kind code, entity numbers and the
// parcel area of a named face, over an entity store and a figure database
// in a temporary workspace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity_fixture.h"
#include "jkn_srv/records.h"
#include "jkn_srv/server.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

using enttest::Name;

TEST(EntityKinds, FigureKindOfAnEntityKind) {
  struct Case { int32_t jk; int fk; } cases[] = {
      {204, 37}, {101, 1}, {110, 127}, {-1, 127}, {-204, 127}, {0, 127},
      {102, 5},  {103, 10}, {105, 41}, {106, 35}, {107, 38},  {108, 31}, {109, 29},
      {2147483647, 38}, {-2147483647 - 1, 127}};
  for (auto c : cases) EXPECT_EQ(GET_FK_FM_JK(c.jk), c.fk) << c.jk;
}

TEST(EntityKinds, KindsWithRelationalRecords) {
  for (int32_t jk : {101, 103, 105, 203, 204, 344, 351, 353, 361, 369, 381, 383, 401})
    EXPECT_TRUE(CHK_RDB_JKD(jk)) << jk;
  for (int32_t jk : {0, 1, 102, 201, 205, 352, 400, -101}) EXPECT_FALSE(CHK_RDB_JKD(jk)) << jk;
}

class NameLookup : public enttest::EntityStoreTest {
 protected:
  int32_t point(double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t n = 0;
    WT_FDB_PNT(edb, &n, &c);
    return n;
  }
  // A level-0 entity with a child of kind `jk` (JK above 100).
  int32_t file_with_child(int32_t jk, int32_t fip, const std::string& name, int32_t* child) {
    int32_t eid = file(jk % 100, GET_FK_FM_JK(jk), fip, name, 3);
    WT_INF_JDB2(edb, jk, eid, child, 9);
    return eid;
  }
};

TEST_F(NameLookup, ByNameUnderAKind) {
  int32_t p12 = point(1, 2);
  int32_t child = 0;
  int32_t eid = file_with_child(101, p12, "    12#KAI", &child);
  ASSERT_GT(child, 0);
  int32_t bare = file(1, 1, 777, "    13#NOFIG", 4);  // its point figure does not exist
  int32_t men = file(4, 37, 5, "     7#MEN", 6);

  struct Case {
    int32_t jk;
    const char* name;
    int32_t jid, fk, fip, oprc;
  } cases[] = {
      {101, "    12#KAI", child, 1, p12, 9},  // the child of the kind answers
      {1, "    12#KAI", eid, 1, p12, 3},      // a kind below 100: the entity
      {201, "    12#KAI", eid, 1, p12, 3},    // no child of that kind
      {101, "    13#NOFIG", bare, 1, 0, 4},   // a missing point figure gives FIP 0
      {204, "     7#MEN", men, 37, 5, 6},     // no child: the entity's own id
      {204, "    12#KAI", 0, 37, 0, -1},      // another figure kind
      {101, "KAI", 0, 1, 0, -1},              // no number part: not looked up
      {101, "    99#", 0, 1, 0, -1},
  };
  for (const auto& c : cases) {
    int32_t jid = -5, fk = -5, fip = -5, oprc = -5;
    RDA_INF_FM_ENM(edb, c.jk, Name(c.name).p(), &jid, &fk, &fip, &oprc);
    EXPECT_EQ(jid, c.jid) << c.jk << " " << c.name;
    EXPECT_EQ(fk, c.fk) << c.name;
    EXPECT_EQ(fip, c.fip) << c.name;
    EXPECT_EQ(oprc, c.oprc) << c.name;
    int32_t jid2 = -5, fk2 = -5, fip2 = -5;
    RD_INF_FM_ENM(edb, c.jk, Name(c.name).p(), &jid2, &fk2, &fip2);
    EXPECT_EQ(jid2, jid);
    EXPECT_EQ(fk2, fk);
    EXPECT_EQ(fip2, fip);
  }
}

TEST_F(NameLookup, EntityIdAndChildByName) {
  int32_t child = 0;
  int32_t eid = file_with_child(101, point(0, 0), "    12#KAI", &child);
  file(4, 37, 5, "     7#MEN", 6);
  EXPECT_EQ(GET_EID_FM_ENM(edb, 101, Name("    12#KAI").p()), eid);
  EXPECT_EQ(GET_EID_FM_ENM(edb, 1, Name("    12#KAI").p()), eid);
  EXPECT_EQ(GET_EID_FM_ENM(edb, 204, Name("    12#KAI").p()), 0);
  EXPECT_EQ(GET_EID_FM_ENM(edb, 101, Name("    12#KAJ").p()), 0);
  EXPECT_TRUE(SRC_JID_FM_ENM(edb, 101, Name("    12#KAI").p()));
  EXPECT_FALSE(SRC_JID_FM_ENM(edb, 201, Name("    12#KAI").p()));   // no such child
  EXPECT_FALSE(SRC_JID_FM_ENM(edb, 204, Name("     7#MEN").p()));   // no child at all
  EXPECT_FALSE(SRC_JID_FM_ENM(edb, 101, Name("    13#KAI").p()));   // no entity
}

TEST_F(NameLookup, EntityNumbersOfAKind) {
  file(1, 1, 0, "    12#KAI");
  file(1, 1, 0, "     3#");
  file(4, 37, 0, "    40#MEN");
  EXPECT_TRUE(CHK_ENO_FM_EDB(edb, 101, 12));
  EXPECT_TRUE(CHK_ENO_FM_EDB(edb, 1, 3));
  EXPECT_FALSE(CHK_ENO_FM_EDB(edb, 101, 40));  // a face's number
  EXPECT_FALSE(CHK_ENO_FM_EDB(edb, 101, 13));
  int32_t n = 0;
  NXT_ENO_FM_EDB(edb, 101, &n);
  EXPECT_EQ(n, 13);
  NXT_ENO_FM_EDB(edb, 204, &n);
  EXPECT_EQ(n, 41);
  NXT_ENO_FM_EDB(edb, 102, &n);  // no line yet
  EXPECT_EQ(n, 1);
}

// ---------------------------------------------------------------- parcel area

class ParcelArea : public NameLookup {
 protected:
  // The calculation conditions of a new site: coordinates to 3 decimals,
  // areas truncated to 2.
  void register_server() override {
    NameLookup::register_server();
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
  }
  void TearDown() override {
    nubex::unregister_server(jkn::kServerName);
    NameLookup::TearDown();
  }
  // A face entity of kind 204 over the points, with its figure.
  int32_t face(const std::string& name, const std::vector<std::pair<double, double>>& pts) {
    std::vector<int32_t> ps;
    for (auto [x, y] : pts) ps.push_back(point(x, y));
    int32_t n = 0;
    WTS_FDB_MENP(edb, &n);
    for (int32_t p : ps) WTM_FDB_MENP(edb, p);
    WTE_FDB_MENP(edb);
    int32_t child = 0;
    file_with_child(204, n, name, &child);
    return n;
  }
  struct Out {
    double area = 42, dbl = 42, tsubo = 42;
    int32_t count = 42, result = 42;
  };
  Out area(const std::string& name) {
    Out o;
    MENSEKI_RTN(edb, Name(name).p(), &o.area, &o.dbl, &o.tsubo, &o.count, &o.result);
    return o;
  }
};

TEST_F(ParcelArea, NamedUnitSquare) {
  ASSERT_GT(face("     1#SQ", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 0);
  Out o = area("     1#SQ");
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.dbl, 2.0);
  EXPECT_EQ(o.area, 1.0);
  // 0.3025 truncated to the two decimals of the default conditions.
  EXPECT_NEAR(o.tsubo, 0.30, 1e-12);
  EXPECT_EQ(o.count, 5);

  // The other orientation, at survey-sized coordinates with decimals.
  face("     2#BIG", {{100000.125, 50000.5}, {100010.125, 50000.5}, {100010.125, 50020.5},
                      {100000.125, 50020.5}});
  o = area("     2#BIG");
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.dbl, 400.0);
  EXPECT_EQ(o.area, 200.0);
  EXPECT_NEAR(o.tsubo, 60.5, 1e-9);
}

TEST_F(ParcelArea, NoFaceOrAFaceThatCannotBeComputed) {
  // Unknown names and names of other kinds leave the outputs alone.
  file(1, 1, point(0, 0), "     5#PT");
  for (const char* name : {"     9#NONE", "     5#PT", ""}) {
    Out o = area(name);
    EXPECT_EQ(o.result, 1) << name;
    EXPECT_EQ(o.area, 42) << name;
    EXPECT_EQ(o.count, 42) << name;
  }
  // A face whose kind word is not 0 answers 1 with the outputs cleared.
  face("     3#SQ", {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  int32_t eid = GET_EID_FM_ENM(edb, 204, Name("     3#SQ").p());
  PUT_FACE_INF(edb, eid, 1);
  Out o = area("     3#SQ");
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.area, 0);
  EXPECT_EQ(o.dbl, 0);
  EXPECT_EQ(o.count, 0);
  // A face entity whose figure record does not exist.
  int32_t child = 0;
  file_with_child(204, 999, "     4#GONE", &child);
  o = area("     4#GONE");
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.area, 0);
}
