// Kind names from KINDNAME.INF and the entity-database server, the
// pick-kind list, and the lookups of entities by number, name and range
// over a small entity store.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "clients/appkit_clients.h"
#include "entity_fixture.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "y4appkit/entity_input.h"

namespace {

namespace fs = std::filesystem;
using enttest::Name;

std::string text(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The entity database and the file service in process, the environment
// folder B:\ENV holding the kind names.
class EntityInput : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(12, "B:\\ENV");
    fs::create_directories(qor::host_path("B:\\ENV").path);
    EDB_SRV0_INIT(edb);
  }
  void TearDown() override {
    EDB_SRV0_FINI(edb);
    nubex::unregister_server(flsvc::kServerName);
    EntityStoreTest::TearDown();
  }
  static void kindname(const std::string& body) {
    qortest::write_file(qor::host_path("B:\\ENV\\KINDNAME.INF").path, body);
  }
  std::string fname(int32_t fk) {
    uint8_t n[81] = {};
    EDB_KNDNAM_FREP(edb, fk, n);
    return text(n);
  }
  std::string ename(int32_t jk) {
    uint8_t n[81] = {};
    EDB_KNDNAM_EREP(edb, jk, n);
    return text(n);
  }
};

TEST_F(EntityInput, FigureKindNamesFollowTheFileRules) {
  kindname(
      "! comment line\r\n"
      "\r\n"
      "F_KND,5,First\r\n"
      "F_KND,5,Second\r\n"
      "F_KND,127,TooBig\r\n"
      "F_KND,0,Zero\r\n"
      "F_KND,-3,Negative\r\n"
      "F_KND,7,\"A B, C\"\r\n"
      "\tF_KND 13\tBlanks\r\n"
      "F_KND,8,ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\r\n"
      "F_KND,9,Aあいうえおかきくけこさ\r\n"
      "F_KND,1x2,Twelve\r\n"
      "E_KND,101,測点,0\r\n"
      "F_KND,20\r\n"
      "F_KND\r\n"
      "garbage line\r\n"
      "##more\r\n"
      "F_KND,21,AfterHashes\r\n"
      "##\r\n"
      "F_KND,22,AfterTheEnd\r\n");
  struct Case {
    int32_t fk;
    const char* name;
  } cases[] = {
      {5, "Second"},                 // a later line wins
      {127, ""}, {0, ""}, {-3, ""},  // outside 1..126
      {7, "A B, C"},                 // quotes keep blanks and commas
      {13, "Blanks"},                // blanks and tabs separate too
      {8, "ABCDEFGHIJKLMNOPQRST"},   // cut to 20
      {9, "Aあいうえおかきくけ"},     // 19 bytes: the character across 20 is left out
      {12, "Twelve"},                // the number read digit by digit
      {101, ""},                     // E_KND lines are the server's
      {20, ""},                      // no name element
      {21, "AfterHashes"},           // "##" with more is no end
      {22, ""},                      // after "##"
  };
  for (const auto& c : cases) EXPECT_EQ(fname(c.fk), c.name) << c.fk;
  // The entity kind's name comes from the server's reading of the same file.
  EXPECT_EQ(ename(101), "測点");
  EXPECT_EQ(ename(0), "");
  EXPECT_EQ(ename(-101), "");
  EXPECT_EQ(ename(102), "");
}

TEST_F(EntityInput, TheTableIsReadOncePerStartAndAMissingFileGivesNoNames) {
  EXPECT_EQ(fname(5), "");  // no file yet: the table is built empty
  kindname("F_KND,5,Later\r\n");
  EXPECT_EQ(fname(5), "");  // kept until the services end
  EDB_SRV0_FINI(edb);
  EDB_SRV0_INIT(edb);
  EXPECT_EQ(fname(5), "Later");
  kindname("F_KND,5,Again\r\n");
  // A second start without an end starts afresh too.
  EDB_SRV0_INIT(edb);
  EXPECT_EQ(fname(5), "Again");
}

