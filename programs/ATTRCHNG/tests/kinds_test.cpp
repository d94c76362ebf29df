// The kind screens run in process on the lent drawing: the values set,
// the elements selected and what the apply left in the drawing.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include <filesystem>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4cad_mo/y4cad_mo.h"

namespace {

using namespace attrtest;

constexpr int32_t kFill = 8;  // a square fill (200,0)-(210,10), pattern 5, pen 3
constexpr int32_t kDim = 9;   // a dimension (300,0)-(310,0): arrows 3 at the start, 5 at the end

class Kinds : public Fixture {
 protected:
  void build(drawfix::Builder& b) override {
    db_element_ex rec{};
    rec.kind = 16, rec.layno = 1;
    uint8_t* r = reinterpret_cast<uint8_t*>(&rec);
    qor::st_i16(r + 6, 3), qor::st_i16(r + 8, 1);
    qor::st_i16(r + 307, 3), qor::st_i16(r + 309, 5);
    // The bounding circle, then the four sides (50 bytes each).
    std::vector<uint8_t> parts(5 * 50, 0);
    auto part = [&](int i, int16_t kind, std::initializer_list<double> v) {
      qor::st_i16(parts.data() + 50 * i, kind);
      int at = 50 * i + 2;
      for (double d : v) qor::st_f64(parts.data() + at, d), at += 8;
    };
    part(0, 4, {205, 5, 7.08});
    part(1, 2, {200, 0, 210, 0});
    part(2, 2, {210, 0, 210, 10});
    part(3, 2, {210, 10, 200, 10});
    part(4, 2, {200, 10, 200, 0});
    ASSERT_EQ(b.add(rec, parts.data(), parts.size()), kFill);
    db_element_ex dim = drawfix::line_rec(0, 0, 0, 0);
    dim.kind = 11;
    uint8_t* d = reinterpret_cast<uint8_t*>(&dim);
    qor::st_i16(d + 307, 3), qor::st_i16(d + 309, 1), qor::st_f64(d + 311, 2.0);
    qor::st_i16(d + 319, 5), qor::st_i16(d + 321, 1), qor::st_f64(d + 323, 2.5);
    qor::st_f64(d + 331, 300), qor::st_f64(d + 339, 0), qor::st_f64(d + 347, 310), qor::st_f64(d + 355, 0);
    ASSERT_EQ(b.add(dim), kDim);
  }
  DBCAL_ELEMENT element(int32_t id) {
    DBCAL_ELEMENT rec{};
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    DB_SEEK(dbcb, id);
    DB_READ_EX2(dbcb, &rec);
    DB_CLOSE(dbcb);
    return rec;
  }
  // The drafting mode's line kind and count.
  std::pair<int32_t, int32_t> mode_line_kind() {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    int32_t kind = -1, count = -1;
    float spacing[10] = {};
    GET_MODE_LKIND_EX(dbcb, &kind, &count, spacing);
    DB_CLOSE(dbcb);
    return {kind, count};
  }
  // Rewrites element `id` in place through `change` on its record bytes.
  void rewrite(int32_t id, const std::function<void(uint8_t*)>& change) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    DBCAL_ELEMENT rec{};
    DB_SEEK(dbcb, id);
    DB_READ_EX2(dbcb, &rec);
    change(reinterpret_cast<uint8_t*>(&rec));
    DB_SEEK(dbcb, id);
    DB_WRITE_EX2(dbcb, &rec);
    DB_CLOSE(dbcb);
  }
  // Gives line `id` a registered name and pattern kind 3 (L1 4, L2 1, L3 2).
  void name_line(int32_t id, const char* name) {
    rewrite(id, [name](uint8_t* r) {
      qor::st_i16(r + 8, 3);
      r[10] = 4;
      const float segs[10] = {4, 1, 2, 1};
      std::memcpy(r + 11, segs, sizeof segs);
      std::strcpy(reinterpret_cast<char*>(r + 51), name);
    });
  }
  // The line kind, count and ten intervals of element `id`.
  void expect_pattern(int32_t id, int16_t kind, int count, std::vector<float> intervals) {
    const DBCAL_ELEMENT r = element(id);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&r);
    EXPECT_EQ(i16(r, 8), kind) << id;
    EXPECT_EQ(b[10], count) << id;
    float segs[10];
    std::memcpy(segs, b + 11, sizeof segs);
    intervals.resize(10, 0.0f);
    EXPECT_EQ(std::vector<float>(segs, segs + 10), intervals) << id;
  }
  // The part of a snapshot that shows window `n`.
  static std::string window_part(const std::string& shot, int n) {
    const size_t from = shot.find("window #" + std::to_string(n) + " ");
    if (from == std::string::npos) return {};
    return shot.substr(from, shot.find("\nwindow #", from) - from);
  }
  static int16_t i16(const DBCAL_ELEMENT& r, int at) { return qor::ld_i16(reinterpret_cast<const uint8_t*>(&r) + at); }
  static double f64(const DBCAL_ELEMENT& r, int at) { return qor::ld_f64(reinterpret_cast<const uint8_t*>(&r) + at); }
};

