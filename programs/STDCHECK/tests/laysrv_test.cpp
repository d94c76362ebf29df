// The layer services of the edit windows on the command's drawing: standard
// names, the standard-layer list, the setting file and the move of elements
// off layers outside the standard.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "clrsrv.h"
#include "db_fixture.h"
#include "dbsrv.h"
#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "inisrv.h"
#include "laybuf.h"
#include "laysrv.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using qor::PStr;

std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Every test runs on its own empty drawing held in DBCB. List, colour and width services such as
// POOLLAYERBUFFER and GETCOLORINFO take no drawing argument yet see what is written through DBCB,
// so the drawing has to be opened there.
class LaySrv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(dbfix::open_empty(DBCB, kPath), 0);
    stdcheck::DATA_BASE_INIT(DBCB);
    // Clears all numbers from 1 to 999, so no layer already in the drawing can disturb the exact
    // counts below.
    for (int16_t l = 1; l <= 999; ++l) DEL_LAYER(DBCB, l);
  }
  void TearDown() override {
    // Runs after tests that never made a layer block, and a second time after the list test, so it
    // must accept having nothing to free.
    FINILAYERBUFFER();
    stdcheck::DATA_BASE_FINISH(DBCB);
    DB_CLOSE(DBCB);
  }
  void define(int16_t layer, const char* name) { dbfix::define_layer(DBCB, layer, name); }
  int32_t add_line_on(int16_t layer) { return dbfix::append_line(DBCB, layer, 0, 0, 1, 1); }
  int16_t layer_of(int32_t id) { return dbfix::read_element(DBCB, id).layno; }
  // The service returns a length-prefixed path, which is mapped to a host path so that the
  // qor::ini calls can open the same file directly.
  std::filesystem::path setting_file() {
    uint8_t path[256];
    GET_SETTING_FILENAME(path);
    return qor::host_path(qor::pstr_view(path)).path;
  }

  static constexpr const char* kPath = "B:\\LAYSRV.DRW";
  // As a member it is constructed before SetUp and destroyed after TearDown, so the workspace
  // outlasts the open drawing.
  qortest::TempWorkspace ws;
};

TEST_F(LaySrv, StandardNames) {
  // A standard name needs a capital stage letter and a hyphen, and its section is whatever follows
  // those two characters: "M-" passes with an empty section. Other names come back whole.
  struct { const char* name; bool standard; const char* section; } cases[] = {
      {"S-BGD", true, "BGD"}, {"D-BGD", true, "BGD"}, {"M-", true, ""},  {"X-ABC", false, "X-ABC"},
      {"S", false, "S"},      {"", false, ""},         {"s-BGD", false, "s-BGD"},
      {"測-ABC", false, "測-ABC"},  // a double-byte first character is never a stage letter
  };
  for (const auto& c : cases) {
    PStr name(c.name);
    EXPECT_EQ(ISCALSLAYERINFO(name.raw()), c.standard) << c.name;
    uint8_t section[256];
    DELLAYERHEADER(name.raw(), section);
    EXPECT_EQ(str(section), c.section) << c.name;
  }
}

TEST_F(LaySrv, TheListHoldsOnlyStandardLayersInNumberOrder) {
  // Defined before layer 3, so the order checked below must come from the numbers and not from the
  // order of definition.
  define(9, "D-TTL");
  define(3, "S-BGD");
  define(4, "X-ABC");
  define(5, "S");
  define(6, "");
  EXPECT_EQ(GETLAYERCOUNT(), 0);  // no block yet
  // Without INITLAYERBUFFER there is nothing to fill, so the count stays 0.
  POOLLAYERBUFFER();
  EXPECT_EQ(GETLAYERCOUNT(), 0);
  INITLAYERBUFFER();
  POOLLAYERBUFFER();
  ASSERT_EQ(GETLAYERCOUNT(), 2);
  int16_t layer = 0;
  uint8_t name[256];
  ASSERT_TRUE(GETLAYERBUFFER(1, &layer, name));
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(str(name), "S-BGD");
  ASSERT_TRUE(GETLAYERBUFFER(2, &layer, name));
  EXPECT_EQ(layer, 9);
  EXPECT_EQ(str(name), "D-TTL");
  // Positions run from 1 to the count, here 2. The marker -7 shows that a refused position leaves
  // the output alone.
  layer = -7;
  EXPECT_FALSE(GETLAYERBUFFER(0, &layer, name));
  EXPECT_FALSE(GETLAYERBUFFER(3, &layer, name));
  EXPECT_EQ(layer, -7);
  EXPECT_EQ(GETMAXLAYERNO(), 9);

  LAYER_INFO info{};
  // Looked up by layer number, not by position: 9 is found in a list of two.
  ASSERT_TRUE(GETLAYERINFO(9, &info));
  EXPECT_EQ(info.layno, 9);
  EXPECT_EQ(str(info.laynam), "D-TTL");
  EXPECT_FALSE(GETLAYERINFO(10, &info));
  FINILAYERBUFFER();
  EXPECT_EQ(GETLAYERCOUNT(), 0);
}

