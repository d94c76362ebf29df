// The layer editor's menu and operations run in process on the host's
// drawing (lent through the drawing server registered here) with scripted
// console sessions: copy, delete, move and the scale from two picked
// elements, each one undo step of the drawing; the multi-user refusal and
// the raster switch of a part-number start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "command_session.h"
#include "console_support.h"
#include "framework/framework.h"
#include "laybuff.h"
#include "ops_fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tiertool.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// What the tests look at in the drawing file after a run.
struct Layer {
  bool defined = false;
  std::string name;
  int16_t colour = 0, group = 0;
  LAYTRNS tr{};
};

class TiertoolOps : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;

  void SetUp() override {
    contest::fresh_drawing(kDrawing);
    opsfix::build(kDrawing);
    start_ = drawfix::read_elements(kDrawing);
    ASSERT_EQ(start_.size(), 15u);
    contest::lend_drawing(kDrawing);
    nubex::set_part_no(0);
  }
  void TearDown() override {
    nubex::set_part_no(0);
    contest::end_lent_drawing();
  }

  // One run as the task start-up makes it: COMMAND, then CANCELAF.
  drawfix::Elements run(const std::string& script) {
    qor::con::reset();
    qor::con::use_script(script);
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);
    return drawfix::read_elements(kDrawing);
  }

  // Reads go through the lent drawing, as the host sees it.
  template <class F>
  void with_drawing(F f) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    f(dbcb);
    DB_CLOSE(dbcb);
  }
  Layer layer(int16_t L) {
    Layer out;
    with_drawing([&](uint8_t* dbcb) {
      char name[258] = {};
      int16_t width = 0, coord = 0, status = 1;
      uint8_t flag = 0;
      REP_LAYER_EX2(dbcb, L, name, &out.colour, &width, &out.group, &coord, &out.tr, &flag, &status);
      out.defined = status == 0;
      out.name = name;
    });
    return out;
  }
  int16_t mode16(int16_t at) {
    int16_t v = 0;
    with_drawing([&](uint8_t* dbcb) {
      uint8_t b[2] = {};
      GET_MODE_INF(dbcb, at, b, 2);
      v = qor::ld_i16(b);
    });
    return v;
  }
  void host_undo() {
    with_drawing([](uint8_t* dbcb) { DB_STEP_RECOVER(dbcb); });
  }

  drawfix::Elements start_;
};

int16_t layer_of(const std::vector<uint8_t>& e) { return qor::ld_i16(e.data() + 2); }
double f64(const std::vector<uint8_t>& e, size_t at) { return qor::ld_f64(e.data() + at); }

// The elements of a layer, in number order.
std::vector<std::vector<uint8_t>> on_layer(const drawfix::Elements& all, int16_t L) {
  std::vector<std::vector<uint8_t>> out;
  for (auto& [id, e] : all)
    if (e.size() >= 4 && layer_of(e) == L) out.push_back(e);
  return out;
}

// Where a line's start and end lie in the stored element.
constexpr size_t kLineData = 8;

// ------------------------------------------------------------------ copy

TEST_F(TiertoolOps, CopyOfTwoLayersBeyondTheRangeIsRefusedAndChangesNothing) {
  auto after = run(u8(u8"type 2\ntype 3\ntype 10\nkey 8\n"
                      u8"type 995\nkey 0\nkey 0\nkey 0\nsnapshot\nkey 0\n"
                      u8"key 7\nkey 8\n"));
  EXPECT_EQ(after, start_);
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0].find(u8(u8"複写先の層番号が1～999の範囲外になります")), std::string::npos) << snaps[0];
  EXPECT_FALSE(layer(995).defined);
}

TEST_F(TiertoolOps, CopyAddsTheLayerWithItsElementsInTheSourceGroup) {
  auto after = run(u8(u8"type 2\ntype 3\nkey 8\ntype 20\nkey 0\nkey 0\nsnapshot\nkey 0\nkey 8\n"));
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("copy_window.txt", snaps[0]);
  Layer l20 = layer(20);
  ASSERT_TRUE(l20.defined);
  EXPECT_EQ(l20.name, layer(3).name);
  EXPECT_EQ(l20.colour, 3);
  EXPECT_EQ(l20.group, opsfix::kGroup);
  auto copies = on_layer(after, 20);
  auto sources = on_layer(start_, 3);
  ASSERT_EQ(copies.size(), sources.size());
  for (size_t i = 0; i < copies.size(); ++i)
    for (size_t at = kLineData; at < kLineData + 32; at += 8) EXPECT_EQ(f64(copies[i], at), f64(sources[i], at));
  EXPECT_EQ(on_layer(after, 3).size(), sources.size());
  // One undo step takes the copied elements back.
  host_undo();
  EXPECT_EQ(drawfix::read_elements(kDrawing), start_);
}

