// The repair: marked findings applied to the drawing as one undo step, then
// a new check of the repaired drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "buffrep.h"
#include "buffsrv.h"
#include "check_fixture.h"
#include "chkmain.h"
#include "dbsrv_chg.h"
#include "y4cad_mo/y4cad_mo.h"

namespace {

using namespace chkfix;

class Repair : public ::testing::Test {
 protected:
  void SetUp() override { CHECKMAININIT(); }
  void TearDown() override { CHECKMAINFINI(); }
  qortest::TempWorkspace ws;
};

// Marks finding `index` of `kind` for repair, with a destination when given.
void mark(int16_t kind, int16_t index, const std::function<void(CHECK_RESULT&)>& dest = {}) {
  CHECK_RESULT r{};
  RESULT_BUFF_GET(kind, index, &r);
  r.repair = 1;
  if (dest) dest(r);
  RESULT_BUFF_PUT(kind, index, &r);
}

void layer_finding(int16_t src, int16_t dst, const char* name) {
  CHECK_RESULT r{};
  r.kind = kResultLayer;
  r.repair = 1;
  r.lay.src_layer = src;
  r.lay.dst_layer = dst;
  qor::pstr_set(r.lay.dst_name, name);
  RESULT_BUFF_CLEAR(kCheckLayer);
  ADD_DATA(&r);
}

std::string layer_name(uint8_t* dbcb, int16_t layer) {
  uint8_t name[256] = {};
  DB_REP_LAYERNAME(dbcb, layer, name);
  return std::string(qor::pstr_view(name));
}

TEST_F(Repair, RepairedDrawingChecksClean) {
  Drawing d(257, 364);  // B4
  Element outside = line(kRoad, w035);
  outside.points = {{-5, 10}, {20, 10}};
  d.add(outside);
  d.add(line(kXRoad, w035));                  // layer
  d.add(line(kRoad, w035, kGreen));           // colour
  d.add(line(kRoad, w035, kRed, kDashed));    // line kind
  d.add(line(kRoad, w03));                    // width
  Element t = line(kRoad, w035);
  t.kind = 7;
  t.size = 3.0;
  d.add(t);                                   // height
  const STANDARD_SELECTION s = selection();
  ASSERT_EQ(RESULT_BUFF_CHECK(d.dbcb, s, kCheckAll), 0xFF & ~kCheckPaintColor);

  mark(kResultLayer, 1, [](CHECK_RESULT& r) {
    r.lay.dst_layer = kRoad;
    qor::pstr_set(r.lay.dst_name, "D-ROAD");
  });
  mark(kResultLineWidth, 1, [](CHECK_RESULT& r) { r.wid.dst = w035; });
  mark(kResultCharSize, 1, [](CHECK_RESULT& r) { r.siz.dst = 2.5; });
  AREA_INFO area{1, -10.0, 0.0};
  RESULT_BUFF_AREAINFO_PUT(&area);
  RESULT_BUFF_REPAIR(d.dbcb, s, kCheckAll);

  EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, s, kCheckAll), 0);
  double x1, y1, x2, y2;
  GET_PSIZE(d.dbcb, &x1, &y1, &x2, &y2);
  EXPECT_DOUBLE_EQ(x2 - x1, 594);  // A1, portrait as the B4 paper was
  EXPECT_DOUBLE_EQ(y2 - y1, 841);
  EXPECT_FALSE(DB_EXIST_LAYER(d.dbcb, kXRoad));  // its elements went to layer 2
}

TEST_F(Repair, LayerFindingToANewLayerCopiesDeletesAndRenames) {
  Drawing d;
  int32_t id = d.add(line(kPlain, w035));
  RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll);
  layer_finding(kPlain, 12, "D-ROAD");
  DB_PUT_CUR_LAYER(d.dbcb, kPlain);
  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckLayer);
  EXPECT_EQ(d.read(id).layno, 12);
  EXPECT_FALSE(DB_EXIST_LAYER(d.dbcb, kPlain));
  EXPECT_EQ(layer_name(d.dbcb, 12), "D-ROAD");
  EXPECT_EQ(DB_CUR_LAYER(d.dbcb), 1);  // the deleted layer was current
  EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll), 0);
}

TEST_F(Repair, LayerFindingToItselfOnlyRenames) {
  Drawing d;
  int32_t id = d.add(line(kPlain, w035));
  RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll);
  layer_finding(kPlain, kPlain, "D-ROAD");
  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckLayer);
  EXPECT_EQ(d.read(id).layno, kPlain);
  EXPECT_EQ(layer_name(d.dbcb, kPlain), "D-ROAD");
  EXPECT_FALSE(DB_EXIST_LAYER(d.dbcb, 12));
  EXPECT_TRUE(DB_EXIST_LAYER(d.dbcb, kRoad));
}

TEST_F(Repair, LayerOneIsRenamedBlankInsteadOfDeleted) {
  Drawing d;
  int32_t id = d.add(line(kTtl, w035, kWhite));
  layer_finding(kTtl, 5, "D-CNTR");
  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckLayer);
  EXPECT_EQ(d.read(id).layno, 5);
  EXPECT_TRUE(DB_EXIST_LAYER(d.dbcb, 1));
  EXPECT_EQ(layer_name(d.dbcb, 1), std::string(16, ' '));
}