TEST_F(Kinds, PaintColourAloneGivesTheFillItsColourAndPen) {
  nubex::set_part_no(6);
  // The type's check is taken off, the colour typed, the fill picked.
  run("click 0 0\nclick 1 9\ntype 40\npick 200 5 0.5\nkey 8\n");
  const DBCAL_ELEMENT r = element(kFill);
  EXPECT_EQ(r.kind, 16);
  EXPECT_EQ(i16(r, 6), 40);
  EXPECT_EQ(i16(r, 307), 40);
  EXPECT_EQ(i16(r, 309), 5);
  EXPECT_TRUE(errors().empty());
}

TEST_F(Kinds, PaintTypeTakenFromAPickedFill) {
  nubex::set_part_no(6);
  // A pick in the type field takes the fill's pattern; a colour above 255
  // is refused and asked again.
  run("click 0 9\npick 210 5 0.5\nclick 1 9\ntype 256\ntype 7\npick 205 0 0.5\nkey 8\n");
  const DBCAL_ELEMENT r = element(kFill);
  EXPECT_EQ(i16(r, 309), 5);
  EXPECT_EQ(i16(r, 6), 7);
  EXPECT_EQ(errors(), std::vector<std::string>{"0"});
}

TEST_F(Kinds, ArrowSizeAloneChangesBothEndsOfADimension) {
  nubex::set_part_no(5);
  // The kind and direction rows unchecked, the size typed, the dimension
  // picked; cancelled, so the drafting mode keeps its values.
  run("click 0 0\nclick 2 0\nclick 1 9\ntype 4.5\npick 305 0 0.5\nkey 7\n");
  const DBCAL_ELEMENT r = element(kDim);
  EXPECT_EQ(i16(r, 307), 3);
  EXPECT_EQ(i16(r, 309), 1);
  EXPECT_DOUBLE_EQ(f64(r, 311), 4.5);
  EXPECT_EQ(i16(r, 319), 5);
  EXPECT_EQ(i16(r, 321), 1);
  EXPECT_DOUBLE_EQ(f64(r, 323), 4.5);
  EXPECT_DOUBLE_EQ(f64(r, 347), 310.0);
}

TEST_F(Kinds, ArrowSampleButtonWrapsFromSeventeenToZero) {
  nubex::set_part_no(5);
  // Kind 17 typed, the sample button pressed: kind 0, applied alone to
  // the dimension's two arrowed ends.
  run("click 0 0\nclick 1 0\nclick 2 0\nclick 0 11\ntype 17\nclick 0 14\npick 305 0 0.5\nkey 7\n");
  const DBCAL_ELEMENT r = element(kDim);
  EXPECT_EQ(i16(r, 307), 0);
  EXPECT_EQ(i16(r, 319), 0);
  EXPECT_DOUBLE_EQ(f64(r, 323), 2.5);
}

