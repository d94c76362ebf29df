// The DXF reader's layer, colour, line-kind and font tables on the built-in
// input conditions (identity pens, layer "0" to drawing layer 1).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dxfin/params.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "tests/cond_fixture.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;

// Each test feeds DXF groups as code and text pairs into one parameter buffer and reads back what
// the reader's tables made of them. entry() hands the buffer to a table as one record, while
// entity() leaves it in place as the current entity for the lookups that follow. Both clear the
// buffer first, so a test sees only the groups it gave last. The tables live outside the fixture,
// so SetUp starts them and loads the conditions before a test enters anything.
class DxfTables : public cnvtest::CondDrawing {
 protected:
  void SetUp() override {
    CondDrawing::SetUp();
    // Held in tenths: 30 and 10 are the 3 and 1 that the "T TINY" case expects.
    mode_i16(576, 30);  // the drawing's dashed spacing: 3.0, 1.0
    mode_i16(578, 10);
    PARA_BUFF_HEAP_INIT(dbcb);
    COORD_TRANS_SET(0, 1, 1.0, 0.0, 0.0);
    TABLES_BUFF_INIT();
    DXFINJOKENSET(dbcb);
  }
  void TearDown() override {
    PARA_BUFF_HEAP_FINISH();
    CondDrawing::TearDown();
  }

  // A line type needs PARAM_LTYPE_START after the clearing and before its groups, since group 49
  // comes once for each dash.
  void entry(int32_t kind, std::initializer_list<std::pair<int32_t, const char*>> pairs, bool tqd = false) {
    PARAM_BUFF_INIT();
    if (kind == TBL_LTYPE) PARAM_LTYPE_START();
    for (const auto& [c, v] : pairs) PARAM_BUFF_PUT(c, v);
    TABLE_BUFF_PUT(dbcb, tqd, kind);
  }
  // The current entity's groups.
  void entity(std::initializer_list<std::pair<int32_t, const char*>> pairs) {
    PARAM_BUFF_INIT();
    for (const auto& [c, v] : pairs) PARAM_BUFF_PUT(c, v);
  }
  std::pair<int16_t, int16_t> laypen() {
    // No case expects -9, so an output that LAYPEN_GET leaves unwritten fails the comparison.
    int16_t lay = -9, pen = -9;
    LAYPEN_GET(false, &lay, &pen);
    return {lay, pen};
  }
};

TEST_F(DxfTables, LineTypes) {
  const int32_t base = LNO_CNT();  // the conditions' own five
  EXPECT_EQ(base, 5);
  // What each dash list must become: gaps lose their sign, so 2 and -1 give {2, 1}. "T FIVE" keeps
  // four segments, its 0 turned into 0.2 and its fifth dash dropped. The twelve dashes of "T
  // TWELVE" fall back to JISSEN with no segments.
  struct Case {
    const char* name;
    std::vector<const char*> dashes;
    int16_t lno;
    std::vector<double> segs;
  } cases[] = {
      {"T DOT", {"0.5", "-0.5"}, TENSEN, {}},
      {"T DASH", {"2", "-1"}, HASEN, {2, 1}},
      {"T TINY", {"0.01", "-0.01"}, HASEN, {3, 1}},       // the drawing's spacing
      {"T FIVE", {"1", "-0.5", "0", "-0.5", "2"}, TEN1SEN, {1, 0.5, 0.2, 0.5}},  // a dot is 0.2
      {"T TWO DOTS", {"4", "-1", "0.5", "-1", "0.5", "-1"}, TEN2SEN, {4, 1, 0.5, 1, 0.5, 1}},
      {"T TWELVE", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, JISSEN, {}},
  };
  for (const Case& c : cases) {
    PARAM_BUFF_INIT();
    PARAM_LTYPE_START();
    PARAM_BUFF_PUT(2, c.name);
    for (const char* d : c.dashes) PARAM_BUFF_PUT(49, d);
    TABLE_BUFF_PUT(dbcb, false, TBL_LTYPE);
    const int32_t id = LKNDSTYLEID(c.name);
    // A new name must get a number after the conditions' own five; a smaller one would mean it was
    // not found or hit a built-in entry.
    ASSERT_GT(id, base) << c.name;
    const LnoEntry& e = LNO_ENTRY(id);
    EXPECT_EQ(e.lno, c.lno) << c.name;
    ASSERT_EQ(e.segcnt, c.segs.size()) << c.name;
    for (size_t k = 0; k < c.segs.size(); ++k) EXPECT_NEAR(e.segs[k], c.segs[k], 1e-12) << c.name << k;
  }
  // A name met twice keeps its first definition; unknown names are solid.
  entry(TBL_LTYPE, {{2, "T DOT"}, {49, "5"}, {49, "-5"}});
  EXPECT_EQ(LNO_ENTRY(LKNDSTYLEID("T DOT")).lno, TENSEN);
  ltype_rec lt{};
  // Set to 9 beforehand, so the 0 below proves that LTYPE_GET writes the result for an unknown
  // name too.
  lt.lno = 9;
  LTYPE_GET(&lt, "NOWHERE");
  EXPECT_EQ(lt.lno, 0);
  LTYPE_GET(&lt, "T DASH");
  EXPECT_EQ(lt.lno, HASEN);
  EXPECT_EQ(lt.segcnt, 2);
  EXPECT_EQ(lt.segs[0], 2.0f);
}