// The auxiliary layer copied alone: a new layer without a name, of the
// colour of its number, with the default placement.
TEST_F(TiertoolOps, CopyOfTheAuxiliaryLayerMakesAPlainLayer) {
  auto after = run("type 2\ntype 0\nkey 8\ntype 30\nkey 0\nkey 0\nkey 0\nkey 8\n");
  Layer l30 = layer(30);
  ASSERT_TRUE(l30.defined);
  EXPECT_EQ(l30.name, "");
  EXPECT_EQ(l30.colour, 30);
  EXPECT_EQ(l30.tr.SXF, 1000);
  EXPECT_EQ(l30.tr.SXR, 1);
  EXPECT_EQ(after, start_);  // layer 0 holds no element here
}

TEST_F(TiertoolOps, DestinationWindowRefusesTheMarkedLayerItself) {
  auto after = run(u8(u8"type 2\ntype 5\nkey 8\ntype 5\nkey 0\nkey 0\nkey 0\nsnapshot\nkey 0\nkey 7\nkey 8\n"));
  EXPECT_EQ(after, start_);
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0].find(u8(u8"同じ層は指示できません")), std::string::npos) << snaps[0];
}

// ---------------------------------------------------------------- delete

// Delete chosen with a click on its menu row.
TEST_F(TiertoolOps, DeleteOfTheCurrentLayerMakesLayerOneCurrentAndOneUndoRestoresAll) {
  auto after = run("click 3 4\ntype 3\nkey 8\nkey 8\n");
  EXPECT_TRUE(on_layer(after, 3).empty());
  EXPECT_EQ(after.size(), start_.size() - 2);
  EXPECT_FALSE(layer(3).defined);
  EXPECT_EQ(mode16(512), 1);
  EXPECT_EQ(mode16(1024), -1);  // both entries of layer 3 are emptied
  EXPECT_EQ(mode16(1026), 4);
  EXPECT_EQ(mode16(1028), -1);
  host_undo();
  EXPECT_EQ(drawfix::read_elements(kDrawing), start_);
  Layer l3 = layer(3);
  EXPECT_TRUE(l3.defined);
  EXPECT_EQ(l3.name, std::string("層3"));
  EXPECT_EQ(l3.group, opsfix::kGroup);
}

// ------------------------------------------------------------------ move

TEST_F(TiertoolOps, MoveShiftsTheElementsAndTheLayersCoordinateSystem) {
  double ox = 0, oy = 0;
  with_drawing([&](uint8_t* dbcb) { TRNPW(dbcb, 5, 10, 20, &ox, &oy); });
  auto after = run("type 1\ntype 5\nkey 8\ntype 10\ntype 20\nkey 0\nkey 0\ntype 15\ntype 20\nsnapshot\nkey 0\nkey 8\n");
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("move_window.txt", snaps[0]);
  const auto& line = after.at(5);
  EXPECT_EQ(f64(line, kLineData), 5);
  EXPECT_EQ(f64(line, kLineData + 8), 5);
  EXPECT_EQ(f64(line, kLineData + 16), 15);
  EXPECT_EQ(f64(line, kLineData + 24), 5);
  Layer l5 = layer(5);
  EXPECT_EQ(l5.tr.dx, 15);
  EXPECT_EQ(l5.tr.dy, 20);
  EXPECT_EQ(l5.tr.x0, ox);
  EXPECT_EQ(l5.tr.y0, oy);
  EXPECT_EQ(l5.name, std::string("層5"));
  EXPECT_EQ(l5.colour, 5);
  // Elements of other layers stay.
  EXPECT_EQ(after.at(4), start_.at(4));
}

TEST_F(TiertoolOps, ScaleTwoAtNinetyDegreesTurnsAboutTheBasePoint) {
  auto after = run("type 1\ntype 6\nkey 8\ntype 100\ntype 200\ntype 90\ntype 2\ntype 300\ntype 400\nkey 0\nkey 8\n");
  const auto& point = after.at(opsfix::kPoint);
  EXPECT_NEAR(f64(point, kLineData), 300, 1e-9);
  EXPECT_NEAR(f64(point, kLineData + 8), 402, 1e-9);
  Layer l6 = layer(6);
  EXPECT_NEAR(l6.tr.A, M_PI / 2, 1e-12);
  EXPECT_EQ(l6.tr.SXF, 2000);
  EXPECT_EQ(l6.tr.SYF, 2000);
}

