// The layer catalogue (store, work file, marking, sort), the extended
// mode-information file and the angle text, in process on drawing files
// made for each test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "congota.h"
#include "laybuff.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tiertool.h"
#include "y4conlib/console.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

// The catalogue tests all build their drawing at this one path, so make_drawing has to run before
// LAY_BUFF_SETTING loads from it.
constexpr const char* kDrawing = "B:\\LAYERS.DRW";

struct Layer {
  int16_t no;
  const char* name;
  int16_t group;
};

// Returns void because ASSERT_EQ needs it. A failed open leaves only this function, and the
// calling test goes on.
void make_drawing(const std::vector<Layer>& layers) {
  fs::create_directories(qor::host_path("B:\\").path);
  // Without the removal, layers of an earlier drawing could stay in the new one. A missing file is
  // no error here.
  fs::remove(qor::host_path(kDrawing).path);
  uint8_t cb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(cb, kDrawing), 0);
  LAYTRNS t{0, 0, 1, 1, 0, 1, 1, 0, 0};
  for (const Layer& l : layers) DEF_LAYER_EX(cb, l.no, l.name, 1, l.group, 0, &t, 1);
  DB_CLOSE(cb);
}

// Entry i lands at index i - 1, so index 0 is the auxiliary layer.
std::vector<int32_t> catalogue_layers() {
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= tiertool::MAX_LAY_COUNT; ++i) out.push_back(LAYCOUNT_TO_LAYNO(i));
  return out;
}

// The work file of the catalogue: the one work file in the folder the
// work-file names are given in.
fs::path work_file() {
  // Only the folder of this name is used; the file itself is found by its extension.
  uint8_t name[256] = {};
  GET_WFNM(name);
  const fs::path folder = qor::host_path(std::string(qor::pstr_view(name))).path.parent_path();
  // With the error code a missing folder ends the loop at once instead of throwing, and the empty
  // path then means "no work file".
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".WF") return e.path();
  return {};
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    CATALOG_BUFFER_INIT();
    BUFF_WORK_INIT();
  }
  void TearDown() override {
    LAY_BUFF_CLEAR();
    CATALOG_BUFFER_FINISH();
    qor::con::reset();
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the workspace exists
  // while the catalogue opens and gives up its work file.
  qortest::TempWorkspace ws;
};

TEST_F(Catalogue, EmptyDrawingListsOnlyTheAuxiliaryLayer) {
  make_drawing({});
  LAY_BUFF_SETTING(kDrawing);
  // The auxiliary entry is added to the drawing's own layers, so the count is one more than the
  // layers defined.
  ASSERT_EQ(tiertool::MAX_LAY_COUNT, 1);
  lay_rec r{};
  GET_LAY_CATALOG(1, &r, false);
  EXPECT_EQ(r.lay_no, 0);
  EXPECT_EQ(r.state, tiertool::NON_WORK_LAY);
  EXPECT_EQ(qor::pstr_view(r.lay_nm), "補助層");
  // A failed lookup gives -1 in both directions, since 0 is the number of the auxiliary layer.
  EXPECT_EQ(LAYNO_TO_LAYCOUNT(5), -1);
  EXPECT_EQ(LAYCOUNT_TO_LAYNO(2), -1);
  EXPECT_FALSE(LAY_EXIST(1000));
}

TEST_F(Catalogue, NamesAreCutAtWholeCharacters) {
  // 23 bytes: the 22-byte cut would split the last double-byte character.
  make_drawing({{1, "ABCDEFGHIJKLMNOPQRSTU層", 0}});
  LAY_BUFF_SETTING(kDrawing);
  lay_rec r{};
  GET_LAY_CATALOG(2, &r, false);
  EXPECT_EQ(qor::pstr_view(r.lay_nm), "ABCDEFGHIJKLMNOPQRSTU");
}

// 600 layers: entries 1 to 500 in memory, 501 to 601 in the work file.
// Marking entry 550 rewrites the record at position 49 and no other.
TEST_F(Catalogue, SixHundredLayersPageThroughTheWorkFile) {
  std::vector<Layer> layers;
  for (int16_t i = 1; i <= 600; ++i) layers.push_back({i, "L", 0});
  make_drawing(layers);
  LAY_BUFF_SETTING(kDrawing);
  ASSERT_EQ(tiertool::MAX_LAY_COUNT, 601);
  const fs::path wf = work_file();
  ASSERT_FALSE(wf.empty());
  const std::string before = qortest::read_file(wf);
  // 601 entries less the 500 in memory leave 101 records of 72 bytes, 7272 bytes in all.
  ASSERT_EQ(before.size(), 101u * sizeof(lay_rec));

  INC_LAY_STATE(550);
  // The file is read while the catalogue is still open, so the mark must be written through at
  // once, not kept until the end.
  const std::string after = qortest::read_file(wf);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) {
      // Entry 550 is record 550 - 501 = 49, bytes 3528 to 3599; the division turns a differing
      // byte into its record.
      EXPECT_EQ(i / sizeof(lay_rec), 49u) << "byte " << i;
    }
  }
  lay_rec r{};
  std::memcpy(&r, after.data() + 49 * sizeof(lay_rec), sizeof r);
  // Entry 550 holds layer 549 because the auxiliary layer takes entry 1.
  EXPECT_EQ(r.lay_no, 549);
  EXPECT_EQ(r.state, tiertool::WORK_OBJ_LAY);
  EXPECT_EQ(WHAT_IS_LAY_STATE(549), tiertool::WORK_OBJ_LAY);
  EXPECT_EQ(LAYNO_TO_LAYCOUNT(600), 601);

  INC_LAY_STATE(550);  // toggles back
  EXPECT_EQ(qortest::read_file(wf), before);
}