TEST_F(DxfTables, LayersNumberedWithLayerZeroLast) {
  // Layer "0" goes in first on purpose: GASOU0ARINOSYORI has to move it behind the other four, to
  // entry 5.
  entry(TBL_LAYER, {{2, "0"}, {70, "0"}, {62, "7"}});
  entry(TBL_LAYER, {{2, "A B"}, {70, "0"}, {62, "2"}, {6, "T DOT"}});
  entry(TBL_LAYER, {{2, "AB"}, {70, "0"}, {62, "3"}});
  entry(TBL_LAYER, {{2, "OFF"}, {70, "0"}, {62, "-7"}});
  entry(TBL_LAYER, {{2, "FROZEN"}, {70, "1"}, {62, "4"}});
  entry(TBL_LAYER, {{2, "AB"}, {70, "0"}, {62, "9"}});  // known: ignored
  GASOU0ARINOSYORI();
  // Six records went in, but the second "AB" adds no entry, and its colour 9 does not replace the
  // 3 checked below.
  ASSERT_EQ(GET_BUFF_LAYER_COUNT(), 5);
  EXPECT_EQ(LAY_ENTRY(5).Gasou, "0");
  EXPECT_EQ(LAY_ENTRY(5).layno, 1);  // mapped by the conditions
  // Drawing layer 1 belongs to "0", so the others count from 2: "A B" is entry 1 but layer 2. The
  // blank in a name counts, which keeps "A B" and "AB" apart.
  EXPECT_EQ(LAYNO_GET("A B"), 2);
  EXPECT_EQ(LAYNO_GET("AB"), 3);
  EXPECT_EQ(LAYNO_GET("OFF"), 4);
  EXPECT_EQ(LAYNO_GET("FROZEN"), 5);
  EXPECT_EQ(LAYNO_GET("NONE"), -1);
  EXPECT_EQ(LAY_ENTRY(1).laynam, "A B");
  // The negative colour -7 means switched off; the frozen layer below gets the same 2 from flag 1
  // in group 70.
  EXPECT_EQ(LAY_ENTRY(3).disp, 2);  // switched off
  EXPECT_EQ(LAY_ENTRY(4).disp, 2);  // frozen
  EXPECT_EQ(LAY_ENTRY(2).disp, 1);
  EXPECT_EQ(LAY_ENTRY(2).Pen, 3);
  int16_t pen = 0;
  // There is no entry 99, and pen 1 is the answer then. The 0 set before shows that it was
  // written.
  GET_BUFF_BYLAYER(99, &pen);
  EXPECT_EQ(pen, 1);
}

TEST_F(DxfTables, ColoursOfEntities) {
  entry(TBL_LTYPE, {{2, "T DOT"}, {49, "0.5"}, {49, "-0.5"}});
  entry(TBL_LAYER, {{2, "A B"}, {70, "0"}, {62, "2"}, {6, "T DOT"}});
  entry(TBL_LAYER, {{2, "AB"}, {70, "0"}, {62, "3"}});
  entry(TBL_LAYER, {{2, "OFF"}, {70, "0"}, {62, "-7"}});
  GASOU0ARINOSYORI();
  using P = std::pair<int16_t, int16_t>;
  // The pen comes from group 62 when that names a colour. When the group is missing, 256, or 0
  // outside an insert, it comes from the layer. "OFF" was entered with -7 and still draws with pen
  // 7, as the sign only switches the layer off.
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int32_t, const char*>> groups;
    P want;
  } cases[] = {
      {"BYLAYER by absence", {{8, "A B"}}, P{1, 2}},
      {"explicit colour", {{8, "AB"}, {62, "5"}}, P{2, 5}},
      {"explicit BYLAYER 256", {{8, "AB"}, {62, "256"}}, P{2, 3}},
      {"BYBLOCK at the top level", {{8, "A B"}, {62, "0"}}, P{1, 2}},
      {"a switched-off layer's colour", {{8, "OFF"}}, P{3, 7}},
      {"an unknown layer", {{8, "NONE"}, {62, "4"}}, P{PARAM_CUR_LAY(), 4}},
  };
  for (const Case& c : cases) {
    entity(c.groups);
    EXPECT_EQ(laypen(), c.want) << c.what;
  }
  // Inside an insert of colour 5 on "AB": BYBLOCK and layer "0" follow it.
  entity({{8, "AB"}, {62, "5"}, {6, "BYLAYER"}});
  // This takes over the layer and colour of the entity now in the buffer, so it must run before
  // entity() replaces the insert's groups.
  INS_DIM_LAYINF_SET();
  entity({{8, "0"}, {62, "0"}});
  EXPECT_EQ(laypen(), (P{2, 5}));
  // Ends the insert, so that the entity below is again read as one at the top level.
  INS_DIM_LAYINF_CLEAR();
  // The layer's line type.
  entity({{8, "A B"}});
  ltype_rec lt{};
  // The entity has no group 6, so its line type is that of layer "A B", "T DOT".
  LKIND_GET(2, 1, &lt);
  EXPECT_EQ(lt.lno, TENSEN);
}