TEST_F(LaySrv, SettingsShareTheSectionOfTheStandardName) {
  PStr c_ttl("C-TTL"), d_ttl("D-TTL"), s_bgd("S-BGD"), d_bgd("D-BGD");
  LAYER_SETTING s{};
  s.COLOR = 9;
  EXPECT_FALSE(GETSETTINGINFO(c_ttl.raw(), &s));  // no file yet
  EXPECT_EQ(s.COLOR, 9);

  LAYER_SETTING put{};
  put.COLOR = 5, put.WIDTH = 2, put.LINE = 3;
  ASSERT_TRUE(PUTSETTINGINFO(c_ttl.raw(), &put));
  const std::filesystem::path file = setting_file();
  char buf[64];
  ASSERT_GT(qor::ini::get_string(file, "TTL", "COLOR", "", buf, sizeof buf), 0u);
  EXPECT_STREQ(buf, "5");
  qor::ini::get_string(file, "TTL", "WIDTH", "", buf, sizeof buf);
  EXPECT_STREQ(buf, "2");
  qor::ini::get_string(file, "TTL", "LINE", "", buf, sizeof buf);
  EXPECT_STREQ(buf, "3");
  LAYER_SETTING got{};
  // Written as C-TTL and read as D-TTL: both reduce to section TTL.
  ASSERT_TRUE(GETSETTINGINFO(d_ttl.raw(), &got));
  EXPECT_EQ(got.COLOR, 5);
  EXPECT_EQ(got.WIDTH, 2);
  EXPECT_EQ(got.LINE, 3);

  put.COLOR = 12;
  ASSERT_TRUE(PUTSETTINGINFO(s_bgd.raw(), &put));
  ASSERT_TRUE(GETSETTINGINFO(d_bgd.raw(), &got));
  EXPECT_EQ(got.COLOR, 12);

  // A section with a key missing or empty counts as nothing stored; a value
  // that is not a number reads as its digits.
  qor::ini::write_string(file, "PART", "COLOR", "4");
  qor::ini::write_string(file, "PART", "WIDTH", "");
  qor::ini::write_string(file, "PART", "LINE", "1");
  PStr part("S-PART");
  got.COLOR = 77;
  EXPECT_FALSE(GETSETTINGINFO(part.raw(), &got));
  EXPECT_EQ(got.COLOR, 77);
  // The letter is skipped and the minus counts even behind the digit, giving -7.
  qor::ini::write_string(file, "PART", "WIDTH", "x7-");
  ASSERT_TRUE(GETSETTINGINFO(part.raw(), &got));
  EXPECT_EQ(got.WIDTH, -7);
}

TEST_F(LaySrv, ElementsOffNonStandardLayersMoveAsOneStep) {
  define(1, "S-BGD");
  define(2, "X-ABC");
  const int32_t kept = add_line_on(1);
  const int32_t other = add_line_on(2);
  // Layer 40 was never defined, so it has no standard name and its line moves too.
  const int32_t undefined = add_line_on(40);
  CHANGELAYERNOOUTDATA(DBCB, 0);
  EXPECT_EQ(layer_of(kept), 1);
  EXPECT_EQ(layer_of(other), 0);
  EXPECT_EQ(layer_of(undefined), 0);
  bool done = false;
  // A single undo must bring back both moved lines, which proves they share one step.
  DB_STEP_UNDO(DBCB, &done);
  ASSERT_TRUE(done);
  EXPECT_EQ(layer_of(other), 2);
  EXPECT_EQ(layer_of(undefined), 40);
}

TEST_F(LaySrv, ColourAndWidthLookups) {
  const uint8_t red[4] = {255, 0, 0, 0};
  DB_PUT_COLORINFO(DBCB, 2, red);
  COLOR_INFO c{};
  EXPECT_FALSE(GETCOLORINFO(2, &c));  // no pen of width 1 in colour 2 yet
  // Pen 50 has width 1 and colour 2. The colour entry alone was not enough for the lookup to
  // succeed.
  DB_PUT_PENINFO(DBCB, 50, 1, 2);
  ASSERT_TRUE(DB_EXIST_COLOR(DBCB, 2));
  ASSERT_TRUE(GETCOLORINFO(2, &c));
  EXPECT_EQ(c.number, 2);
  EXPECT_EQ(str(c.name), "赤 ");
  EXPECT_EQ(c.rgbf[0], 255);
  // The marker 99 must survive the failed lookup.
  c.number = 99;
  EXPECT_FALSE(GETCOLORINFO(-3, &c));
  EXPECT_EQ(c.number, 99);
  LINEWIDTH_INFO w{};
  ASSERT_TRUE(GETLINEWIDTHINFO(1, &w));
  EXPECT_EQ(w.number, 1);
  EXPECT_GT(w.width, 0.0);
  EXPECT_FALSE(GETLINEWIDTHINFO(999, &w));
}

}  // namespace