TEST_F(Catalogue, NoWorkFileUpToFiveHundredEntries) {
  std::vector<Layer> layers;
  for (int16_t i = 1; i <= 499; ++i) layers.push_back({i, "L", 0});
  make_drawing(layers);
  LAY_BUFF_SETTING(kDrawing);
  // 499 layers and the auxiliary one fill the memory part exactly; one more layer would need the
  // work file.
  EXPECT_EQ(tiertool::MAX_LAY_COUNT, 500);
  EXPECT_TRUE(work_file().empty());
}

TEST_F(Catalogue, SortKeepsTheAuxiliaryLayerFirst) {
  make_drawing({{1, "B", 2}, {2, "A", 1}, {3, "B", 1}, {4, "AB", 2}, {5, "", 3}});
  LAY_BUFF_SETTING(kDrawing);
  struct Case {
    uint8_t style;
    bool up;
    std::vector<int32_t> order;
  } cases[] = {
      // Equal names and equal groups go by layer number.
      {tiertool::So_LayNm, true, {0, 5, 2, 4, 1, 3}},
      {tiertool::So_LayNm, false, {0, 3, 1, 4, 2, 5}},
      {tiertool::So_LayGrpNo, true, {0, 2, 3, 1, 4, 5}},
      {tiertool::So_LayNo, false, {0, 5, 4, 3, 2, 1}},
      {tiertool::So_LayNo, true, {0, 1, 2, 3, 4, 5}},
  };
  // Each sort starts from the order the previous one left. Before the group sort layer 3 stands
  // ahead of layer 2, so expecting 2, 3 within group 1 shows that ties go by number, not by
  // earlier position.
  for (const Case& c : cases) {
    SORT_LAYER(c.style, c.up);
    EXPECT_EQ(catalogue_layers(), c.order) << int(c.style) << " " << c.up;
  }
}

TEST_F(Catalogue, SortCarriesTheMarksAndPagesPastFiveHundred) {
  std::vector<Layer> layers;
  for (int16_t i = 1; i <= 700; ++i) layers.push_back({i, "L", 0});
  make_drawing(layers);
  LAY_BUFF_SETTING(kDrawing);
  // INC_LAY_STATE takes an entry, not a layer number. Layer 650 starts at entry 651 in the work
  // file and layer 3 at entry 4 in memory. Sorted downwards, layer n stands at entry 702 - n, so
  // they move to 52 and 699 and both marks cross between the two stores.
  INC_LAY_STATE(LAYNO_TO_LAYCOUNT(650));
  INC_LAY_STATE(LAYNO_TO_LAYCOUNT(3));
  SORT_LAYER(tiertool::So_LayNo, false);
  auto order = catalogue_layers();
  ASSERT_EQ(order.size(), 701u);
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(order[1], 700);
  EXPECT_EQ(order[700], 1);
  EXPECT_EQ(LAYNO_TO_LAYCOUNT(650), 52);
  EXPECT_EQ(WHAT_IS_LAY_STATE(650), tiertool::WORK_OBJ_LAY);
  EXPECT_EQ(WHAT_IS_LAY_STATE(3), tiertool::WORK_OBJ_LAY);
  EXPECT_EQ(WHAT_IS_LAY_STATE(4), tiertool::NON_WORK_LAY);
}

TEST_F(Catalogue, RangeEnteredEndFirstMarksTheSameEntries) {
  make_drawing({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}, {4, "D", 0}, {5, "E", 0}});
  for (bool end_first : {false, true}) {
    // Reloading clears the marks; those left by the first pass would otherwise satisfy the second.
    LAY_BUFF_SETTING(kDrawing);
    SETLAYCOUNTRANGE(true, end_first ? 5 : 3);
    SETLAYCOUNTRANGE(false, end_first ? 3 : 5);
    RANGE_LAY_DISP_SET();
    std::vector<int16_t> states;
    for (int32_t l = 0; l <= 5; ++l) states.push_back(WHAT_IS_LAY_STATE(l));
    // Entries 3 to 5 are layers 2 to 4, so the marked states stand at indexes 2 to 4.
    EXPECT_EQ(states, (std::vector<int16_t>{2, 2, 1, 1, 1, 2})) << end_first;
  }
}

