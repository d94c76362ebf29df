// The attribute apply of each kind on a drawing made for the case: what
// changes, what stays, and the elements of other kinds left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "attr_srv.h"
#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using attrchng::Items;

constexpr const char* kDrawing = "B:\\APPLY.DRW";

// The numbers index the flags directly, so each must lie within the array. What a number switches
// on depends on the apply function it is handed to: 2 is the size for an arrow but the colour for
// a fill.
Items items(std::initializer_list<int> on) {
  Items it;
  for (int i : on) it.on[i] = true;
  return it;
}

// A case builds its drawing in an inner block, so that the builder is gone before open() opens the
// same path; it then applies a change and reads the elements back. The workspace and the control
// block are new for each case.
class Apply : public ::testing::Test {
 protected:
  // A case that never opened the drawing, such as the pattern table, has nothing to close.
  void TearDown() override {
    if (open_) DB_CLOSE(dbcb_);
  }
  // A failed ASSERT leaves only this helper, not the calling case; open_ then stays false and
  // TearDown closes nothing.
  void open() {
    ASSERT_EQ(DB_OPEN_LONG(dbcb_, kDrawing), 0);
    open_ = true;
  }
  // Returns a copy of the record, so a "before" value stays comparable after the element is
  // changed.
  DBCAL_ELEMENT read(int32_t id) {
    DBCAL_ELEMENT rec{};
    EXPECT_EQ(DB_SEEK(dbcb_, id), 0);
    DB_READ_EX2(dbcb_, &rec);
    return rec;
  }
  static const uint8_t* b(const DBCAL_ELEMENT& r) { return reinterpret_cast<const uint8_t*>(&r); }
  // Offsets are bytes from the start of the record. Many, such as 323, are not multiples of the
  // field size, hence the load helpers instead of a pointer cast.
  static double f64(const DBCAL_ELEMENT& r, int at) { return qor::ld_f64(b(r) + at); }
  static int16_t i16(const DBCAL_ELEMENT& r, int at) { return qor::ld_i16(b(r) + at); }

  qortest::TempWorkspace ws;
  uint8_t dbcb_[kDbcalDbcbSize] = {};
  bool open_ = false;
};

