// The kind screens run in process on the lent drawing: the values set,
// the elements selected and what the apply left in the drawing.
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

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
  for (int32_t id : {kLine1, kLine2}) {
    const DBCAL_ELEMENT r = element(id);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&r);
    EXPECT_EQ(i16(r, 8), 4) << id;
    EXPECT_EQ(b[10], 6) << id;
    float segs[10];
    std::memcpy(segs, b + 11, sizeof segs);
    EXPECT_EQ(std::vector<float>(segs, segs + 10), (std::vector<float>{10, 2, 1, 2, 1, 2, 0, 0, 0, 0})) << id;
  }
  EXPECT_EQ(i16(element(kLine3), 8), 1);
  EXPECT_TRUE(errors().empty());
}

TEST_F(Kinds, SpecialLineNumberNotInTheSheetIsAskedAgain) {
  nubex::set_part_no(1);
  // The kind button from 5 gives the special line; 9 is in no sheet.
  run("click 0 6\ntype 5\nkey 7\n");
  run("click 0 6\ntype 5\nclick 0 12\nclick 0 6\ntype 9\ntype 0\nkey 7\n");
  EXPECT_EQ(errors(), std::vector<std::string>{"142"});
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

}  // namespace
