// The check engine on drawing files opened through the drawing-database
// interface, against a small test standard: the edge cases of the check
// as one table, then the details of single findings.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "buffsrv.h"
#include "check_fixture.h"
#include "chkmain.h"

namespace {

using namespace chkfix;

// The workspace is a member, so it exists before SetUp and outlives TearDown. Each Drawing writes
// its standard into that workspace and must be created inside a test body, where it closes before
// CHECKMAINFINI runs.
class Check : public ::testing::Test {
 protected:
  void SetUp() override { CHECKMAININIT(); }
  void TearDown() override { CHECKMAINFINI(); }
  qortest::TempWorkspace ws;
};

// A closed rectangle as a polyline (kind 6) whose fifth point repeats the first. It is white on
// D-TTL, the standard colour there, so just its width can matter; a case that moves it to another
// layer must change the colour too.
Element frame(int16_t width) {
  Element e = line(kTtl, width, kWhite);
  e.kind = 6;
  e.points = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
  return e;
}

// Kind 7 is a plain string, kind 8 a circled one. Layer, colour and width are standard, which
// leaves font and height to decide the result.
Element text(int16_t font, double size, int16_t kind = 7) {
  Element e = line(kRoad, w035);
  e.kind = kind;
  e.font = font;
  e.size = size;
  return e;
}

// The block holds a single line and is inserted on the standard layer D-ROAD, so the parts flag is
// the sole result expected.
void add_parts(drawfix::Builder& b) {
  int32_t block = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0)});
  drawfix::add_insert(b, block, 20, 20, 0, 1, 1, kRoad);
}

