// Names from number/name records over an entity store in process: existing
// and new entities by each sense, the same-name choice window (scripted),
// the steps of repeated and range input, and the reservation of a range.
#include <gtest/gtest.h>

#include <string>

#include "entity_fixture.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4conlib/console.h"

using enttest::Name;

namespace {

// Zeroes the record first, so JK stays 0 unless a test sets it. The default FK of 1 matches the
// second argument that SetUp gives file() for its five entities.
NMREC nmrec(int16_t sense, int32_t number, const std::string& name, int8_t fk = 1) {
  NMREC r{};
  r.FK = fk;
  r.sense = sense;
  r.number = number;
  qor::pstr_set(r.name, name, 80);
  return r;
}

class NameRecords : public enttest::EntityStoreTest {
 protected:
  // The expected values below rest on these five entities: 30 is the highest number, so the next
  // new one is 31, and MON is the one name that several share. SET_EDB comes first because NXT_ENM
  // and CNT_ENM take no store argument.
  void SetUp() override {
    EntityStoreTest::SetUp();
    SET_EDB(edb);
    qor::con::reset();
    file(1, 1, 0, "    11#MON");
    file(1, 1, 0, "    12#MON");
    file(1, 1, 0, "    13#MON");
    file(1, 1, 0, "    20#SOLO");
    file(1, 1, 0, "    30#B1");
  }
  void TearDown() override {
    qor::con::reset();
    EntityStoreTest::TearDown();
  }
  std::string resolve(const NMREC& r, int32_t* rc) {
    Name n;
    GET_ENM_FM_NMREC(edb, 0, &r, n.p(), rc);
    return n.str();
  }
};

// Sense 0 goes by name, 1 by number, 2 takes number and name as given, and 3 takes a new number
// whatever number was passed: {3, 5, "OTHER"} gives 31, not 5. The result is 0 for a known entity
// or name and 1 for a new one. Several rows expect 31 because resolving a name files nothing.
TEST_F(NameRecords, EachSense) {
  struct Case { int16_t sense; int32_t number; const char* name; const char* want; int32_t rc; } cases[] = {
      {0, 0, "SOLO", "    20#SOLO", 0},      // one entity: no window
      {0, 0, "NEW", "    31#NEW", 1},       // new: a new number
      {0, 7, "NEW", "     7#NEW", 1},       // new with its number given
      {1, 30, "", "    30#B1", 0},
      {1, 44, "", "    44#", 1},
      {2, 44, "ZZ", "    44#ZZ", 1},
      {3, 0, "SOLO", "    31#SOLO", 0},     // known name, yet a new number
      {3, 5, "OTHER", "    31#OTHER", 1},
  };
  for (auto& c : cases) {
    int32_t rc = -9;
    EXPECT_EQ(resolve(nmrec(c.sense, c.number, c.name), &rc), c.want) << c.sense << c.name;
    EXPECT_EQ(rc, c.rc) << c.sense << c.name;
  }
  EXPECT_TRUE(qor::con::snapshots().empty());
}

TEST_F(NameRecords, SenseOutsideItsTableIsAnErrorResult) {
  for (int16_t sense : {4, -1, 9}) {
    int32_t rc = 0;
    EXPECT_EQ(resolve(nmrec(sense, 1, "X"), &rc), "");
    EXPECT_EQ(rc, -1);
    // Starting from "junk" shows that the error path empties the output name and does not just
    // leave it alone.
    Name n("junk");
    const NMREC r = nmrec(sense, 1, "X");
    REF_ENM_FM_NMREC(edb, &r, n.p(), &rc);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(n.str(), "");
  }
}

TEST_F(NameRecords, SameNameChoiceWindow) {
  // The snapshot has to come before the choice, while the window is still open.
  qor::con::use_script("snapshot\nclick 3 3\nkey 5\n");
  int32_t rc = -9;
  EXPECT_EQ(resolve(nmrec(0, 0, "MON"), &rc), "    12#MON");
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  const std::string snap = qor::con::snapshots()[0];
  EXPECT_NE(snap.find("22x7"), std::string::npos) << snap;  // 3 rows + 4 lines
  EXPECT_NE(snap.find(qor::con::show_text("名称(MON             )")), std::string::npos) << snap;
  for (const char* row : {"<   11>", "<   12>", "<   13>"})
    EXPECT_NE(snap.find(row), std::string::npos) << row << "\n" << snap;
  EXPECT_NE(snap.find("Max(   3)"), std::string::npos) << snap;

  // Cancelling answers 255 on the entity selected.
  qor::con::reset();
  qor::con::use_script("key cancel\n");
  // A cancelled choice still fills in a name, so a caller has to test for 255 to tell it from a
  // real pick.
  EXPECT_EQ(resolve(nmrec(0, 0, "MON"), &rc), "    11#MON");
  EXPECT_EQ(rc, 255);
  EXPECT_TRUE(qor::con::snapshot().empty());  // the window is closed
}

TEST_F(NameRecords, RepeatedAndRangeSteps) {
  Name n("    30#B1");
  // Sense 2 steps the number and the digits ending the name together.
  NXT_ENM(2, 1, n.p());
  EXPECT_EQ(n.str(), "    31#B2");
  // 99999 cannot be stepped further, and the name comes back unchanged.
  n = Name(" 99999#A");
  NXT_ENM(2, 1, n.p());
  EXPECT_EQ(n.str(), " 99999#A");
  // Sense 1 steps the number and takes the name from the entity found there; 21 has none, so its
  // name part is empty.
  n = Name("    19#X");
  NXT_ENM(1, 1, n.p());
  EXPECT_EQ(n.str(), "    20#SOLO");
  NXT_ENM(1, 1, n.p());
  EXPECT_EQ(n.str(), "    21#");
  // Sense 0 steps the name and then looks up its number: B2 is unknown and gets 31. MON ends in no
  // digit, so it has no successor and comes back empty with number 0.
  n = Name("     0#B1");
  NXT_ENM(0, 1, n.p());
  EXPECT_EQ(n.str(), "    31#B2");
  n = Name("     0#MON");
  NXT_ENM(0, 1, n.p());
  EXPECT_EQ(n.str(), "     0#");

  // With number 0 there is no start to count from, so the answer is false and the name is
  // untouched.
  n = Name("     0#");
  EXPECT_FALSE(CNT_ENM(1, 1, n.p(), Name("    12#").p()));
  EXPECT_EQ(n.str(), "     0#");
  n = Name("    19#");
  EXPECT_TRUE(CNT_ENM(1, 1, n.p(), Name("    25#").p()));
  EXPECT_EQ(n.str(), "    20#SOLO");
  n = Name("     0#B0");
  EXPECT_TRUE(CNT_ENM(0, 1, n.p(), Name("     0#B3").p()));
  EXPECT_EQ(n.str(), "    30#B1");
}

TEST_F(NameRecords, ReserveARange) {
  NMREC from = nmrec(0, 0, "B1"), to = nmrec(0, 0, "B3");
  from.JK = 1;
  bool done = false;
  RSV_EPNM(edb, &from, &to, &done);
  EXPECT_TRUE(done);
  EXPECT_EQ(from.number, 30);
  EXPECT_EQ(qor::pstr_view(from.name), "B1");
  EXPECT_EQ(qor::pstr_view(to.name), "B3");
  const int32_t b3 = to.number;
  // Five entities from SetUp plus two new ones.
  EXPECT_EQ(records(), 7);  // B2 and B3 written, B1 left
  Name n;
  int32_t rc = -1;
  GET_ENM_FM_NM(edb, 1, Name("B2").p(), n.p(), &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(n.str(), "    31#B2");
  EXPECT_EQ(b3, 32);

  // Again over names that all exist: nothing written.
  from = nmrec(0, 0, "B1");
  // Both records are built anew because the first call wrote numbers into them.
  to = nmrec(0, 0, "B3");
  from.JK = 1;
  RSV_EPNM(edb, &from, &to, &done);
  EXPECT_EQ(records(), 7);
  EXPECT_EQ(from.number, 30);
  EXPECT_EQ(to.number, 32);
}

}  // namespace