TEST_F(Kinds, KeysEveryKindScreenAnswersAlike) {
  // From the kind menu: the field keys up to the size field, a size typed
  // (back to the element row), then the screen left with 8 (the size goes
  // to the drafting mode) or 7 (the mode keeps its own); 5 ends the menu.
  struct Case {
    const char* name;
    const char* kind;
    const char* moves;
    void (*mode_size)(uint8_t* dbcb, double* size);
  };
  const Case cases[] = {
      {"mark", "3", "key 1\nkey 1\nkey 1\n", GET_MODE_MARKSIZE},
      {"symbol", "4", "key 1\n", GET_MODE_SYMBSIZE},
  };
  auto mode_size = [](const Case& c) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    double size = -1;
    c.mode_size(dbcb, &size);
    DB_CLOSE(dbcb);
    return size;
  };
  for (const Case& c : cases) {
    for (const char* end : {"7", "8"}) {
      SCOPED_TRACE(std::string(c.name) + " ended with " + end);
      const double before = mode_size(c);
      ASSERT_NE(before, 3.5);
      run(std::string("type ") + c.kind + "\n" + c.moves + "type 3.5\nkey " + end + "\nkey 5\n");
      EXPECT_EQ(mode_size(c), std::string(end) == "8" ? 3.5 : before);
    }
  }
}

TEST_F(Kinds, StepUndoOnAKindScreenTakesTheLastChangeBack) {
  // The mark's size applied twice at the element row, the second change
  // then taken back or kept.
  for (bool undo : {false, true}) {
    SCOPED_TRACE(undo ? "step undo" : "kept");
    run(std::string("type 3\nkey 1\nkey 1\ntype 3.5\npick 80 0 0.5\nkey 1\nkey 1\ntype 4.5\npick 80 0 0.5\n") +
        (undo ? u8(u8"popup \"ＳｔｅｐＵＮＤＯ\"\n") : "") + "key 7\nkey 5\n");
    EXPECT_DOUBLE_EQ(f64(element(kMark), 10), undo ? 3.5 : 4.5);
  }
}

TEST_F(Kinds, MarkClickedInTheGridAndTheOptionKept) {
  nubex::set_part_no(3);
  // The size row unchecked, mark 15 clicked, the mark option switched on,
  // the mark picked.
  run("click 0 0\nclick 4 29\nclick 1 28\npick 80 0 0.5\nkey 8\n");
  const DBCAL_ELEMENT r = element(kMark);
  EXPECT_EQ(i16(r, 8), 15);
  EXPECT_DOUBLE_EQ(f64(r, 10), 2.0);
  EXPECT_EQ(saved().mark_option, 1);
}

TEST_F(Kinds, SymbolNumberOutsideTheSheetIsAskedAgain) {
  nubex::set_part_no(4);
  run("click 0 11\ntype 77\ntype 0\nkey 7\n");
  EXPECT_EQ(errors(), std::vector<std::string>{"141"});
}

TEST_F(Kinds, LineKindFourGivesSixIntervalsToThePickedLines) {
  nubex::set_part_no(1);
  run("click 0 6\ntype 4\ntype 10\ntype 2\ntype 1\npick 5 0 0.5\npick 5 20 0.5\nkey 7\n");
  for (int32_t id : {kLine1, kLine2}) expect_pattern(id, 4, 6, {10, 2, 1, 2, 1, 2});
  EXPECT_EQ(i16(element(kLine3), 8), 1);
  EXPECT_TRUE(errors().empty());
}

TEST_F(Kinds, SpecialLineNumberNotInTheSheetIsAskedAgain) {
  nubex::set_part_no(1);
  // The kind button from 5 gives the special line; 9 is in no sheet.
  run("click 0 6\ntype 5\nkey 7\n");
  run("click 0 6\ntype 5\nclick 0 12\nclick 0 6\ntype 9\ntype 0\nkey 7\n");
  EXPECT_EQ(errors(), std::vector<std::string>{"142"});
  // A plain line picked for the number: 100, and the field again.
  run("click 0 6\ntype 5\nclick 0 12\nclick 0 6\npick 5 0 0.5\ntype 0\nkey 7\n");
  EXPECT_EQ(errors(), std::vector<std::string>{"100"});
}

TEST_F(Kinds, SpacingAloneKeepsTheStartOfALeftAlignedString) {
  nubex::set_part_no(2);
  // Every row but the spacing unchecked, the spacing typed, the string
  // picked.
  std::string script;
  for (int row = 0; row < 6; ++row) script += "click " + std::to_string(row) + " 0\n";
  run(script + "click 6 11\ntype 0.5\npick 51 0 0.5\nkey 7\n");
  const DBCAL_ELEMENT r = element(kText);
  EXPECT_DOUBLE_EQ(f64(r, 38), 50.0);
  EXPECT_DOUBLE_EQ(f64(r, 46), 0.0);
  EXPECT_NE(f64(r, 54), 59.0);  // the end moved
  EXPECT_DOUBLE_EQ(f64(r, 62), 0.0);
  EXPECT_EQ(i16(r, 8), 100);    // the font stays
  EXPECT_TRUE(errors().empty());
}

