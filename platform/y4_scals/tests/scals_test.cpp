// Y4_SCALS on the shipped test standard: the default settings, kinds and
// their layer walk, the settings kept with a drawing, the creation of a
// kind's layers, the standard palette and the two selection windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4_scals/y4_scals.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Runs the library against the test standard and a real drawing file in a temporary workspace. The
// fixture copies the table file, builds and opens a drawing, and takes the default settings that
// the tests start from. Expected names, counts and colours come from that table file, so a change
// there has to be followed here. The window tests feed the console from a script instead of a
// keyboard.
std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

class Scals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment variable QOR_SOURCE must name the source tree, as the table file is copied
    // from there; without it the setup fails.
    const char* src = std::getenv("QOR_SOURCE");
    ASSERT_NE(src, nullptr);
    std::filesystem::copy_file(std::filesystem::path(src) / "share/workspace/settings/drafting-standard.tbl",
                               qor::Workspace::settings_dir() / "drafting-standard.tbl");
    // The host directory behind drive B: has to exist before the builder writes the drawing there.
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      // The inner block ends the builder's life before the drawing is opened.
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    // Comes after the copy: the first open forgets cached tables, so the defaults below are read
    // from this test's file.
    SCAD_INIT();
    SCAD_DEF_REP(&def);
  }
  void TearDown() override {
    SCAD_FINI();
    DB_CLOSE(dbcb);
  }
  // Gives the layer's name, or "(none)" when the status says that the number is not defined.
  std::string layer(int16_t n) {
    char name[258] = {};
    int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
    uint8_t block[72];
    uint8_t flag = 0;
    REP_LAYER_EX(dbcb, n, name, &colour, &v1, &v2, block, &flag, &status);
    return status == 0 ? std::string(name) : std::string("(none)");
  }

  static constexpr const char* kPath = "B:\\SCALS.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  STD_SETTINGS def{};
};

TEST_F(Scals, DefaultKindAndItsLayers) {
  EXPECT_EQ(str(def.kind_key1), "土木");
  EXPECT_EQ(str(def.layer_prefix), "D");
  EXPECT_EQ(str(def.kind_key2), "道路");
  EXPECT_EQ(str(def.drawing_kind), "平面図");

  SCALS_KIND_ENTRY kind{};
  ASSERT_TRUE(SCAD_ZMEN_REP("土木", "道路", "平面図", &kind));
  EXPECT_EQ(str(kind.name), "道路平面図");
  EXPECT_EQ(kind.number, 1);
  // All three keys have to match; an empty drawing kind is not a wildcard.
  EXPECT_FALSE(SCAD_ZMEN_REP("土木", "道路", "", &kind));

  SCAD_NAME_REP_STT("土木", "道路", "平面図");
  STANDARD_LAYER_ENTRY e{};
  std::string names;
  int count = 0;
  while (SCAD_NAME_REP_MDL(&e)) {
    // Counting from 0, this is the third layer of the table.
    if (count == 2) {  // ROAD
      EXPECT_EQ(str(e.name), "ROAD");
      EXPECT_EQ(str(e.colour_name), "緑");
      EXPECT_EQ(e.green, 255);
      EXPECT_EQ(e.group, 2);
      // The fields at their places of the 496-byte record.
      const uint8_t* raw = reinterpret_cast<const uint8_t*>(&e);
      // The name field starts with its length byte: 4 for "ROAD".
      EXPECT_EQ(raw[243], 4);
      // Low byte of the 16-bit green value 255, which is stored low byte first.
      EXPECT_EQ(raw[407], 255);
    }
    if (count == 5) { EXPECT_EQ(e.line_kind, 3); }  // CL
    names += str(e.name) + " ";
    ++count;
  }
  SCAD_NAME_REP_END();
  EXPECT_EQ(names, "TTL BGD ROAD STR DIM CL TXT ");
  // The ended walk has no entries, so asking again is harmless and gives false.
  EXPECT_FALSE(SCAD_NAME_REP_MDL(&e));
}

TEST_F(Scals, SettingsAreKeptWithTheDrawing) {
  STD_SETTINGS s{};
  EXPECT_FALSE(SCAD_CUR_REP(dbcb, &s));  // none stored yet
  STD_SETTINGS put = def;
  // The new text is as long as the default one, so no bytes of the old text stay behind it and the
  // comparison of whole records below can hold.
  qor::pstr_set(put.drawing_kind, "縦断図", 80);
  SCAD_CUR_PUT(dbcb, &put);
  uint8_t name[17];
  DB_SAVE(dbcb, name);
  DB_CLOSE(dbcb);
  // Opened again after saving, so the settings must come from the drawing file and not from the
  // control block in memory.
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  ASSERT_TRUE(SCAD_CUR_REP(dbcb, &s));
  EXPECT_EQ(std::memcmp(&s, &put, sizeof s), 0);
  EXPECT_EQ(str(s.drawing_kind), "縦断図");
}