// In survey coordinates the fields show (y, x): typed X 200, Y 101 is the
// drawing point (101, 200), where the point of layer 6 lies.
TEST_F(TiertoolOps, SurveyCoordinatesExchangeTheTypedPair) {
  with_drawing([](uint8_t* dbcb) {
    uint8_t v[2];
    qor::st_i16(v, 1);
    PUT_MODE_INF(dbcb, 128, v, 2);
  });
  auto after = run("type 1\ntype 6\nkey 8\ntype 200\ntype 101\nkey 0\nkey 0\ntype 7\ntype 3\nkey 0\nkey 8\n");
  const auto& point = after.at(opsfix::kPoint);
  EXPECT_NEAR(f64(point, kLineData), 3, 1e-9);
  EXPECT_NEAR(f64(point, kLineData + 8), 7, 1e-9);
}

TEST_F(TiertoolOps, CancelInTheTransformationWindowChangesNothing) {
  auto after = run("type 1\ntype 5\nkey 8\ntype 10\ntype 20\nkey 7\nkey 8\n");
  EXPECT_EQ(after, start_);
}

// ----------------------------------------------------- scale from picks

TEST_F(TiertoolOps, ScaleFromALineOfTenAndOneOfTwentyFive) {
  auto after = run("type 1\ntype 1\nkey 8\nkey 0\nkey 0\nkey 0\npick 5 1 0.1\nsnapshot\npick 12 100 0.1\n"
                   "key 0\nkey 0\nkey 0\nkey 8\n");
  EXPECT_EQ(layer(1).tr.SXF, 2500);
  const auto& line = after.at(1);
  EXPECT_NEAR(f64(line, kLineData + 8), 2.5, 1e-9);
  EXPECT_NEAR(f64(line, kLineData + 16), 25, 1e-9);
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0].find(u8(u8"線分要素")), std::string::npos) << snaps[0];
}

// A circle of radius 2, then a line (another kind: not taken), then a
// circle of radius 3.
TEST_F(TiertoolOps, ScaleTakesOnlyASecondElementOfTheSameKind) {
  run("type 1\ntype 1\nkey 8\nkey 0\nkey 0\nkey 0\npick 602 600 0.1\npick 5 1 0.1\npick 703 600 0.1\n"
      "key 0\nkey 0\nkey 0\nkey 8\n");
  EXPECT_DOUBLE_EQ(layer(1).tr.SXF, 1500);
}

TEST_F(TiertoolOps, AFirstElementOfNoSizeGivesNoScale) {
  // The zero-length line asks for no second element: the field reads again.
  auto after = run("type 1\ntype 1\nkey 8\nkey 0\nkey 0\nkey 0\npick 500 500 0.1\ntype 3\n"
                   "key 0\nkey 0\nkey 0\nkey 8\n");
  EXPECT_EQ(layer(1).tr.SXF, 3000);
  EXPECT_NEAR(f64(after.at(1), kLineData + 16), 30, 1e-9);
}

// ------------------------------------------------------- start and menu

// 0 and 6 are ignored; after a copy left in the layer table, row 0 shows 2
// and row 2 the current mark.
TEST_F(TiertoolOps, MenuShowsTheLastOperationAndIgnoresOtherNumbers) {
  auto after = run("type 0\ntype 6\nclick 2 3\nkey 7\nsnapshot\nkey 8\n");
  EXPECT_EQ(after, start_);
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("menu.txt", snaps[0]);
}

// A drawing of the common folder's drive that the settings list as a
// multi-user drawing edited by layers: the refusal window, nothing else.
TEST_F(TiertoolOps, MultiUserDrawingEditedByLayersIsRefused) {
  qor::dirs::set_folder(11, "B:\\");
  qortest::write_file(qor::Workspace::settings_dir() / "multiuser.ini",
                      std::string("[MULTIUSER]\n1=1,") + kDrawing + "\n");
  with_drawing([](uint8_t* dbcb) { DB_ORGFNM_DEF(dbcb, qor::PStr(kDrawing).raw()); });
  auto after = run("key 0\nsnapshot\nkey 8\n");
  EXPECT_EQ(after, start_);
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("multiuser.txt", snaps[0]);
  EXPECT_FALSE(tiertool::ERR_USE);
}

TEST_F(TiertoolOps, PartNumberOnlySwitchesTheRasterLayers) {
  for (int32_t part : {2, 1}) {
    nubex::set_part_no(part);
    auto after = run("key 8\n");
    EXPECT_EQ(after, start_);
    for (const std::string& line : qor::con::call_log()) EXPECT_EQ(line.find("CON_OPEN"), std::string::npos) << line;
    exmrec rec{};
    EXMODEGET(0, &rec);
    EXPECT_EQ(rec.raster_dsp, part == 1 ? 0 : 1);
  }
}

}  // namespace