TEST_F(Kinds, LineKindButtonCyclesAndTheModeKeepsTheKind) {
  nubex::set_part_no(1);
  struct Case {
    const char* name;
    std::string script;
    int32_t kind;  // in the drafting mode afterwards
  };
  const Case cases[] = {
      {"5, 7, 0", "click 0 6\ntype 5\nclick 0 12\nclick 0 12\nkey 8\n", 0},
      {"extended", u8(u8"popup \"拡張線種\"\nkey 8\n"), 6},
      {"6 gives 0", u8(u8"popup \"拡張線種\"\nclick 0 12\nkey 5\n"), 0},
      {"0 gives 1", "click 0 6\ntype 0\nclick 0 12\nkey 8\n", 1},
      {"special line: nothing written", "click 0 6\ntype 5\nclick 0 12\nkey 8\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("click 0 6\ntype 4\nkey 8\n");  // a known kind first
    ASSERT_EQ(mode_line_kind().first, 4);
    run(c.script);
    EXPECT_EQ(mode_line_kind().first, c.kind < 0 ? 4 : c.kind);
  }
}

TEST_F(Kinds, LineKindsZeroAndOneGoStraightToTheElementRow) {
  nubex::set_part_no(1);
  // After kind 1 the pick selects the line; after kind 3 it lands in the
  // L1 field, where a line of another kind is refused with 301.
  run("click 0 6\ntype 1\npick 5 0 0.5\nkey 7\n");
  EXPECT_EQ(i16(element(kLine1), 8), 1);
  EXPECT_TRUE(errors().empty());
  run("click 0 6\ntype 3\npick 5 20 0.5\nkey 7\n");
  EXPECT_EQ(errors(), std::vector<std::string>{"301"});
  EXPECT_EQ(i16(element(kLine2), 8), 1);
}

TEST_F(Kinds, RegisteredNameOpensTheNameScreen) {
  name_line(kLine2, "$$SXFDASH");
  // Picked on the kind menu: the line screen with the name row, where the
  // field keys stay on the element row; the named pattern goes to line 1.
  run("pick 5 20 0.5\nsnapshot\nkey 1\nkey 1\npick 5 0 0.5\nkey 7\n");
  const std::string shot = window_part(qor::con::snapshots().at(0), 1);
  EXPECT_NE(shot.find("SXFDASH"), std::string::npos);
  EXPECT_EQ(shot.find("$$SXFDASH"), std::string::npos);
  expect_pattern(kLine1, 3, 4, {4, 1, 2, 1});
  const DBCAL_ELEMENT r = element(kLine1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&r) + 51, "$$SXFDASH");
  EXPECT_TRUE(errors().empty());
}