// A hatched fill 2 on D-TTL in green: the fill's pen, the pens of the
// members of its outline and of a further boundary (given negative) and
// the hatch lines all take the standard white.
TEST_F(Repair, Fill2HatchIsRecoloured) {
  int32_t fill = 0, member = 0, member2 = 0;
  drawfix::HatchPattern hatch;
  Drawing d(420, 297, true, [&](drawfix::Builder& b) {
    const int16_t green = pen(w035, kGreen);
    hatch.families.push_back({drawfix::line_attr(b, green), 0, 0, 0.5, 2.0});
    int32_t block = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0, green)});
    member = block - 1;
    int32_t hole = drawfix::add_block(b, {drawfix::member_line(b, 2, 2, 4, 2, green)});
    member2 = hole - 1;
    drawfix::PaintArea a;
    a.boundaries = {block, -hole};
    a.layer = kTtl;
    a.pen = green;
    a.ink = 1;
    a.hatch = &hatch;
    fill = drawfix::add_paint_area(b, a);
  });
  const uint8_t white[4] = {255, 255, 255, 0};
  DB_PUT_FILLCLRINFO(d.dbcb, 1, white);
  ASSERT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll), kCheckColor);
  ASSERT_EQ(RESULT_BUFF_CNT(kResultColor), 1);
  CHECK_RESULT r{};
  RESULT_BUFF_GET(kResultColor, 1, &r);
  ASSERT_EQ(r.repair, 1);
  ASSERT_EQ(r.num.dst, kWhite);

  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckAll);
  const int16_t white_pen = pen(w035, kWhite);
  DBCAL_ELEMENT f = d.read(fill);
  EXPECT_EQ(stdcheck::prm_pen(&f), white_pen);
  for (int32_t id : {member, member2}) {
    DBCAL_ELEMENT m = d.read(id);
    EXPECT_EQ(stdcheck::prm_pen(&m), white_pen) << id;
  }
  uint8_t rec[141] = {};
  ASSERT_EQ(DB_GET_PRIM_EXDATA(d.dbcb, fill, -6, rec, 141), 141);
  int16_t hpen = 0, kind = 0;
  uint8_t nseg = 0;
  float segs[10];
  GET_ATT_LINE_EX(d.dbcb, qor::ld_i16(rec + 5), &hpen, &kind, &nseg, segs);
  EXPECT_EQ(hpen, white_pen);
  EXPECT_EQ(RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll), 0);
}

// The engine's journal takes back element changes and layer deletions;
// the long layer names and layers it made stay as they are (the journal
// notes only their numbers), so the elements are compared here.
TEST_F(Repair, OneStepUndoGivesBackTheDrawing) {
  Drawing d(257, 364);
  d.add(line(kXRoad, w035, kGreen, kDashed));
  d.add(line(kPlain, w03));
  d.add(line(kRoad, w035, kGreen));
  const std::string before = d.dump(false);
  RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll);
  mark(kResultLayer, 1, [](CHECK_RESULT& r) { r.lay.dst_layer = 12; });
  mark(kResultLayer, 2, [](CHECK_RESULT& r) { r.lay.dst_layer = kRoad; });
  mark(kResultLineWidth, 1, [](CHECK_RESULT& r) { r.wid.dst = w035; });
  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckAll);
  ASSERT_NE(d.dump(false), before);
  ASSERT_FALSE(DB_EXIST_LAYER(d.dbcb, kXRoad));
  double x1, y1, x2, y2;
  GET_PSIZE(d.dbcb, &x1, &y1, &x2, &y2);
  ASSERT_DOUBLE_EQ(x2 - x1, 594);
  bool done = false;
  DB_STEP_UNDO(d.dbcb, &done);
  EXPECT_TRUE(done);
  EXPECT_EQ(d.dump(false), before);
  EXPECT_TRUE(DB_EXIST_LAYER(d.dbcb, kXRoad));
  EXPECT_EQ(layer_name(d.dbcb, kXRoad), "X-ROAD");
}

// Nothing marked: every element is written back as it was.
TEST_F(Repair, NothingMarkedChangesNothing) {
  Drawing d(420, 297, true, [](drawfix::Builder& b) {
    int32_t block = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0)});
    drawfix::add_insert(b, block, 20, 20, 0, 1, 1, kRoad);
  });
  d.add(line(kXRoad, w03, kGreen, kDashed));
  Element t = line(kRoad, w035);
  t.kind = 7;
  t.size = 3.0;
  d.add(t);
  const std::string before = d.dump();
  RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll);
  for (int16_t k = 1; k <= 6; ++k)
    for (int16_t i = 1; i <= RESULT_BUFF_CNT(k); ++i) {
      CHECK_RESULT r{};
      RESULT_BUFF_GET(k, i, &r);
      r.repair = 0;
      RESULT_BUFF_PUT(k, i, &r);
    }
  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckAll & ~kCheckPaper);
  EXPECT_EQ(d.dump(), before);
}

