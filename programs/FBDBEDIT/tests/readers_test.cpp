// The field readers of the input line over scripted consoles: angles
// normalised into packed D.MMSS, reals with key 5, the site attribute, the
// name part of a renamed point, and points typed, cleared or picked by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console_support.h"
#include "edb_fixture.h"
#include "inpsrv.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/text.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/console.h"

namespace fbdbedit {
namespace {

// Drops the length that leads a counted string, so that a reader's result can be compared with
// plain text.
std::string text(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// The tests share one console block and one key result. Each loads a script first, and each reader
// call then consumes as many script lines as it needs, so the order of the calls has to follow the
// script.
class Readers : public fbdbtest::EdbWorld {
 protected:
  void SetUp() override {
    EdbWorld::SetUp();
    qor::con::reset();
    EDB_SRV0_INIT(EDB);
    CON_OPEN(&ccb, 76, 3);
  }
  void TearDown() override {
    // Closes the entity service before the base class takes down the databases it was opened on.
    EDB_SRV0_FINI(EDB);
    qor::con::reset();
    EdbWorld::TearDown();
  }
  // The cells of row 0 from a column.
  std::string shown(int32_t column, size_t width) {
    const std::string snap = qor::con::snapshot();
    // Row 0 starts after the first line break and border bar, hence the 2. Columns are counted in
    // bytes, which holds while the row is plain ASCII.
    const size_t at = snap.find("\n|") + 2;
    return snap.substr(at + size_t(column), width);
  }
  CCB ccb{};
  // Starts at -1, so a 0 after a test's first read must come from the reader.
  int32_t key = -1;
};

TEST_F(Readers, AnglesComeBackAsPackedDegreesMinutesSeconds) {
  // Horizontal angles are brought into one full turn: 370 - 360 = 10 and -10 + 360 = 350. Vertical
  // angles lose full turns too (400 gives 40) but keep their sign, as -5.1020 does. 123.4530
  // stands for 123°45'30".
  const struct {
    const char* typed;
    bool vertical;
    double want;
  } cases[] = {
      {"370", false, 10.0},          {"-10", false, 350.0},     {"123.4530", false, 123.4530},
      {"-5.1020", true, -5.1020},    {"-0.3", true, -0.3},      {"400", true, 40.0},
      {"90", true, 90.0},
  };
  for (const auto& c : cases) {
    qor::con::use_script(std::string("type ") + c.typed + "\n");
    // No case expects 1.0, so a reader that leaves the value untouched fails.
    double a = 1.0;
    if (c.vertical)
      GET_KKK_SP(&ccb, 0, 5, &a, &key);
    else
      GET_SSS_SP(&ccb, 0, 5, &a, &key);
    EXPECT_EQ(key, 0) << c.typed;
    EXPECT_NEAR(a, c.want, 1e-9) << c.typed;
  }
}

TEST_F(Readers, TheNormalisedAngleIsShownAgainWithItsSign) {
  qor::con::use_script("type -5.1020\n");
  double a = 0;
  GET_KKK_SP(&ccb, 0, 5, &a, &key);
  EXPECT_NE(shown(5, 10).find('-'), std::string::npos) << qor::con::snapshot();
  qor::con::use_script("type 370\n");
  GET_SSS_SP(&ccb, 0, 20, &a, &key);
  EXPECT_EQ(shown(20, 10).find("370"), std::string::npos) << shown(20, 10);
  EXPECT_NE(shown(20, 10).find("10"), std::string::npos) << shown(20, 10);
}

TEST_F(Readers, KeyFiveAndOtherKeysOfTheValueFields) {
  // Key 5 zeroes angles and reals and ends as 0; key 7 leaves the value.
  double a = 12.3456, s = 123.456, h = 1.5, k = 0.9999;
  // One key for each of the four calls below, in their order; only the third, the instrument
  // height, gets key 7.
  qor::con::use_script("key 5\nkey 5\nkey 7\nkey 5\n");
  GET_SSS_SP(&ccb, 0, 5, &a, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(a, 0);
  GET_LNG_SP(&ccb, 0, 53, &s, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(s, 0);
  // The zero is also drawn again, right-aligned in eight cells with three decimals.
  EXPECT_EQ(shown(53, 8), "   0.000");
  GET_MHI_SP(&ccb, 0, 7, &h, &key);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(h, 1.5);
  GET_SCL_SP(&ccb, 0, 59, &k, &key);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(key, 0);
}

TEST_F(Readers, RealsOutOfTheirRangeAreReadAgain) {
  const struct {
    void (*reader)(CCB*, int32_t, int32_t, double*, int32_t*);
    const char* script;
    double want;
  } cases[] = {
      {GET_LNG_SP, "type -1000\ntype -12.5\n", -12.5},
      {GET_MHI_SP, "type -1\ntype 1.65\n", 1.65},
      {GET_SCL_SP, "type 10\ntype 0.999912\n", 0.999912},
  };
  for (const auto& c : cases) {
    // Both lines belong to one call: the first value is refused and the reader waits for the
    // second. A negative length such as -12.5 is accepted, while -1000 is not.
    qor::con::use_script(c.script);
    double v = 3;
    c.reader(&ccb, 0, 5, &v, &key);
    EXPECT_EQ(key, 0) << c.script;
    EXPECT_DOUBLE_EQ(v, c.want) << c.script;
  }
}

TEST_F(Readers, SiteAttributeKeyFiveKeepsTheStoredText) {
  uint8_t site[81] = {};
  qor::pstr_set(site, "  15", 80);
  qor::con::use_script("key 5\ntype AB\n");
  GET_ZNO_SP(&ccb, 0, 67, site, &key);
  EXPECT_EQ(key, 0);
  // Key 5 ends as 0 here as well, but unlike in the angle and real fields it does not clear the
  // value.
  EXPECT_EQ(text(site), "  15");
  GET_ZNO_SP(&ccb, 0, 67, site, &key);
  EXPECT_EQ(key, 0);
  // Shorter text is filled with blanks to four characters.
  EXPECT_EQ(text(site), "AB  ");
}

TEST_F(Readers, PointNumbersOutOfRangeAreReadAgain) {
  // 0 and 100000 are refused within the same call, which returns only with 42.
  qor::con::use_script("type 0\ntype 100000\ntype 42\n");
  int32_t n = 7;
  GET_NNN_SP(&ccb, 0, 49, &n, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(n, 42);
}

TEST_F(Readers, RenameKeepsTheNumberAndPadsTheNewNamePart) {
  uint8_t name[41] = {};
  qor::pstr_set(name, entity_name(123, "OLD"), 40);
  // A rename must leave the entity id alone; 99 is there to show it.
  int32_t id = 99;
  qor::con::use_script("type NEW\n");
  GET_NAM_SP(&ccb, 0, 33, &id, name, &key);
  EXPECT_EQ(key, 0);
  // The name part after the # is 16 characters, here 3 typed and 13 blanks.
  EXPECT_EQ(text(name), "   123#NEW" + std::string(13, ' '));
  EXPECT_EQ(id, 99);
  // Key 5: a name part of 16 blanks, key 0; key 7 leaves the name.
  qor::con::use_script("key 5\nkey 7\n");
  GET_NAM_SP(&ccb, 0, 33, &id, name, &key);
  EXPECT_EQ(text(name), "   123#" + std::string(16, ' '));
  EXPECT_EQ(key, 0);
  GET_NAM_SP(&ccb, 0, 33, &id, name, &key);
  EXPECT_EQ(key, 7);
}

TEST_F(Readers, PointsByNameClearedByKeyFiveAndByNumber) {
  oplogsrv::set_mode_item(16, 2);  // number, then name
  const int32_t kiid = point_entity(2, "KI", reserved_figure());
  uint8_t name[41] = {};
  int32_t id = -1;
  // In this mode one point takes two inputs: its number, then key 0 at the name.
  qor::con::use_script("type 2\nkey 0\n");
  GET_ENM_SP(&ccb, 0, 5, &id, name, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(id, kiid);
  EXPECT_EQ(text(name), entity_name(2, "KI"));

  qor::con::use_script("key 5\n");
  GET_ENM_SP(&ccb, 0, 5, &id, name, &key);
  EXPECT_EQ(key, 5);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(text(name), "");
  // The cleared field keeps its colon: 5 blanks, the colon, 10 blanks.
  EXPECT_EQ(shown(5, 16), "     :          ");

  // By number: an unknown number gives id 0 and the bare number form.
  qor::con::use_script("type 2\ntype 77\n");
  GET_NUM_SP(&ccb, 0, 5, &id, name, &key);
  EXPECT_EQ(id, kiid);
  // The id still holds the point found before, so the 0 has to be written by this call.
  GET_NUM_SP(&ccb, 0, 5, &id, name, &key);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(text(name), "    77#");
}

}  // namespace
}  // namespace fbdbedit