TEST_F(Check, EdgeCases) {
  // An omitted `counts` means no records of any kind, which is still checked. Paper, area, added
  // font, circled strings and parts show in `bits` alone.
  struct Case {
    const char* what;
    double width, height;
    std::vector<Element> elements;
    int16_t bits;
    std::array<int16_t, 6> counts;  // records of kinds 1 to 6
    int32_t used = -1;              // widths left for the ratio rule (-1: not looked at)
    std::function<void(drawfix::Builder&)> composite = {};
    bool red = true;
  } cases[] = {
      {"empty drawing", 420, 297, {}, 0, {}, 0},
      {"empty drawing on a free paper", 1000, 700, {}, kCheckPaper, {}},
      {"A0 portrait is an A paper", 841, 1189, {line(kRoad, w035)}, 0, {}},
      {"B4 paper", 257, 364, {line(kRoad, w035)}, kCheckPaper, {}},
      {"a line beyond the paper", 420, 297, {[] { Element e = line(kRoad, w035); e.points[1] = {421, 10}; return e; }()},
       kCheckArea, {}},
      {"D-TTL frame 1.4 mm on A0", 1189, 841, {frame(w14), line(kRoad, w05)}, 0, {}, 1},
      {"D-TTL polyline 1.0 mm on A0 counts", 1189, 841, {frame(w10), line(kRoad, w05)}, 0, {}, 2},
      {"D-TTL frame 1.0 mm on A3", 420, 297, {frame(w10), line(kRoad, w05)}, 0, {}, 1},
      {"D-TTL frame 1.4 mm on A3", 420, 297, {frame(w14), line(kRoad, w05)}, 0, {}, 1},
      {"a 1.4 mm polyline on D-ROAD counts", 420, 297, {[] { Element e = frame(w14); e.layer = kRoad; e.colour = kRed;
                                                            return e; }(), line(kRoad, w05)}, kCheckLineWidth,
       {0, 0, 0, 0, 2, 0}, 2},
      {"X-ROAD and D_ROAD are never standard", 420, 297, {line(kXRoad, w035), line(kUnderscore, w035)},
       kCheckLayer, {2, 0, 0, 0, 0, 0}},
      {"a layer name without a prefix", 420, 297, {line(kPlain, w035)}, kCheckLayer, {1, 0, 0, 0, 0, 0}},
      {"widths 0.25 and 0.5", 420, 297, {line(kRoad, w025), line(kRoad, w05)}, 0, {}, 2},
      {"widths 0.25 and 1.0", 420, 297, {line(kRoad, w025), line(kRoad, w10)}, 0, {}, 2},
      {"widths 0.25 and 0.7", 420, 297, {line(kRoad, w025), line(kRoad, w07)}, kCheckLineWidth, {0, 0, 0, 0, 2, 0}},
      {"widths 0.18, 0.35 and 0.7", 420, 297, {line(kRoad, w018), line(kRoad, w035), line(kRoad, w07)}, 0, {}, 3},
      {"widths 0.18, 0.35 and 1.0", 420, 297, {line(kRoad, w018), line(kRoad, w035), line(kRoad, w10)},
       kCheckLineWidth, {0, 0, 0, 0, 3, 0}},
      {"four widths", 420, 297, {line(kRoad, w013), line(kRoad, w025), line(kRoad, w05), line(kRoad, w10)},
       kCheckLineWidth, {0, 0, 0, 0, 4, 0}},
      {"width 0.3 twice", 420, 297, {line(kRoad, w03), line(kRoad, w03)}, kCheckLineWidth, {0, 0, 0, 0, 1, 0}, 0},
      {"height 2.5 in font 12", 420, 297, {text(12, 2.5)}, 0, {}},
      {"height 3.0 in font 12", 420, 297, {text(12, 3.0), text(12, 3.004)}, kCheckCharSize, {0, 0, 0, 0, 0, 1}},
      {"height 3.0 in font 250", 420, 297, {text(250, 3.0)}, kFoundAddedFont, {}},
      {"height 2.5 in font 250", 420, 297, {text(250, 2.5)}, kFoundAddedFont, {}},
      {"circled string", 420, 297, {text(12, 3.0, 8)}, kFoundCircled, {}},
      {"parts", 420, 297, {}, kFoundParts, {}, -1, add_parts},
      {"colour with its standard colour in the drawing", 420, 297, {line(kRoad, w035, kGreen)}, kCheckColor,
       {0, 1, 0, 0, 0, 0}},
      {"any colour on D-CNTR", 420, 297, {line(kCntr, w035, kGreen, kDashed)}, 0, {}},
      {"line kind of the layer", 420, 297, {line(kRoad, w035, kRed, kDashed)}, kCheckLineKind, {0, 0, 0, 1, 0, 0}},
      {"a layer finding keeps the other tests off", 420, 297, {line(kXRoad, w035, kGreen, kDashed)}, kCheckLayer,
       {1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same file path. The drawing is local to the loop body, so it is closed
    // before the next case removes and rebuilds the file.
    Drawing d(c.width, c.height, c.red, c.composite);
    for (const Element& e : c.elements) d.add(e);
    // The bits are compared as a whole, so an unexpected extra finding fails the case. SetUp runs
    // once for the whole table; checking with kCheckAll is what replaces the results of the case
    // before.
    EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll), c.bits);
    for (int16_t k = 1; k <= 6; ++k) EXPECT_EQ(RESULT_BUFF_CNT(k), c.counts[size_t(k - 1)]) << "kind " << k;
    if (c.used >= 0) {
      EXPECT_EQ(stdcheck::used_width_count(), c.used);
    }
  }
}

// Upright 257 by 364 is offered 594 by 841, and the sideways sheet gets 841 by 594. The kind
// numbers 24 and 11 are the same both ways, so orientation shows only in the sizes.
TEST_F(Check, PaperProposalKeepsTheOrientation) {
  for (auto [w, h, pw, ph] : {std::array<double, 4>{257, 364, 594, 841}, {364, 257, 841, 594}}) {
    Drawing d(w, h);
    ASSERT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckPaper), kCheckPaper);
    PAPER_INFO p{};
    RESULT_BUFF_PAPERINFO(&p);
    EXPECT_EQ(p.apply, 1);
    EXPECT_EQ(p.kind, 24);
    EXPECT_EQ(p.new_kind, 11);
    EXPECT_DOUBLE_EQ(p.new_width, pw);
    EXPECT_DOUBLE_EQ(p.new_height, ph);
  }
}