// Bytes compare as unsigned: the half-width kana, B1 hex, sorts after "A", 41 hex, and after the
// kanji, whose lead byte is 91 hex.
TEST(ComparedStrings, ByteOrderOfTheCodePage) {
  struct Case {
    const char* a;
    const char* b;
    int32_t want;
  } cases[] = {{"", "", 2}, {"A", "A", 2}, {"A", "B", 3}, {"B", "A", 1},
               {"AB", "A", 1}, {"A", "AB", 3}, {"ｱ", "A", 1}, {"層", "ｱ", 3}};
  for (const Case& c : cases)
    EXPECT_EQ(COMP_STRING(qor::PStr(c.a).raw(), qor::PStr(c.b).raw()), c.want) << c.a << " " << c.b;
}

class ModeFile : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  std::string folder_file(int no) {
    return qortest::read_file(qor::host_path(qor::dirs::folder(no) + "MODEINFX.BIN").path);
  }
};

TEST_F(ModeFile, FirstReadMakesEightZeroRecordsAndTheCopy) {
  exmrec rec;
  // The filler makes sure that the zero found below was put there by EXMODEGET.
  std::memset(&rec, 0x55, sizeof rec);
  EXMODEGET(0, &rec);
  EXPECT_EQ(rec.raster_dsp, 0);
  EXPECT_EQ(folder_file(0), std::string(8 * 128, '\0'));
  EXPECT_EQ(folder_file(9), std::string(8 * 128, '\0'));
}

TEST_F(ModeFile, RasterSwitchChangesOnlyItsTwoBytes) {
  exmrec rec;
  EXMODEGET(0, &rec);
  // A non-zero pattern shows up a switch that rewrites its neighbours; on a zero record such
  // damage would go unseen.
  std::memset(&rec, 0x11, sizeof rec);
  EXMODEPUT(0, &rec);
  EX_MODE_RASTER_CHANGE(false);
  std::string want(8 * 128, '\0');
  std::memset(want.data(), 0x11, 128);
  // raster_dsp is a little-endian 16-bit field at offset 20, so "hidden" is byte 1 followed by
  // byte 0.
  want[20] = 1;
  want[21] = 0;
  EXPECT_EQ(folder_file(0), want);
  EXPECT_EQ(folder_file(9), want);
  EX_MODE_RASTER_CHANGE(true);
  want[20] = 0;
  EXPECT_EQ(folder_file(0), want);
  // rec still holds the 11 hex pattern, so the zeros must come from this call. The file's pages
  // are 0 to 7.
  EXMODEGET(8, &rec);  // outside the pages: all zero
  EXPECT_EQ(rec.raster_dsp, 0);
  EXPECT_EQ(rec.head[0], 0);
}

// The angle examples at the layer table's width 10 and digit count 2, and
// the digit count 1.
TEST(AngleText, DegreesMinutesSeconds) {
  const double sec = M_PI / 180.0 / 3600.0;  // one second of arc
  // Rounding comes before the split: 359 degrees 59 minutes 59.96 seconds carries up to 360, and
  // -0.04 seconds becomes an unsigned zero, while -2.1 keeps its minus before 0 degrees. Angles
  // too wide for the field lose or gain one turn: 10000 gives 9640, -1000 gives -640. Digit count
  // 1 cuts 12.9 to 12. The literals are split after each B0 because a hex escape would swallow the
  // digits that follow.
  struct Case {
    double angle;
    int32_t digits;
    const char* want;
  } cases[] = {
      {0, 2, "   0\xB0" "00\xB0" "00.0"},
      {M_PI / 2, 2, "  90\xB0" "00\xB0" "00.0"},
      {(359 * 3600 + 59 * 60 + 59.96) * sec, 2, " 360\xB0" "00\xB0" "00.0"},
      {(45 * 3600 + 30 * 60 + 15) * sec, 2, "  45\xB0" "30\xB0" "15.0"},
      {-2.1 * sec, 2, "  -0\xB0" "00\xB0" "02.1"},
      {-0.04 * sec, 2, "   0\xB0" "00\xB0" "00.0"},
      {10000 * 3600 * sec, 2, "9640\xB0" "00\xB0" "00.0"},
      {-1000 * 3600 * sec, 2, "-640\xB0" "00\xB0" "00.0"},
      {12.9 * sec, 1, "    0\xB0" "00\xB0" "12"},
      {12.25 * sec, 2, "   0\xB0" "00\xB0" "12.3"},
  };
  for (const Case& c : cases) {
    uint8_t text[81] = {};
    STR_DMS(c.angle, 10, c.digits, 0, text);
    EXPECT_EQ(qor::pstr_view(text), c.want) << qor::cp932_to_utf8(c.want);
  }
}

}  // namespace