TEST_F(Kinds, RegisteredLineTypeChosenFromTheListBesideTheScreen) {
  // The drawing registers "$$SXFDASH" (kind 3 by line 2) and "FREE6"
  // (kind 6, six intervals, by line 4); the list beside the line screen
  // offers them in that order.
  name_line(kLine2, "$$SXFDASH");
  rewrite(kLine4, [](uint8_t* r) {
    qor::st_i16(r + 8, 6);
    r[10] = 6;
    const float segs[10] = {1, 2, 3, 4, 5, 6};
    std::memcpy(r + 11, segs, sizeof segs);
    std::strcpy(reinterpret_cast<char*>(r + 51), "FREE6");
  });
  nubex::set_part_no(1);
  struct Case {
    const char* name;
    std::string script;
    int32_t line;               // the line picked (0: none)
    std::vector<float> pattern;  // what it gets
    std::pair<int32_t, int32_t> mode;
  };
  const Case cases[] = {
      // Chosen while the element row waits: redrawn as the free pattern,
      // applied to line 1, kept in the mode with 8.
      {"free pattern", "click 1 0 #2\npick 5 0 0.5\nkey 8\n", kLine1, {1, 2, 3, 4, 5, 6}, {6, 6}},
      // Chosen while the kind field waits: on to the element row.
      {"from the kind field", "click 0 6\nclick 0 0 #2\npick 105 100 0.5\nkey 8\n", kLine3, {4, 1, 2, 1}, {3, 0}},
      // A click below the rows chooses nothing: the screen's kind stays,
      // and the end writes it to the mode.
      {"no row", "click 5 0 #2\nkey 7\n", 0, {}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("click 0 6\ntype 1\nkey 8\n");  // line kind 1 in the mode first
    run(c.script);
    if (c.line != 0) expect_pattern(c.line, int16_t(c.mode.first), int(c.pattern.size()), c.pattern);
    EXPECT_EQ(mode_line_kind().first, c.mode.first);
    if (c.mode.second != 0) {
      EXPECT_EQ(mode_line_kind().second, c.mode.second);
    }
    EXPECT_TRUE(errors().empty());
  }
  EXPECT_EQ(i16(element(kLine2), 8), 3);  // the lines not picked keep theirs
  // The first case's screen after the choice: screen 8 with the count and
  // the six intervals; the list beside it.
  run("click 1 0 #2\nsnapshot\nkey 7\n");
  const std::string shot = qor::con::snapshots().at(0);
  const std::string screen = window_part(shot, 1);
  EXPECT_NE(screen.find(u8(u8"|線種 [6]")), std::string::npos) << screen;
  EXPECT_NE(screen.find("6.00"), std::string::npos) << screen;
  EXPECT_NE(window_part(shot, 2).find("| 2 6 FREE6"), std::string::npos) << shot;
  // The list closes with the screen.
  EXPECT_FALSE(logged("CON_CLOSE #2").empty());
}

TEST_F(Kinds, ScreensShowTheirSamplesAndTheChosenValue) {
  // Mark 15 clicked (reversed in the grid); the string's font label
  // switched to the extended one and italic chosen; the arrow "内".
  std::string shots;
  const std::pair<int32_t, const char*> runs[] = {
      {3, "click 4 29\nsnapshot\nkey 7\n"},
      {2, "click 0 2\nclick 3 23\nsnapshot\nkey 7\n"},
      {5, "click 2 7\nsnapshot\nkey 7\n"},
  };
  for (const auto& [part, script] : runs) {
    nubex::set_part_no(part);
    run(script);
    shots += qor::con::snapshots().at(0);
  }
  contest::expect_golden("kind_values.txt", shots);
}

TEST_F(Kinds, SpecialLineZeroUnfoldsOrTellsWhyNot) {
  // The line-symbol sheet holds 3 (a point at u 1, pitch 4); line 2
  // carries special line 3, line 1 is plain, line 4 carries 9 (not in the
  // sheet).
  qor::dirs::set_folder(3, "B:\\SEAT\\");
  std::filesystem::create_directories(qor::host_path("B:\\SEAT\\").path);
  seatfix::Sheet sheet;
  sheet.add({3, "DOTS", 4, 0, {{1, {1, 0, 0, 0, 0, 0}}}});
  qortest::write_suite_file("B:\\SEAT\\LSYMSEAT.IDX", sheet.idx());
  qortest::write_suite_file("B:\\SEAT\\LSYMSEAT.DAT", sheet.dat);
  for (auto [id, number] : {std::pair{kLine2, -3}, std::pair{kLine4, -9}})
    rewrite(id, [n = number](uint8_t* r) { qor::st_i16(r + 8, int16_t(n)); });
  // Picked on the kind menu, line 2 opens the special-line screen with
  // its number and the figure's name.
  run("pick 5 20 0.5\nsnapshot\nkey 7\n");
  const std::string shot = qor::con::snapshots().at(0);
  EXPECT_NE(shot.find(u8(u8"|線種 [   3]")), std::string::npos) << shot;
  EXPECT_NE(shot.find("(DOTS            )"), std::string::npos) << shot;
  nubex::set_part_no(1);
  const std::string to_zero = "click 0 6\ntype 5\nclick 0 12\nclick 0 6\ntype 0\n";
  const std::string unregistered = u8(u8"未登録の特殊線図形は集合に変換できません");
  struct Case {
    const char* name;
    std::string picks;
    std::vector<std::string> errors;
    bool told;
    int16_t line2_kind;  // 0: line 2 was unfolded (deleted)
  };
  const Case cases[] = {
      {"a plain line", "pick 5 0 0.5\n", {"100"}, false, -3},
      {"not in the sheet", "pick 105 105 0.5\nkey 8\n", {}, true, -3},
      {"unfolded", "pick 5 20 0.5\n", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(to_zero + c.picks + "key 7\n");
    EXPECT_EQ(errors(), c.errors);
    EXPECT_EQ(!logged(unregistered).empty(), c.told);
    if (c.line2_kind != 0) {
      EXPECT_EQ(i16(element(kLine2), 8), c.line2_kind);
      continue;
    }
    // Line 2 (0,20)-(10,20) gone; its base line, points at 1, 5, 9 and
    // the set behind the drawing's elements.
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    int16_t len = 0, kind = 0, layer = 0, vf = 0;
    uint8_t deleted = 0, written = 0;
    REP_PRM_STATUS(dbcb, kLine2, &len, &deleted, &written, &kind, &layer, &vf);
    DB_CLOSE(dbcb);
    EXPECT_TRUE(deleted);
    const DBCAL_ELEMENT set = element(kDim + 5);
    EXPECT_EQ(set.kind, 13);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&set) + 4, 4), "DOTS");
    EXPECT_DOUBLE_EQ(f64(element(kDim + 3), 8), 5.0);
  }
  EXPECT_EQ(i16(element(kLine4), 8), -9);
}