TEST_F(Apply, LineKindFourGivesSixIntervalsOnEveryPickedLine) {
  int32_t l1 = 0, l2 = 0, text = 0;
  {
    drawfix::Builder d(kDrawing);
    l1 = d.line(0, 0, 10, 0);
    l2 = d.line(0, 5, 10, 5);
    text = d.text(0, 10, "AB");
  }
  open();
  const float given[10] = {10, 2, 1};
  // The text is passed along with the lines on purpose: apply_line must skip it by its kind.
  const std::vector<int32_t> ids{l1, l2, text};
  attrchng::apply_line(dbcb_, ids, "", given, 3, 4);
  for (int32_t id : {l1, l2}) {
    const DBCAL_ELEMENT r = read(id);
    EXPECT_EQ(i16(r, 8), 4);
    // The interval count is the byte at 10 and the ten floats follow from 11. Given 10, 2, 1, kind
    // 4 stores the first pair and then 1, 2 twice, which makes six.
    EXPECT_EQ(b(r)[10], 6);
    float segs[10];
    std::memcpy(segs, b(r) + 11, sizeof segs);
    EXPECT_EQ(std::vector<float>(segs, segs + 10), (std::vector<float>{10, 2, 1, 2, 1, 2, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(f64(r, 323), 10.0);  // the geometry stays
  }
  EXPECT_EQ(read(text).kind, 7);
}

TEST_F(Apply, LinePatternTable) {
  struct Case {
    int32_t kind, count;
    std::vector<float> want;
  };
  // The negative second interval comes out as 0 in every expected row. Kinds 3 and 5 store the
  // first two, then the third and second repeated once or three times (4 and 8 values); kind 6
  // takes the four given as they are.
  const float given[10] = {3, -2, 1, 9, 9, 9, 9, 9, 9, 9};
  for (const Case& c : std::vector<Case>{{0, 0, {}},
                                         {1, 2, {3, 0}},
                                         {2, 2, {3, 0}},
                                         {3, 4, {3, 0, 1, 0}},
                                         {5, 8, {3, 0, 1, 0, 1, 0, 1, 0}},
                                         {6, 4, {3, 0, 1, 9}}}) {
    float out[10];
    // A count the function failed to write would show as -1.
    int32_t count = -1;
    attrchng::expand_line_pattern(c.kind, given, 4, out, &count);
    EXPECT_EQ(count, c.count) << c.kind;
    std::vector<float> want = c.want;
    // The padding also demands zeros in the slots after the count, as out starts uninitialised.
    want.resize(10, 0.0f);
    EXPECT_EQ(std::vector<float>(out, out + 10), want) << c.kind;
  }
}

TEST_F(Apply, SpecialLineNumberOnPlainLinesOnly) {
  int32_t line = 0, arc = 0;
  {
    drawfix::Builder d(kDrawing);
    line = d.line(0, 0, 10, 0);
    arc = d.arc(0, 0, 5, 5, 10, 0);
  }
  open();
  const std::vector<int32_t> ids{line, arc};
  attrchng::apply_special(dbcb_, ids, 12);
  // The special line number is stored negated in the line kind field, so 12 reads back as -12,
  // while the arc keeps its kind 1.
  EXPECT_EQ(i16(read(line), 8), -12);
  EXPECT_EQ(i16(read(arc), 8), 1);
}

TEST_F(Apply, SpacingOfALeftAlignedStringKeepsItsStart) {
  { drawfix::Builder d(kDrawing); }
  open();
  const int16_t font = DB_PUTQORFONTINFOMATION(dbcb_, "GOTHIC", "ＭＳ ゴシック");
  ASSERT_GT(font, 0);
  // The first byte is the length, four characters.
  uint8_t text[] = {4, 'A', 'B', 'C', 'D'};
  const int32_t id = DB_MOJI_APUT(dbcb_, 0, 1, 0, 1, font, 2.0, 10, 20, 18, 20, 0.0, text);
  const DBCAL_ELEMENT before = read(id);
  attrchng::StringValues v;
  v.spacing = 0.5;
  const std::vector<int32_t> ids{id};
  attrchng::apply_string(dbcb_, ids, items({7}), v);
  const DBCAL_ELEMENT after = read(id);
  EXPECT_DOUBLE_EQ(f64(after, 38), 10.0);
  EXPECT_DOUBLE_EQ(f64(after, 46), 20.0);
  // Four characters: three spacings of 0.5 more than the drawn length.
  const double drawn = DB_GETSTRINGLENG(dbcb_, font, 0.0, 2.0, 1.0, text);
  // A drawn length of zero would leave the next check without any measure of the font.
  ASSERT_GT(drawn, 0.0);
  EXPECT_NEAR(f64(after, 54), 10.0 + float(drawn) + 1.5, 1e-5);
  EXPECT_DOUBLE_EQ(f64(after, 62), 20.0);
  // Font, size and the text itself stay.
  EXPECT_EQ(i16(after, 8), i16(before, 8));
  EXPECT_DOUBLE_EQ(f64(after, 10), 2.0);
  // The spacing is looked up through the attribute number at byte 6 of the element, so the element
  // is sought again and its first 8 bytes read. The base starts at 9 so that the expected 0 must
  // have been written.
  DB_SEEK(dbcb_, id);
  int16_t pen = 0, font_now = 0;
  double size = 0, ratio = 0, slant = 0, spacing = 0;
  uint8_t base = 9, stored[8] = {};
  DB_GET(dbcb_, stored, 8);
  GET_ATT_SYMB_DETAIL(dbcb_, qor::ld_i16(stored + 6), &pen, &font_now, &size, &ratio, &slant, &base, &spacing);
  EXPECT_DOUBLE_EQ(spacing, 0.5);
  EXPECT_EQ(base, 0);
}

TEST_F(Apply, CentredStringGetsOnlyItsFontAndSize) {
  int32_t id = 0;
  {
    drawfix::Builder d(kDrawing);
    uint8_t item[82] = {};
    // Here the length is a 16-bit number before the characters, not a single byte.
    qor::st_i16(item, 2);
    std::memcpy(item + 2, "AB", 2);
    db_element_ex rec = drawfix::text_rec(40, 30, 46, 30, 3.0);
    rec.kind = 8;
    id = d.add(rec, item, sizeof item);
  }
  open();
  attrchng::StoredString before;
  ASSERT_TRUE(attrchng::stored_string_read(dbcb_, id, &before));
  ASSERT_EQ(before.kind, 8);
  const int16_t font = DB_PUTQORFONTINFOMATION(dbcb_, "GOTHIC", "ＭＳ ゴシック");
  attrchng::StringValues v;
  v.font = font, v.alignment = 1, v.direction = 1, v.size = 5.0, v.spacing = 0.5, v.italic = true,
  v.ratio = 0.5;
  const std::vector<int32_t> ids{id};
  // All seven items are on, yet for kind 8 only the font and the size may change.
  attrchng::apply_string(dbcb_, ids, items({1, 2, 3, 4, 5, 6, 7}), v);
  attrchng::StoredString after;
  ASSERT_TRUE(attrchng::stored_string_read(dbcb_, id, &after));
  EXPECT_EQ(after.font, font);
  EXPECT_DOUBLE_EQ(after.size, 5.0);
  EXPECT_DOUBLE_EQ(after.ratio, before.ratio);
  EXPECT_DOUBLE_EQ(after.slant, before.slant);
  EXPECT_DOUBLE_EQ(after.spacing, before.spacing);
  EXPECT_EQ(after.base, before.base);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(after.data[i], before.data[i]) << i;
}

TEST_F(Apply, ArrowSizeAloneChangesBothEndsOfADimension) {
  int32_t dim = 0;
  {
    drawfix::Builder d(kDrawing);
    db_element_ex rec = drawfix::line_rec(0, 0, 10, 0);
    rec.kind = 11;
    uint8_t* r = reinterpret_cast<uint8_t*>(&rec);
    // The two ends lie 12 bytes apart, each a pair of 16-bit numbers and a size, and differ in all
    // three so that a mix-up shows.
    qor::st_i16(r + 307, 3), qor::st_i16(r + 309, 1), qor::st_f64(r + 311, 2.0);
    qor::st_i16(r + 319, 5), qor::st_i16(r + 321, 2), qor::st_f64(r + 323, 2.5);
    std::memset(r + 331, 0, 32);
    qor::st_f64(r + 347, 10.0);
    dim = d.add(rec);
  }
  open();
  const std::vector<int32_t> ids{dim};
  // Only item 2 is on, so the 9 and the 2 passed with it must not reach either end.
  attrchng::apply_arrow(dbcb_, ids, items({2}), 9, 2, 4.0);
  const DBCAL_ELEMENT r = read(dim);
  EXPECT_EQ(i16(r, 307), 3);
  EXPECT_EQ(i16(r, 309), 1);
  EXPECT_DOUBLE_EQ(f64(r, 311), 4.0);
  EXPECT_EQ(i16(r, 319), 5);
  EXPECT_EQ(i16(r, 321), 2);
  EXPECT_DOUBLE_EQ(f64(r, 323), 4.0);
  EXPECT_DOUBLE_EQ(f64(r, 347), 10.0);
}

TEST_F(Apply, FillColourOfKindSixteenAlsoSetsItsPen) {
  int32_t fill = 0;
  {
    drawfix::Builder d(kDrawing);
    db_element_ex rec{};
    rec.kind = 16, rec.layno = 1;
    uint8_t* r = reinterpret_cast<uint8_t*>(&rec);
    qor::st_i16(r + 6, 3), qor::st_i16(r + 8, 1);
    qor::st_i16(r + 307, 3), qor::st_i16(r + 309, 5);
    fill = d.add(rec);
  }
  open();
  const std::vector<int32_t> ids{fill};
  // The pattern 77 is passed but its item is off, so pattern 5 has to stay. The colour 40 must
  // land both at 6 (pen) and at 307 (fill).
  attrchng::apply_fill(dbcb_, ids, items({2}), 77, 40);
  const DBCAL_ELEMENT r = read(fill);
  EXPECT_EQ(i16(r, 6), 40);
  EXPECT_EQ(i16(r, 307), 40);
  EXPECT_EQ(i16(r, 309), 5);
  attrchng::FillValues v;
  ASSERT_TRUE(attrchng::read_fill(dbcb_, fill, &v));
  EXPECT_EQ(v.pattern, 5);
  EXPECT_EQ(v.colour, 40);
}

TEST_F(Apply, NothingOnMeansNothingChanged) {
  int32_t mark = 0;
  {
    drawfix::Builder d(kDrawing);
    mark = d.mark(1, 1, 3, 2.0);
  }
  open();
  const std::vector<int32_t> ids{mark};
  attrchng::apply_mark(dbcb_, ids, Items{}, 7, 9.0, false);
  EXPECT_EQ(i16(read(mark), 8), 3);
  // Item 1 alone is the size: mark 3 stays although 7 is passed.
  attrchng::apply_mark(dbcb_, ids, items({1}), 7, 9.0, false);
  EXPECT_EQ(i16(read(mark), 8), 3);
  EXPECT_DOUBLE_EQ(f64(read(mark), 10), 9.0);
}

TEST_F(Apply, MarkChangeGoesThroughTheHelperTask) {
  int32_t mark = 0, other = 0;
  {
    drawfix::Builder d(kDrawing);
    mark = d.mark(3, 4, 10, 2.0);
    other = d.mark(5, 6, 2, 1.0);
  }
  open();
  const std::filesystem::path exe = qor::host_path("A:\\ATTRWORK").path;
  std::filesystem::create_directories(exe.parent_path());
  // The helper is started from drive A, which is empty in a new workspace, so the built program is
  // copied there first.
  std::filesystem::copy_file(ATTRWORK_EXE, exe);
  const std::filesystem::path log = qor::host_path("B:\\CALLS.LOG").path;
  ::setenv("QOR_CALL_LOG", log.c_str(), 1);
  const std::vector<int32_t> ids{mark, other};
  // The log variable must be set before this call, since the helper inherits the environment when
  // it starts. The last argument true sends the change through the helper.
  attrchng::apply_mark(dbcb_, ids, items({1, 2}), 11, 3.0, true);
  ::unsetenv("QOR_CALL_LOG");
  EXPECT_EQ(i16(read(mark), 8), 11);
  EXPECT_DOUBLE_EQ(f64(read(other), 10), 3.0);
  std::ifstream in(log);
  std::stringstream all;
  all << in.rdbuf();
  // The old size scaled to the outline: x sqrt(2) for mark 10, as is for 2.
  EXPECT_NE(all.str().find("ATTRWORK request 11 3.0000 2.8284 3.0000 4.0000 -1 6"), std::string::npos) << all.str();
  // The request carries the new mark and size, the old size and the position, here 1.0 at (5, 6);
  // the first mark's 2.0 became 2.8284.
  EXPECT_NE(all.str().find("ATTRWORK request 11 3.0000 1.0000 5.0000 6.0000 -1 6"), std::string::npos);
}

TEST_F(Apply, AnsweredBlockReplacesOnlyOnTheSameDrawing) {
  uint8_t own[kDbcalDbcbSize] = {}, answer[kDbcalDbcbSize] = {};
  // Only the drawing number is filled in, so the answer can depend on nothing else in the blocks.
  qor::st_i16(own + kDbcalDbIdOffset, 3);
  qor::st_i16(answer + kDbcalDbIdOffset, 3);
  EXPECT_TRUE(attrchng::same_drawing(own, answer));
  qor::st_i16(answer + kDbcalDbIdOffset, 4);
  EXPECT_FALSE(attrchng::same_drawing(own, answer));
}

TEST_F(Apply, BasePointsOfTheAlignments) {
  // (base, alignment) -> base: the row kept, the column of the alignment.
  const int table[][3] = {{0, 1, 2}, {4, 0, 3}, {8, 2, 7}, {7, 0, 6}, {3, 1, 5}};
  // Base points run three to a row. Alignment 0 is column 0, 1 is column 2 and 2 is column 1: base
  // 8 is in row 2, so alignment 2 gives 2 x 3 + 1 = 7.
  for (const auto& t : table) EXPECT_EQ(attrchng::base_point_for(uint8_t(t[0]), t[1]), t[2]) << t[0];
  // The way back uses the column alone: 5 is column 2, hence alignment 1.
  EXPECT_EQ(attrchng::alignment_of(5), 1);
  EXPECT_EQ(attrchng::alignment_of(7), 2);
  EXPECT_EQ(attrchng::alignment_of(6), 0);
}

}  // namespace