TEST_F(DxfTables, StylesAndFonts) {
  entry(TBL_STYLE, {{2, "Mincho"}, {70, "4"}, {3, "@msmincho.ttf"}});
  entry(TBL_STYLE, {{2, "STANDARD"}, {70, "0"}, {3, "txt"}});
  int16_t font = -1;
  double hs = 0, as = 0;
  bool tate = false, tfnt = false;
  // The style was entered as "Mincho"; the lookup ignores case.
  FONT_GET("mincho", &font, &hs, &as, &tate, &tfnt);
  EXPECT_EQ(font, PARAM_CUR_FONT());
  EXPECT_TRUE(tate);
  EXPECT_TRUE(tfnt);
  FONT_GET("", &font, &hs, &as, &tate, &tfnt);  // the conditions' STANDARD
  // tate was left true by the call before, so this also shows that FONT_GET clears it.
  EXPECT_FALSE(tate);
  // Two records went in and two are counted, so the conditions' own STANDARD adds no third.
  EXPECT_EQ(FON_CNT(), 2);
}

TEST_F(DxfTables, HeaderExtents) {
  HEADERS_BUFF_INIT();
  entity({{10, "-5"}, {20, "-6"}, {30, "0"}});
  // HEADER_BUFF_PUT reads the values from the parameter buffer, so each header variable needs its
  // own entity() call just before it.
  HEADER_BUFF_PUT(EXTMIN);
  entity({{10, "100"}, {20, "50"}});
  HEADER_BUFF_PUT(EXTMAX);
  entity({{70, "1"}});
  HEADER_BUFF_PUT(ANGDIR);
  double x0, y0, x1, y1;
  // Starts true so that the false expected from ANGDIR 1 must have been written.
  bool left = true;
  GET_HEADER_BUFF_INF(0, &x0, &y0, &x1, &y1, &left);
  EXPECT_EQ(x0, -5);
  EXPECT_EQ(y0, -6);
  EXPECT_EQ(x1, 100);
  EXPECT_EQ(y1, 50);
  EXPECT_FALSE(left);
}

TEST_F(DxfTables, PolylineSwitchesOfTheConditions) {
  auto file = std::make_unique<dxfin::File>();
  // The file replaces the built-in conditions, pens included, so the identity table is spelled
  // out: index 0 holds 1 and index 255 holds 256.
  for (int c = 0; c < 256; ++c) file->pclr.tbl[c] = {int16_t(c + 1), int16_t(c + 1)};
  file->prm.grp[_CPOLY] = 1;  // bulges stay straight
  file->prm.grp[_SPOLY] = 1;  // the frame stays, fitted vertices go
  write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
  // SetUp has already loaded the conditions without this file, so they must be loaded again for
  // the switches to count.
  DXFINJOKENSET(dbcb);
  ASSERT_EQ(GETENTITIEDXFINJOKEN(_SPOLY), 1);

  entity({});
  PARAM_LWPOLY_START();
  // The first point comes with bulge 1, a half circle in DXF, and must read back as 0.
  for (const auto& [c, v] : {std::pair<int32_t, const char*>{10, "0"}, {20, "0"}, {42, "1"}, {10, "1"}, {20, "0"}})
    PARAM_BUFF_PUT(c, v);
  dxf_point_rec p{};
  POLY_POINT_BUFFER_GET(1, &p);
  EXPECT_EQ(p.bulige, 0.0);
  EXPECT_FALSE(POLY_ARCH_ARI());

  entity({{70, "2"}});
  // Each text serves twice, as the vertex's x and as its flag in group 70. Only the two frame
  // points with 16 stay; the spline vertex (8) and the curve-fit vertex (1) go.
  for (const char* flag : {"16", "8", "1", "16"}) {
    PARAM_VERTEX_START();
    for (const auto& [c, v] : {std::pair<int32_t, const char*>{10, flag}, {20, "0"}, {42, "0.5"}, {70, flag}})
      PARAM_BUFF_PUT(c, v);
  }
  // The two frame points stay; the curve-fit vertex (1) went and took the
  // bulge of the point before it.
  ASSERT_EQ(POLY_POINT_BUFFER_MAX(), 2);
  POLY_POINT_BUFFER_GET(1, &p);
  EXPECT_EQ(p.bulige, 0.0);
  EXPECT_EQ(GET_POLY_TYPE(), 6);
}

}  // namespace