TEST_F(Kinds, FreePatternAsksAnEvenCountThenEachInterval) {
  nubex::set_part_no(1);
  // The extended kind, its count box: 3 is refused in the error box, 4
  // taken; four intervals, the last one back out to the element row;
  // then the box of L2 and a new value before line 1 is picked.
  run(u8(u8"popup \"拡張線種\"\nclick 1 7\ntype 3\nkey 8\ntype 4\n"
         u8"type 1\ntype 2\ntype 3\ntype 4\nclick 2 17\ntype 5\nkey 3\nkey 3\npick 5 0 0.5\nkey 7\n"));
  bool told = false;
  for (const std::string& l : qor::con::call_log())
    told = told || l.find(u8(u8"偶数入力して下さい。")) != std::string::npos;
  EXPECT_TRUE(told);
  expect_pattern(kLine1, 6, 4, {1, 5, 3, 4});
}

TEST_F(Kinds, StringScreenWritesItsValuesToTheModeOnEight) {
  nubex::set_part_no(2);
  // Height and ratio typed, the method button pressed once, the italic
  // sample chosen; ended with 8.
  run("click 4 11\ntype 2.5\nclick 5 11\ntype 0.8\nclick 1 17\nclick 3 23\nkey 8\n");
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  double height = 0, ratio = 0;
  int32_t method = -1, italic = -1;
  GET_MODE_CHIGHT(dbcb, &height);
  GET_MODE_RATIO(dbcb, &ratio);
  GET_MODE_CMETHOD(dbcb, &method);
  GET_MODE_ITALIC(dbcb, &italic);
  DB_CLOSE(dbcb);
  EXPECT_DOUBLE_EQ(height, 2.5);
  EXPECT_NEAR(ratio, 0.8, 1e-9);
  EXPECT_EQ(method, 1);
  EXPECT_EQ(italic, 1);
}

TEST_F(Kinds, LineTypeOfMoreThanTenIntervalsIsCutToTen) {
  // A user line type that claims 50 intervals, chosen by name and kept
  // with 8: the line and the drafting mode get its ten places.
  qor::dirs::set_folder(20, "B:\\SYSLT\\");
  qor::dirs::set_folder(200, "B:\\USRLT\\");
  std::filesystem::create_directories(qor::host_path("B:\\USRLT\\").path);
  qortest::write_suite_file("B:\\USRLT\\LINEPTN.CSV", "BIG,6,50,1.0,2.0\r\n");
  nubex::set_part_no(1);
  run(u8(u8"popup \"線名称参照\"\ntype 1\npick 5 0 0.5\nkey 8\n"));
  expect_pattern(kLine1, 6, 10, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  EXPECT_EQ(mode_line_kind(), std::make_pair(6, 10));
  EXPECT_TRUE(errors().empty());
}

}  // namespace