// The stored bytes of one element, from its first byte to its end.
std::string stored(uint8_t* dbcb, int32_t id) {
  uint8_t c[kDbcalDbcbSize];
  std::memcpy(c, dbcb, sizeof c);
  int32_t at = 0;
  if (DB_SEEK(c, id) != 0 || DB_RTN(c, &at) != 0 || at != id) return {};
  int16_t rest = 0;
  DB_REST_RECORD(c, &rest);
  std::string bytes(rest > 0 ? size_t(rest) : 0, '\0');
  if (rest > 0) DB_GET(c, bytes.data(), rest);
  return bytes;
}

// Elements whose record the check does not read field by field (sets,
// pauses, application areas, kinds without a known layout, kinds beyond
// the table, deleted ones) keep every stored byte through a check and a
// repair of everything, while the line beside them is repaired.
TEST_F(Repair, ElementsTheCheckDoesNotReadKeepTheirBytes) {
  auto record = [](int16_t kind, size_t size) {
    std::vector<uint8_t> r(size);
    for (size_t i = 0; i < size; ++i) r[i] = uint8_t(0x30 + i % 40);
    qor::st_i16(r.data(), kind);
    return r;
  };
  struct Odd {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t id = 0;
  } odd[] = {
      {"set", record(13, 60)},
      {"bitmap on layer 2", [&] {  // header of 8 bytes (no attribute), image record of 319
         std::vector<uint8_t> r = record(20, 8 + 319);
         qor::st_i16(r.data() + 2, kRoad);
         qor::st_i16(r.data() + 4, 0);
         qor::st_i16(r.data() + 6, 0);
         return r;
       }()},
      {"pause", record(22, 12)},
      {"application area", record(24, 40)},
      {"kind without a layout", record(45, 24)},
      {"kind beyond the table", record(120, 24)},
      {"deleted line", record(-2, 40)},
  };
  Drawing d(420, 297, true, [&](drawfix::Builder& b) {
    for (Odd& o : odd) o.id = b.raw(o.bytes.data(), o.bytes.size());
  });
  int32_t id = d.add(line(kXRoad, w03, kGreen, kDashed));
  std::vector<std::string> before;
  for (const Odd& o : odd) before.push_back(stored(d.dbcb, o.id));
  RESULT_BUFF_CHECK(d.dbcb, selection(), kCheckAll);
  mark(kResultLayer, 1, [](CHECK_RESULT& r) {
    r.lay.dst_layer = kRoad;
    qor::pstr_set(r.lay.dst_name, "D-ROAD");
  });
  mark(kResultLineWidth, 1, [](CHECK_RESULT& r) { r.wid.dst = w035; });
  RESULT_BUFF_REPAIR(d.dbcb, selection(), kCheckAll);
  EXPECT_EQ(d.read(id).layno, kRoad);
  for (size_t i = 0; i < std::size(odd); ++i) {
    EXPECT_FALSE(before[i].empty()) << odd[i].what;
    EXPECT_EQ(stored(d.dbcb, odd[i].id), before[i]) << odd[i].what;
  }
}

// A pen is made of the element's pen with its colour or width replaced; a
// pair the drawing holds no pen for keeps the element's pen rather than
// writing pen 0 or -1 into it.
TEST_F(Repair, PenOfANewColourOrWidth) {
  Drawing d;
  const int16_t own = pen(w035, kGreen);
  ASSERT_LE(DB_REP_PENNUMBER(d.dbcb, 999, w035), 0);
  struct { int32_t colour, width; int16_t expected; } cases[] = {
      {kRed, -1, pen(w035, kRed)}, {-1, w07, pen(w07, kGreen)}, {kWhite, w14, pen(w14, kWhite)},
      {-1, -1, own},               {999, -1, own},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DB_CREATE_PENNO(d.dbcb, own, c.colour, c.width), c.expected) << c.colour << " " << c.width;
  }
}

TEST_F(Repair, LineKindRecords) {
  Drawing d;
  struct { int16_t kind; uint8_t count; int pattern[8]; } cases[] = {
      {1, 0, {}}, {2, 2, {1, 2}}, {3, 4, {1, 2, 3, 2}}, {4, 6, {1, 2, 3, 2, 3, 2}}, {5, 8, {1, 2, 3, 2, 3, 2, 3, 2}},
  };
  for (const auto& c : cases) {
    double a = 0, b = 0, cc = 0;
    GET_MODE_LSPACE(d.dbcb, c.kind, &a, &b, &cc);
    const double abc[4] = {0, a, b, cc};
    DB_LTYPE_REC lt{};
    DB_SET_LTYPE(d.dbcb, c.kind, &lt);
    EXPECT_EQ(lt.lno, c.kind);
    EXPECT_EQ(lt.segcnt, c.count) << c.kind;
    for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(lt.segs[i], float(abc[c.pattern[i]])) << c.kind << " " << i;
  }
}

}  // namespace
