// The fill type and colour picker on a palette drawing made for the tests:
// typed, stepped and picked numbers, the answers, the copy in the
// temporary viewer, and the console as shown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "colorpick.h"
#include "console_support.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4windca/y4windca.h"

namespace {

constexpr const char* kPalette = "B:\\PALETTE\\COLORPIC.TBL";

// A fill over the cell whose corner is given, its face the colour and
// pattern given.
void put_cell(uint8_t* dbcb, attrchng::PaletteCorner c, int16_t colour, int16_t pattern) {
  attrchng::append_record(
      dbcb, attrchng::rect_fill_record(1, 0, colour, ATT_FACE(dbcb, colour, pattern), c.x, c.y - 10, c.x + 15, c.y));
}

// A point on the lower side of a cell (where a pick finds its fill).
std::string pick_line(attrchng::PaletteCorner c) {
  return "pick " + std::to_string(c.x + 7.5) + " " + std::to_string(c.y - 10) + " 0.3\n";
}

class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    ASSERT_TRUE(qor::dirs::set_folder(3, "B:\\PALETTE\\"));
    std::filesystem::create_directories(qor::host_path("B:\\PALETTE\\").path);
    { drawfix::Builder b(kPalette); }
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPalette), 0);
    for (int16_t n = 0; n <= 255; ++n) put_cell(dbcb, attrchng::palette_cell(n, true), n, 0);
    DB_CLOSE(dbcb);
  }
  void TearDown() override { qor::con::reset(); }

  // One run: answers the result and leaves the numbers in colour_, type_.
  bool run(const std::string& script) {
    qor::con::reset();
    qor::con::use_script(script);
    return COLORPICK(1, &colour_, &type_);
  }
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.find("ERROR_DISP") != std::string::npos) out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }
  // The files at the root of drive B (the palette copies).
  static std::vector<std::string> copies() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(qor::host_path("B:\\").path))
      if (e.is_regular_file()) out.push_back(e.path().filename().string());
    return out;
  }

  qortest::TempWorkspace ws;
  int32_t colour_ = 4, type_ = 3;
};

TEST_F(Picker, TypedSteppedAndPickedNumbers) {
  struct Case {
    const char* name;
    int32_t colour, type;
    std::string script;
    bool answer;
    int32_t colour_after, type_after;
    std::vector<std::string> errors;
  };
  const attrchng::PaletteCorner colour7 = attrchng::palette_cell(7, true);
  const attrchng::PaletteCorner type12 = attrchng::palette_cell(12, false);
  const Case cases[] = {
      {"201 refused, 200 taken", 4, 3, "click 0 0\ntype 201\ntype 200\nkey 5\n", true, 4, 200, {"0"}},
      {"256 refused as a colour", 4, 3, "click 1 0\ntype 256\ntype 255\nkey 8\n", true, 255, 3, {"0"}},
      {"the colour stepped up at 255 stays", 255, 3, "click 1 0\nkey 4\nkey 7\n", false, 255, 3, {}},
      {"the type stepped down at 0 stays", 4, 0, "click 0 0\nkey 2\nkey 7\n", false, 4, 0, {}},
      {"steps within the range", 4, 3, "click 0 0\nkey 4\nkey 4\nkey 3\nkey 2\nkey 5\n", true, 3, 5, {}},
      {"a colour cell is no type", 4, 3,
       "click 0 0\n" + pick_line(colour7) + "key 3\nkey 3\nkey 5\n", true, 4, 3, {}},
      {"a colour cell on the confirmation field", 4, 3, pick_line(colour7) + "key 5\n", true, 7, 3, {}},
      {"a type cell on the confirmation field", 4, 3, pick_line(type12) + "key 8\n", true, 4, 12, {}},
      {"a type cell in the type field", 4, 3, "click 0 0\n" + pick_line(type12) + "key 5\n", true, 4, 12, {}},
      {"a cancel writes the changed type back", 4, 3, "click 0 0\ntype 12\nkey 7\n", false, 4, 12, {}},
      {"the keys 1 and 3 move between the fields", 4, 3, "key 1\nkey 1\ntype 9\nkey 7\n", false, 4, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    colour_ = c.colour, type_ = c.type;
    EXPECT_EQ(run(c.script), c.answer);
    EXPECT_EQ(colour_, c.colour_after);
    EXPECT_EQ(type_, c.type_after);
    EXPECT_EQ(errors(), c.errors);
  }
}

TEST_F(Picker, PaletteCopyOfItsOwnInTheViewerRemovedAtTheEnd) {
  const auto before = drawfix::read_elements(kPalette);
  y4windca::call_log_on();
  run("snapshot\nkey 7\n");
  const std::vector<std::string> calls = y4windca::call_log();
  y4windca::call_log_off();
  EXPECT_EQ(calls, (std::vector<std::string>{"TMP_VIEWER_FLIP", "REP_WND_OPEN_STATUS2", "TMP_WINDOW_OPEN_LONG",
                                             "TMP_WINDOW_CLOSE", "TMP_VIEWER_FLIP"}));
  EXPECT_TRUE(y4windca::tmp_viewer_drawing().empty());
  EXPECT_TRUE(copies().empty());                            // the copy is gone
  EXPECT_EQ(drawfix::read_elements(kPalette), before);      // the palette untouched
  // The console as shown, the numbers in their fields.
  contest::expect_golden("colour_picker.txt", qor::con::snapshots().at(0));
}

TEST_F(Picker, TypeCellsAndSampleInTheCopy) {
  // The copy is read while the picker waits: a pick of type cell 200 (its
  // fill drawn in the current colour) answers the pattern 200.
  colour_ = 9, type_ = 0;
  EXPECT_TRUE(run(pick_line(attrchng::palette_cell(200, false)) + "key 8\n"));
  EXPECT_EQ(type_, 200);
  EXPECT_EQ(colour_, 9);
  // A copy left by another picker keeps its name: this one takes another.
  char name[16];
  std::snprintf(name, sizeof name, "CP%06d.TBL", int(::getpid() % 1000000));
  const std::filesystem::path other = qor::host_path(std::string("B:\\") + name).path;
  { std::ofstream(other) << "kept"; }
  EXPECT_TRUE(run(pick_line(attrchng::palette_cell(5, true)) + "key 8\n"));
  EXPECT_EQ(colour_, 5);
  EXPECT_EQ(copies(), std::vector<std::string>{name});
  std::ifstream in(other);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "kept");
}

TEST_F(Picker, WithoutThePaletteTheConsoleStillWorks) {
  std::filesystem::remove(qor::host_path(kPalette).path);
  EXPECT_TRUE(run("click 1 0\ntype 17\nkey 5\n"));
  EXPECT_EQ(colour_, 17);
  EXPECT_TRUE(copies().empty());
}

}  // namespace