TEST_F(Scals, LayersOfAKindFromTheStartLayer) {
  uint8_t trns[72] = {};
  qor::PStr group_name("道路");
  // Seven layers from 21 on take the numbers 21 to 27, which leaves 28 undefined.
  EXPECT_EQ(SCAD_DRAFT_LAYMAKE(dbcb, &def, 1, 21, 4, group_name.raw(), 0, trns), 7);
  EXPECT_EQ(layer(21), "D-TTL");
  EXPECT_EQ(layer(23), "D-ROAD");
  EXPECT_EQ(layer(27), "D-TXT");
  EXPECT_EQ(layer(28), "(none)");
  char gname[258] = {};
  ASSERT_TRUE(GET_GNAME_EX(dbcb, 4, gname));
  EXPECT_EQ(std::string(gname), "道路");
  // The groups follow from the first: 1 -> 4, 2 -> 5, 3 -> 6.
  char n[258];
  int16_t colour = 0, group = 0, kei = 0, status = -1;
  uint8_t block[72], flag = 0;
  // Layer 25 is the fifth of the kind, DIM, the first with the third group number: 4 + 2 = 6.
  REP_LAYER_EX(dbcb, 25, n, &colour, &group, &kei, block, &flag, &status);
  EXPECT_EQ(group, 6);

  // Merge keeps what is there and goes on with the next free number.
  uint8_t b[72] = {};
  DEF_LAYER_EX(dbcb, 32, "MINE", 1, 0, 0, b, 1);
  STD_SETTINGS river = def;
  qor::pstr_set(river.kind_key2, "河川", 80);
  // The kind has two layers: the first takes 31, 32 is in use, the second goes to 33. The answer
  // is 2, as the skipped number does not count.
  EXPECT_EQ(SCAD_DRAFT_LAYMERGE(dbcb, &river, 1, 0, 31, 1, group_name.raw(), 0, trns), 2);
  EXPECT_EQ(layer(31), "D-TTL");
  EXPECT_EQ(layer(32), "MINE");
  EXPECT_EQ(layer(33), "D-RIV");

  STD_SETTINGS unknown = def;
  qor::pstr_set(unknown.drawing_kind, "断面図", 80);
  // An unknown kind gives -1, not a count of 0.
  EXPECT_EQ(SCAD_DRAFT_LAYMAKE(dbcb, &unknown, 1, 41, 1, group_name.raw(), 0, trns), -1);
}

TEST_F(Scals, StandardPalette) {
  // A colour unlike the standard's is stored first, so the check shows that the palette call
  // really overwrote it.
  const uint8_t odd[4] = {1, 2, 3, 0};
  DB_PUT_COLORINFO(dbcb, 9, odd);
  SCAD_DEFCLR_PUT(dbcb);
  uint8_t got[4];
  ASSERT_TRUE(DB_GET_COLORINFO(dbcb, 9, got));
  EXPECT_EQ(got[0], 192);
  EXPECT_EQ(got[1], 0);
  EXPECT_EQ(got[2], 128);
}

TEST_F(Scals, SelectionWindowsChooseFromTheConsole) {
  STD_SETTINGS s = def;
  uint8_t chosen = 9;
  qor::PStr empty("");
  qor::con::reset();
  // Picks the third kind of the table, which differs from the defaults in its second key.
  qor::con::use_script("type 3\n");
  EXPECT_TRUE(SCAD_ZMEN_SELECT_WAKE(empty.raw(), s.kind_key1, s.layer_prefix, s.kind_key2, s.drawing_kind, 0,
                                    &chosen));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(str(s.kind_key2), "河川");
  EXPECT_EQ(str(s.drawing_kind), "平面図");
  // The prefix was set already, so the selection leaves it alone.
  EXPECT_EQ(str(s.layer_prefix), "D");

  qor::con::reset();
  qor::con::use_script("type 9\ntype 0\n");  // 9 is refused, 0 chooses nothing
  EXPECT_FALSE(SCAD_ZMEN_SELECT_WAKE(empty.raw(), s.kind_key1, s.layer_prefix, s.kind_key2, s.drawing_kind, 0,
                                     &chosen));
  // The flag is reset from the 1 of the first selection, while the keys chosen there stay.
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(str(s.kind_key2), "河川");

  qor::PStr title("層名称選択");
  STANDARD_LAYER_ENTRY e{};
  qor::con::reset();
  qor::con::use_script("snapshot\ntype 2\n");
  ASSERT_TRUE(SCAD_NAME_LIST_WAKE(title.raw(), def.kind_key1, def.layer_prefix, def.kind_key2,
                                  def.drawing_kind, empty.raw(), 0, &e));
  // The second row is shown with its prefix, but the record holds the bare name.
  EXPECT_EQ(str(e.name), "BGD");
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  // The snapshot taken before the input shows the whole list, including rows that are not chosen.
  EXPECT_NE(qor::con::snapshots()[0].find(qor::con::show_text("D-ROAD")), std::string::npos);
  qor::con::reset();
  // Key 7 is the cancel key, which must give false without any number typed.
  qor::con::use_script("key 7\n");
  EXPECT_FALSE(SCAD_NAME_LIST_WAKE(title.raw(), def.kind_key1, def.layer_prefix, def.kind_key2,
                                   def.drawing_kind, empty.raw(), 0, &e));
}

}  // namespace