// ROAD asks for red. With `red` false the drawing's colour 2 is blue, so no red exists: the
// destination falls back to the source, green, and the repair is not ticked. The two equal lines
// give one record.
TEST_F(Check, ColourDestinationIsTheStandardColourWhenTheDrawingHasIt) {
  for (bool red : {true, false}) {
    Drawing d(420, 297, red);
    d.add(line(kRoad, w035, kGreen));
    d.add(line(kRoad, w035, kGreen));
    RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll);
    ASSERT_EQ(RESULT_BUFF_CNT(kResultColor), 1);
    CHECK_RESULT r{};
    RESULT_BUFF_GET(kResultColor, 1, &r);
    EXPECT_EQ(r.num.layer, kRoad);
    EXPECT_EQ(r.num.src, kGreen);
    EXPECT_EQ(r.num.dst, red ? kRed : kGreen);
    EXPECT_EQ(r.repair, red ? 1 : 0);
  }
}

// The returned bits describe everything now in the buffer, not just the items asked for. The
// second check asks for widths alone and still returns the layer bit.
TEST_F(Check, OnlyTheMaskedItemsAreReplaced) {
  Drawing d;
  d.add(line(kXRoad, w03));
  EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll), kCheckLayer | kCheckLineWidth);
  // A check of the widths alone keeps the layer findings of the last one.
  EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckLineWidth), kCheckLayer | kCheckLineWidth);
  EXPECT_EQ(RESULT_BUFF_CNT(kResultLayer), 1);
  EXPECT_EQ(RESULT_BUFF_CNT(kResultLineWidth), 1);
  CHECK_RESULT r{};
  RESULT_BUFF_GET(kResultLayer, 1, &r);
  EXPECT_EQ(std::string(qor::pstr_view(r.lay.src_name)), "X-ROAD");
}

// A pen that the drawing cannot resolve gives width number -1: the element
// is left out of the width test instead of being reported or counted.
TEST_F(Check, APenWithoutWidthIsNeitherFlaggedNorCounted) {
  Drawing d;
  Element e = line(kRoad, w035);
  int32_t id = d.add(e);
  DBCAL_ELEMENT rec = d.read(id);
  // Bytes 6 and 7 of the record hold the pen number. The element is added with a valid pen first
  // and then rewritten, because `pen` is built from a width and a colour and the table starts at
  // 1.
  qor::st_i16(reinterpret_cast<uint8_t*>(&rec) + 6, int16_t(0));  // no pen of the table
  uint8_t c[kDbcalDbcbSize];
  // Seeking moves the position kept in the control block, so a copy is moved and the drawing's own
  // block stays where it was.
  std::memcpy(c, d.dbcb, sizeof c);
  DB_SEEK(c, id);
  DB_WRITE_EX2(c, &rec);
  int16_t number = 0;
  double width = 1;
  DB_REP_LINEWIDTHINFO(d.dbcb, 0, &number, &width);
  // Confirms the premise before the check runs. If pen 0 resolved to some width, the zero counts
  // below would prove nothing about unresolved pens.
  ASSERT_EQ(number, -1);
  EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckLineWidth), 0);
  EXPECT_EQ(RESULT_BUFF_CNT(kResultLineWidth), 0);
  EXPECT_EQ(stdcheck::used_width_count(), 0);
}

// The check reads the drawing without changing it.
TEST_F(Check, TheDrawingIsLeftAsItWas) {
  // Paper, layer, line width and text height are all off the standard, so the check passes through
  // several kinds of finding.
  Drawing d(257, 364);
  d.add(line(kXRoad, w03, kGreen, kDashed));
  d.add(text(12, 3.0));
  const std::string before = d.dump();
  // A check that found nothing would leave the drawing alone trivially, so a finding is required
  // first.
  EXPECT_NE(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll), 0);
  // The dump covers the live elements and the names of layers 1 to 20. A change to the paper size
  // or to the pen and width tables would not show here.
  EXPECT_EQ(d.dump(), before);
}

}  // namespace