TEST_F(EntityInput, PickKindListHoldsTwentyPairs) {
  for (int i = 1; i <= 21; ++i) EDB_SET_NEXT_KIND(edb, int16_t(100 + i), uint8_t(i == 2 ? 200 : i));
  EDB_NEXT_KIND_REP_STT(edb);
  int32_t jk = 0, fk = 0;
  std::vector<int32_t> jks;
  while (EDB_NEXT_KIND_REP(edb, &jk, &fk)) {
    jks.push_back(jk);
    if (jk == 102) {
      EXPECT_EQ(fk, -56);  // the figure kind byte widened with its sign
    }
  }
  ASSERT_EQ(jks.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(jks[size_t(i)], 101 + i);
  EXPECT_EQ(jk, 120);  // false leaves the outputs
  EDB_NEXT_KIND_REP_STT(edb);
  ASSERT_TRUE(EDB_NEXT_KIND_REP(edb, &jk, &fk));
  EXPECT_EQ(jk, 101);
  EDB_NEXT_KIND_CLEAR(edb);
  EDB_NEXT_KIND_REP_STT(edb);
  EXPECT_FALSE(EDB_NEXT_KIND_REP(edb, &jk, &fk));
  EDB_SET_NEXT_KIND(edb, 301, 3);
  ASSERT_TRUE(EDB_NEXT_KIND_REP(edb, &jk, &fk));
  EXPECT_EQ(jk, 301);
  // A new start empties the list.
  EDB_SRV0_INIT(edb);
  EDB_NEXT_KIND_REP_STT(edb);
  EXPECT_FALSE(EDB_NEXT_KIND_REP(edb, &jk, &fk));
}

// A small store: numbered points 5, 7, 9 and 12 (KAI), points P1 .. P10
// and Q5 by name, and a curve numbered 40.
class Lookups : public EntityInput {
 protected:
  void SetUp() override {
    EntityInput::SetUp();
    e5 = file(1, 1, 0, "    5#A");
    e7 = file(1, 1, 0, "    7#B");
    e9 = file(1, 1, 0, "    9#C");
    e12 = file(1, 1, 0, "   12#KAI");
    for (int i = 1; i <= 10; ++i) p[i] = file(1, 1, 0, "  " + std::to_string(100 + i) + "#P" + std::to_string(i));
    q5 = file(1, 1, 0, "  200#Q5");
    curve = file(9, 29, 0, "   40#CURVE");
  }
  std::vector<int32_t> walk() {
    std::vector<int32_t> ids;
    for (int32_t id; (id = EDB_FROM_EID(edb)) != 0 && ids.size() < 100;) ids.push_back(id);
    EXPECT_EQ(EDB_FROM_EID(edb), 0);  // and stays ended
    return ids;
  }
  std::vector<int32_t> names(const std::string& a, const std::string& b) {
    Name x(a), y(b);
    EDB_FROM_NONM(edb, 0, 1, 0, 0, x.p(), y.p());
    return walk();
  }
  int32_t e5 = 0, e7 = 0, e9 = 0, e12 = 0, q5 = 0, curve = 0;
  int32_t p[11] = {};
};

TEST_F(Lookups, NameParts) {
  struct Case {
    const char* enm;
    int32_t number;
    const char* part;
  } cases[] = {
      {"   12#KAI", 12, "KAI"}, {"   12:KAI", 12, "KAI"}, {"KAI", 0, ""},
      {"#X", 0, "X"}, {"  -7#M", -7, "M"},
      {" 1:2#N", 12, "N"},  // "#" first; the number part read digit by digit
  };
  for (const auto& c : cases) {
    Name n(c.enm);
    int32_t number = -1;
    uint8_t part[17] = {};
    EDB_ENM_NUM(edb, n.p(), &number);
    EDB_ENM_NAM(edb, n.p(), part);
    EXPECT_EQ(number, c.number) << c.enm;
    EXPECT_EQ(text(part), c.part) << c.enm;
  }
}

TEST_F(Lookups, ByNumberThenName) {
  Name kai("KAI"), none("NONE"), empty("");
  Name enm;
  EDB_ENM_GET(edb, 1, 12, empty.p(), enm.p());
  EXPECT_EQ(enm.str(), "   12#KAI");
  EDB_ENM_GET(edb, 1, 77, kai.p(), enm.p());  // no 77: by name part
  EXPECT_EQ(enm.str(), "   12#KAI");
  EDB_ENM_GET(edb, 1, 77, none.p(), enm.p());
  EXPECT_EQ(enm.str(), "");
  EDB_ENM_GET(edb, 1, 40, empty.p(), enm.p());  // 40 is a curve
  EXPECT_EQ(enm.str(), "");
  EDB_NUM_SRC0(edb, 40, 29, enm.p());
  EXPECT_EQ(enm.str(), "   40#CURVE");

  int32_t jid = -1;
  Name n12("   12#KAI");
  EDB_ENM_EID_GET(edb, 0, 1, n12.p(), &jid);
  EXPECT_EQ(jid, e12);
  EDB_ENM_EID_GET(edb, 101, 1, n12.p(), &jid);
  EXPECT_EQ(jid, 0);  // no child of that kind
  GREC g{};
  g.JK = 101;
  g.EID = e12;
  g.OPRC_ID = -1;
  int32_t child = 0;
  uint8_t r = 1;
  appkit::E_GADD(edb, &child, reinterpret_cast<const uint8_t*>(&g), &r);
  ASSERT_EQ(r, 0);
  EDB_ENM_EID_GET(edb, 101, 1, n12.p(), &jid);
  EXPECT_EQ(jid, child);
  int32_t id = child;
  EDB_CHK_LVL1(edb, 101, &id);
  EXPECT_EQ(id, child);
  id = child;
  EDB_CHK_LVL1(edb, 102, &id);
  EXPECT_EQ(id, 0);

  EDB_EID_ENM_GET(edb, e7, enm.p());
  EXPECT_EQ(enm.str(), "    7#B");
  EDB_EID_ENM_GET(edb, 99999, enm.p());
  EXPECT_EQ(enm.str(), "");

  SET_EDB(edb);
  int32_t value = -1, jk = 0, fk = 0, failed = -1;
  EDB_READ2(nullptr, curve, &value, &jk, &fk, &failed);
  EXPECT_EQ(jk, 9);
  EXPECT_EQ(fk, 29);
  EXPECT_EQ(failed, 0);
  EDB_READ2(nullptr, 99999, &value, &jk, &fk, &failed);
  EXPECT_EQ(failed, 1);
}

TEST_F(Lookups, KindsByLastDigit) {
  EXPECT_EQ(GET_FINF_KIND(edb, 103), 10);
  EXPECT_EQ(GET_FINF_KIND(edb, 110), 0);
  EXPECT_EQ(GET_FINF_KIND(edb, 101), 1);
  EXPECT_EQ(GET_FINF_KIND(edb, 204), 37);
  EXPECT_EQ(GET_FINF_KIND(edb, 109), 29);
  EXPECT_EQ(EDB_GET_EKD_LVL0(edb, 365), 3);
  EXPECT_EQ(EDB_GET_EKD_LVL0(edb, 119), 3);
  EXPECT_EQ(EDB_GET_EKD_LVL0(edb, 102), 2);
}

TEST_F(Lookups, NumberRanges) {
  EDB_FROM_NUM(edb, 0, 1, 5, 5);
  EXPECT_EQ(walk(), (std::vector<int32_t>{e5}));
  EDB_FROM_NUM(edb, 0, 1, 9, 7);
  EXPECT_EQ(walk(), (std::vector<int32_t>{e9, e7}));
  EDB_FROM_NUM(edb, 0, 1, 6, 12);  // numbers without an entity are skipped
  EXPECT_EQ(walk(), (std::vector<int32_t>{e7, e9, e12}));
  EDB_FROM_NUM(edb, 0, 29, 1, 100);  // only the range's figure kind
  EXPECT_EQ(walk(), (std::vector<int32_t>{curve}));
  // Ranges over the whole number line end as soon as their entities are
  // visited.
  std::vector<int32_t> all{e5, e7, e9, e12};
  for (int i = 1; i <= 10; ++i) all.push_back(p[i]);
  all.push_back(q5);
  EDB_FROM_NUM(edb, 0, 1, 1, INT32_MAX);
  EXPECT_EQ(walk(), all);
  EDB_FROM_NUM(edb, 0, 1, INT32_MIN, INT32_MAX);
  EXPECT_EQ(walk(), all);
  EDB_FROM_NUM(edb, 0, 1, INT32_MAX, INT32_MIN);
  EXPECT_EQ(walk(), std::vector<int32_t>(all.rbegin(), all.rend()));
  EDB_FROM_NUM(edb, 0, 1, 201, INT32_MAX);
  EXPECT_EQ(walk(), std::vector<int32_t>{});
  // The number form of EDB_FROM_NONM, and EDB_FROM_NEXT.
  Name a("P1"), b("P3");
  EDB_FROM_NONM(edb, 0, 1, 7, 9, a.p(), b.p());
  int32_t id = 0;
  EDB_FROM_NEXT(edb, &id);
  EXPECT_EQ(id, e7);
}

TEST_F(Lookups, NameRanges) {
  std::vector<int32_t> up(p + 1, p + 11);
  EXPECT_EQ(names("P1", "P10"), up);
  EXPECT_EQ(names("P10", "P8"), (std::vector<int32_t>{p[10], p[9], p[8]}));
  EXPECT_EQ(names("P01", "P03"), (std::vector<int32_t>{p[1], p[2], p[3]}));  // digits without zeros
  EXPECT_EQ(names("P1", "P2147483647"), up);
  EXPECT_EQ(names("P1", "Q5"), std::vector<int32_t>{});  // heads differ
  EXPECT_EQ(names("P", "P5"), std::vector<int32_t>{});   // no digits
  EXPECT_EQ(names("Q5", "Q5"), std::vector<int32_t>{q5});
  // A new range replaces the one being walked.
  EDB_FROM_NUM(edb, 0, 1, 5, 9);
  EXPECT_EQ(EDB_FROM_EID(edb), e5);
  Name a("P2"), b("P3");
  EDB_FROM_NONM(edb, 0, 1, 0, 0, a.p(), b.p());
  EXPECT_EQ(walk(), (std::vector<int32_t>{p[2], p[3]}));
}

}  // namespace
