// Drawing output of the library on a drawing file opened in process: the
// attribute caches counted by the interface's call log, layers, elements
// byte for byte (read back with DFACCESS), sets and their deletion, and the
// entity-to-drawing conversion through a view frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/drawout.h"
#include "y4appkit/survey.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr const char* kPath = "B:\\OUT.DRW";

// The height of 99 is a marker: a conversion that should touch just x and y must hand it back
// unchanged.
COD_REC pt(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  p.height = 99;
  return p;
}

// The address of a record argument (a temporary lives to the end of the call).
const COD_REC* ptr(const COD_REC& p) { return &p; }

// A length-prefixed text.
Bytes ptext(const std::string& s) {
  // One length byte and up to 255 bytes of text, so a text longer than the 80 bytes an element
  // takes can be passed to the writers.
  Bytes b(256, 0);
  qor::pstr_set(b.data(), s, 255);
  return b;
}

LAY_DEF layer(int16_t group, const std::string& gname, int16_t no, const std::string& name) {
  LAY_DEF l{};
  l.group = group;
  qor::pstr_set(l.group_name, gname, 16);
  l.layer = no;
  qor::pstr_set(l.layer_name, name, 16);
  return l;
}

// Elements are numbered from 1 in the order they are written, and the tests rely on it when they
// pick e[n]. Questions through dbcb must come before saved(), which closes the drawing and takes
// the block back from the library.
class Drawout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DB_OPEN(dbcb, kPath), 0);
    SET_DBCB(dbcb);
    SET_EORZ(101);
    for (auto f : {INIT_PAID, INIT_LAID, INIT_MARK, INIT_SYMB, INIT_ARW, INIT_FACE}) f();
  }
  void TearDown() override {
    // Logging stops before the drawing is closed, so the close is not logged and the next test
    // starts with the log off.
    y4dbcal::call_log_off();
    close();
  }
  // Can be called again without harm to the drawing: open_ lets DB_CLOSE run once. The block with
  // id -1 then replaces the closed one, so that later library calls find no drawing.
  void close() {
    if (open_) DB_CLOSE(dbcb);
    open_ = false;
    uint8_t none[kDbcalDbcbSize] = {};
    qor::st_i16(none + kDbcalDbIdOffset, -1);
    SET_DBCB(none);
  }
  // The drawing's live elements as DFACCESS reads them from the file.
  drawfix::Elements saved() {
    // The elements are read from the file itself, so the drawing has to be closed first.
    close();
    return drawfix::read_elements(kPath);
  }
  void mode16(int16_t offset, int16_t v) {
    uint8_t b[2];
    qor::st_i16(b, v);
    PUT_MODE_INF(dbcb, offset, b, 2);
  }
  // Leaves the cursor at the drawing's end, so DB_PUT calls that follow build a new element under
  // the number returned. With six elements written it gives 7.
  int32_t next_id() {
    DB_EOF(dbcb);
    int32_t id = 0;
    DB_RTN(dbcb, &id);
    return id;
  }
  // Moves the cursor to the element asked about, so a check of the cursor's place has to be made
  // before this is called.
  bool live(int32_t id) {
    DB_SEEK(dbcb, id);
    int32_t cur = 0;
    return DB_RTN(dbcb, &cur) == 0;
  }

  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool open_ = true;
  LAY_DEF lay = layer(0, "G", 1, "L1");
  LATR latr{2, 0, 0, 0, 0};
};

TEST_F(Drawout, MarkSizesWithinTheToleranceAskOnce) {
  struct Case {
    double first, second;
    int calls;
  };
  // 5.0 and 5.000005 differ by 0.000005 and share one number; 5.0 and 5.0001 differ by 0.0001 and
  // need two. The exact counts also rely on call_log_on starting again from zero in the second
  // pass.
  for (Case c : {Case{5.0, 5.000005, 1}, Case{5.0, 5.0001, 2}}) {
    // Without this the second pass could find 5.0 remembered from the first and ask once instead
    // of twice.
    INIT_MARK();
    y4dbcal::call_log_on();
    MATR a{1, 2, c.first}, b{1, 2, c.second};
    int16_t na = GET_MARK_AID(dbcb, &a);
    int16_t nb = GET_MARK_AID(dbcb, &b);
    EXPECT_EQ(y4dbcal::call_count("ATT_MARK"), c.calls) << c.second;
    EXPECT_GT(na, 0);
    EXPECT_EQ(na == nb, c.calls == 1);
  }
}

TEST_F(Drawout, LineRecordsCompareByPenKindAndReals) {
  y4dbcal::call_log_on();
  LATR a{3, 0, 0, 0, 0}, b{3, 1, 0, 0, 0};
  GET_LINE_AID(dbcb, &a);
  GET_LINE_AID(dbcb, &a);
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 1);
  GET_LINE_AID(dbcb, &b);
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 2);
  // Pen 9 against 3 and a last real off by 0.000001 still compare equal; the 0.5 set below is a
  // real difference.
  LATR c{9, 1, 0, 0, 0.000001};
  EXPECT_TRUE(SAME_LATR(&b, &c));  // pens are not compared
  c.r2 = 0.5;
  EXPECT_FALSE(SAME_LATR(&b, &c));
}

// After a reset a record of zeros is asked for, not answered with the
// number remembered from the drawing linked before.
TEST_F(Drawout, AResetMakesAZeroRecordAskTheDrawing) {
  y4dbcal::call_log_on();
  PATR zero{0};
  int16_t first = GET_POINT_AID(dbcb, &zero);
  GET_POINT_AID(dbcb, &zero);
  EXPECT_EQ(y4dbcal::call_count("ATT_PNT"), 1);
  INIT_PAID();
  // Asked again, the drawing finds the attribute it already holds, so the number is the same
  // although the call count rises.
  EXPECT_EQ(GET_POINT_AID(dbcb, &zero), first);
  EXPECT_EQ(y4dbcal::call_count("ATT_PNT"), 2);
}

TEST_F(Drawout, LayersAreDefinedRenamedAndTheirGroupsNamed) {
  mode16(128, 3);
  EXPECT_EQ(GET_LAYNO(dbcb, &lay), 1);
  LAY_DEF l5 = layer(2, "GROUP2", 5, "L5");
  EXPECT_EQ(GET_LAYNO(dbcb, &l5), 5);
  EXPECT_EQ(CUR_LYNO(dbcb), 5);
  uint8_t name[17] = {}, block[72];
  int16_t v1 = 0, mode = 0, status = 1;
  // status is preset to 1 so that a 0 proves the layer was found.
  REP_LAYER(dbcb, 5, name, &v1, &mode, block, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::pstr_view(name), "L5");
  EXPECT_EQ(mode, 3);  // the drawing's value for a new layer
  GET_GNAME(dbcb, 2, name);
  EXPECT_EQ(qor::pstr_view(name), "GROUP2");

  // Renamed, keeping its mode value.
  mode16(128, 7);
  LAY_DEF renamed = layer(2, "GROUP2", 5, "\x91\xaa\x93\x5f");  // a double-byte name
  GET_LAYNO(dbcb, &renamed);
  REP_LAYER(dbcb, 5, name, &v1, &mode, block, &status);
  EXPECT_EQ(qor::pstr_view(name), "\x91\xaa\x93\x5f");
  // New layers would now get 7, so the 3 shows that the rename passed on the layer's own value and
  // not the drawing's current one.
  EXPECT_EQ(mode, 3);

  // Groups outside 0 to 10 are never named; a layer as it stands is not
  // defined again.
  y4dbcal::call_log_on();
  // The values next to the range on either side. Number and name match layer 5 as it now stands,
  // so no definition is due either.
  for (int16_t g : {11, -1}) {
    LAY_DEF odd = layer(g, "X", 5, "\x91\xaa\x93\x5f");
    GET_LAYNO(dbcb, &odd);
  }
  EXPECT_EQ(y4dbcal::call_count("SET_GNAME"), 0);
  EXPECT_EQ(y4dbcal::call_count("GET_GNAME"), 0);
  EXPECT_EQ(y4dbcal::call_count("DEF_LAYER"), 0);
}

// The twelve writer calls make elements 1 to 12 in this order; adding or moving a call shifts the
// indices checked below.
TEST_F(Drawout, ElementsAreWrittenByteForByte) {
  const std::string kanji3 = "\x91\xaa\x93\x5f\x96\xbc";  // three double-byte characters
  // With 2.5 as the last value, the three double-byte characters come out 7.5 long, which the
  // symbol and image checks below use.
  SATR satr{1, 10, 2.5};
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(10, 0)));
  Bytes t = ptext(kanji3);
  WRT_DB_SYMB(dbcb, &lay, &satr, 0.5, ptr(pt(1, 1)), ptr(pt(1, 11)), 0, t.data());
  WRT_DB_IMGE(dbcb, &lay, &satr, 5, ptr(pt(0, 0)), ptr(pt(20, 0)), 1, t.data());
  WRT_DB_ARC3(dbcb, &lay, &latr, ptr(pt(10, 0)), ptr(pt(-10, 0)), ptr(pt(0, 0)), 1);
  WRT_DB_ARC3(dbcb, &lay, &latr, ptr(pt(10, 0)), ptr(pt(-10, 0)), ptr(pt(0, 0)), 0);
  WRT_DB_CSYM(dbcb, &lay, &satr, 0.25, ptr(pt(4, 5)), 1, t.data());
  AATR aatr{1, 3, 2.0};
  WRT_DB_SZL(dbcb, &lay, &latr, &aatr, ptr(pt(0, 0)), ptr(pt(0, 5)));
  WRT_DB_CIRC(dbcb, &lay, &latr, ptr(pt(3, 4)), 2.0);
  WRT_DB_QLN(dbcb, &lay, &latr, 60, ptr(pt(0, 0)), 0, 0, ptr(pt(30, 1)), 120, 0, ptr(pt(0, 0)), ptr(pt(30, 1)));
  MATR matr{1, 2, 5.0};
  WRT_DB_MARK(dbcb, &lay, &matr, ptr(pt(7, 8)));
  PATR patr{4};
  WRT_DB_PNT(dbcb, &lay, &patr, ptr(pt(-1, -2)));
  Bytes long_text = ptext(std::string(79, 'A') + "\x91\xaa");  // 81 bytes: the character goes whole
  WRT_DB_CSYM(dbcb, &lay, &satr, 0, ptr(pt(0, 0)), 0, long_text.data());

  drawfix::Elements e = saved();
  ASSERT_EQ(e.size(), 12u);
  auto k = [](const Bytes& b) { return qor::ld_i16(b.data()); };
  auto r = [](const Bytes& b, int off) { return qor::ld_f64(b.data() + off); };

  const Bytes& line = e[1];
  ASSERT_EQ(line.size(), 40u);
  EXPECT_EQ(k(line), 2);
  EXPECT_EQ(qor::ld_i16(line.data() + 2), 1);  // layer
  EXPECT_EQ(qor::ld_i16(line.data() + 4), 0);  // view frame
  EXPECT_GT(qor::ld_i16(line.data() + 6), 0);  // attribute number
  EXPECT_EQ((std::vector<double>{r(line, 8), r(line, 16), r(line, 24), r(line, 32)}),
            (std::vector<double>{0, 0, 10, 0}));

  const Bytes& symb = e[2];
  ASSERT_EQ(symb.size(), 50u + 6);
  EXPECT_EQ(k(symb), 7);
  EXPECT_EQ(r(symb, 8), 1);
  EXPECT_EQ(r(symb, 16), 1);
  EXPECT_NEAR(r(symb, 24), 1, 1e-12);
  EXPECT_EQ(r(symb, 32), 8.5);  // 7.5 long, upwards
  EXPECT_EQ(r(symb, 40), 0.5);
  EXPECT_EQ(qor::ld_i16(symb.data() + 48), 6);
  EXPECT_EQ(std::string(symb.begin() + 50, symb.end()), kanji3);

  const Bytes& imge = e[3];
  ASSERT_EQ(imge.size(), 56u);
  EXPECT_EQ(k(imge), -7);
  // The text is centred on its 20-long base line: (20 - 7.5) / 2 = 6.25 is the start and 6.25 +
  // 7.5 = 13.75 the end.
  EXPECT_NEAR(r(imge, 8), 6.25, 1e-12);
  EXPECT_NEAR(r(imge, 16), 0, 1e-12);
  EXPECT_NEAR(r(imge, 24), 13.75, 1e-12);
  EXPECT_NEAR(r(imge, 32), 0, 1e-12);
  EXPECT_EQ(r(imge, 40), 0.0);

  // Bytes 24 and 32 hold the arc's middle point. Both arcs run from (10, 0) to (-10, 0); with the
  // side set the arc lies left of that direction, through (0, -10), otherwise through (0, 10).
  for (auto [id, y] : {std::pair{4, -10.0}, std::pair{5, 10.0}}) {
    const Bytes& arc = e[id];
    ASSERT_EQ(arc.size(), 56u);
    EXPECT_EQ(k(arc), 3);
    EXPECT_NEAR(r(arc, 24), 0, 1e-9);
    EXPECT_NEAR(r(arc, 32), y, 1e-9);
    EXPECT_EQ(r(arc, 40), -10);
  }

  const Bytes& csym = e[6];
  ASSERT_EQ(csym.size(), 34u + 6);
  EXPECT_EQ(k(csym), -8);
  EXPECT_EQ(r(csym, 8), 4);
  EXPECT_EQ(r(csym, 24), 0.25);
  EXPECT_EQ(qor::ld_i16(csym.data() + 32), 6);

  const Bytes& szl = e[7];
  ASSERT_EQ(szl.size(), 42u);
  EXPECT_EQ(k(szl), 11);
  EXPECT_GT(qor::ld_i16(szl.data() + 8), 0);  // the arrow attribute
  // The arrow attribute takes two bytes at 8, so the reals start at 10 and the end's y is at 10 +
  // 3 * 8 = 34.
  EXPECT_EQ(r(szl, 34), 5);

  ASSERT_EQ(e[8].size(), 32u);
  EXPECT_EQ(r(e[8], 24), 2.0);
  const Bytes& qln = e[9];
  ASSERT_EQ(qln.size(), 112u);
  EXPECT_EQ(k(qln), 18);
  EXPECT_EQ(r(qln, 8), 60);
  EXPECT_EQ(r(qln, 64), 120);   // end radius
  EXPECT_EQ(r(qln, 104), 1);    // end offset Y
  ASSERT_EQ(e[10].size(), 24u);
  EXPECT_EQ(k(e[10]), 9);
  ASSERT_EQ(e[11].size(), 24u);
  EXPECT_EQ(k(e[11]), 1);
  EXPECT_EQ(r(e[11], 16), -2);
  ASSERT_EQ(e[12].size(), 34u + 79);  // cut to 80 bytes would split the last character
  EXPECT_EQ(qor::ld_i16(e[12].data() + 32), 79);
}

// A polyline starts a new element at the drawing's end even while the
// cursor stands on another element.
TEST_F(Drawout, PolylinesAppendWhereverTheCursorStands) {
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(10, 0)));
  // Puts the cursor on element 1, where a writer that did not go to the end first would damage the
  // line; its size and end x are checked below for that.
  DB_HEAD(dbcb);
  AATR aatr{1, 1, 3.0};
  WRTS_DB_PCL(dbcb, &lay, &latr, &aatr, ptr(pt(0, 0)));
  WRTM_DB_PCL(dbcb, ptr(pt(1, 1)));
  WRTE_DB_PCL(dbcb, ptr(pt(2, 0)));
  DB_SEEK(dbcb, 1);
  WRTS_DB_RLN(dbcb, &lay, &latr, ptr(pt(0, 0)));
  WRTE_DB_RLN(dbcb, ptr(pt(5, 5)));

  drawfix::Elements e = saved();
  ASSERT_EQ(e.size(), 3u);
  ASSERT_EQ(e[1].size(), 40u);
  EXPECT_EQ(qor::ld_f64(e[1].data() + 24), 10);
  ASSERT_EQ(e[2].size(), 10u + 3 * 16);
  EXPECT_EQ(qor::ld_i16(e[2].data()), 10);
  EXPECT_GT(qor::ld_i16(e[2].data() + 8), 0);
  // Points follow the 10-byte head at 16 bytes apiece, so 10 + 32 is the x of the third.
  EXPECT_EQ(qor::ld_f64(e[2].data() + 10 + 32), 2);
  ASSERT_EQ(e[3].size(), 10u + 2 * 16);
  EXPECT_EQ(qor::ld_i16(e[3].data()), 6);
  EXPECT_EQ(qor::ld_f64(e[3].data() + 10 + 24), 5);
}

TEST_F(Drawout, AGroupListsTheElementsWrittenInsideIt) {
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(1, 0)));
  Bytes name = ptext("STATIONS"), msg = ptext("three");
  STT_DB_GROUP(dbcb, name.data(), msg.data());
  for (int i = 0; i < 3; ++i) WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(i, 0)), ptr(pt(i, 1)));
  END_DB_GROUP(dbcb);

  drawfix::Elements e = saved();
  ASSERT_EQ(e.size(), 5u);
  const Bytes& set = e[5];
  // 60 bytes of head (kind, a zero, name padded to 16, message padded to 40), then four bytes for
  // each of the three members.
  ASSERT_EQ(set.size(), 60u + 12);
  EXPECT_EQ(qor::ld_i16(set.data()), 13);
  EXPECT_EQ(qor::ld_i16(set.data() + 2), 0);
  EXPECT_EQ(std::string(set.begin() + 4, set.begin() + 20), "STATIONS        ");
  EXPECT_EQ(std::string(set.begin() + 20, set.begin() + 60), "three" + std::string(35, ' '));
  // Members are 2, 3 and 4: the line written before the group started is element 1 and stays out.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(qor::ld_i32(set.data() + 60 + 4 * i), 2 + i);
}

TEST_F(Drawout, DeletingASetDeletesItsMembersAndInnerSets) {
  Bytes name = ptext("OUTER"), none = ptext("");
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(1, 0)));  // 1, not in any set
  STT_DB_GROUP(dbcb, name.data(), none.data());
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(2, 0)));  // 2
  STT_DB_GROUP(dbcb, name.data(), none.data());                  // restarts the set at 3
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(3, 0)));  // 3
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(4, 0)));  // 4
  END_DB_GROUP(dbcb);                                            // 5: {3, 4}
  // The outer set by hand: 2, the inner set 5, and 6 (a mark).
  MATR matr{1, 1, 1.0};
  WRT_DB_MARK(dbcb, &lay, &matr, ptr(pt(0, 0)));  // 6
  int32_t outer = next_id();
  Bytes rec(60, ' ');
  // The set is written with the negative kind here and with 13 in the next test; deletion has to
  // follow the members in both.
  qor::st_i16(rec.data(), -13);
  qor::st_i16(rec.data() + 2, 0);
  DB_PUT(dbcb, rec.data(), 60);
  // Successive puts add to the same element, and DB_SKP then ends it; the member numbers must
  // directly follow the 60-byte head.
  for (int32_t id : {2, 5, 6}) DB_PUT(dbcb, &id, 4);
  DB_SKP(dbcb);
  ASSERT_EQ(outer, 7);

  DB_HEAD(dbcb);
  DEL_PRM_ID(dbcb, outer);
  int32_t cur = 0;
  DB_RTN(dbcb, &cur);
  EXPECT_EQ(cur, 1);  // the caller's cursor did not move
  // 3 and 4 are reached just through the inner set 5, so their deletion shows that sets are
  // followed inwards.
  for (int32_t id = 2; id <= 7; ++id) EXPECT_FALSE(live(id)) << id;
  EXPECT_TRUE(live(1));
  DEL_PRM_ID(dbcb, 99);  // no such element: nothing happens
  EXPECT_TRUE(live(1));
}

TEST_F(Drawout, ASetThatListsItselfIsDeletedWithoutHanging) {
  WRT_DB_LINE(dbcb, &lay, &latr, ptr(pt(0, 0)), ptr(pt(1, 0)));  // 1
  int32_t self = next_id();                                      // 2
  Bytes rec(60, ' ');
  qor::st_i16(rec.data(), 13);
  qor::st_i16(rec.data() + 2, 0);
  DB_PUT(dbcb, rec.data(), 60);
  // The set stands before and after element 1 in its own list, so the deletion must get past the
  // first reference to itself to reach 1.
  for (int32_t id : {self, 1, self}) DB_PUT(dbcb, &id, 4);
  DB_SKP(dbcb);
  DEL_PRM_ID(dbcb, self);
  EXPECT_FALSE(live(self));
  EXPECT_FALSE(live(1));
}

// With the switch at 102 the writers go through the current view frame;
// at 101 they leave the coordinates as given.
TEST_F(Drawout, EntityCoordinatesGoThroughTheCurrentViewFrame) {
  // Entity origin (100, 200), scales 2 and 2, angle 0, drawing origin (10, 20).
  double t[9] = {100, 200, 2, 2, 0, 10, 20, 0, 0};
  uint8_t vname[17] = {2, 'V', '3'};
  DEF_VFIELD(dbcb, 3, vname, t);
  SET_VFNO(3);
  EXPECT_EQ(CUR_VFNO(), 3);
  EXPECT_EQ(GET_NOW_VFNO(dbcb), 3);

  COD_REC p = pt(101, 201);
  CHG_E_TO_Z_XYZ(dbcb, &lay, &p);
  EXPECT_EQ(p.x, 101);  // switch 0 (101 set): unchanged
  SET_EORZ(102);
  CHG_E_TO_Z_XYZ(dbcb, &lay, &p);
  // x = (101 - 100) * 2 + 10 = 12, and y = (201 - 200) * 2 + 20 = 22.
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 22);
  EXPECT_EQ(p.height, 99);
  double r = 1.5;
  CHG_E_TO_Z_R(dbcb, &lay, &r);
  // A length takes the scale but no origin: 1.5 * 2 = 3.
  EXPECT_EQ(r, 3);
  COD_REC back{};
  CHG_Z_ZTOE(&p, &back);
  EXPECT_EQ(back.x, 101);
  EXPECT_EQ(back.y, 201);

  WRT_DB_CIRC(dbcb, &lay, &latr, ptr(pt(100, 200)), 4);
  double m[7];
  GET_DB_MTRX(dbcb, m);
  // The first two values are 1000 / scale, so 2 gives 500; angle and both origins follow.
  EXPECT_EQ((std::vector<double>(m, m + 7)), (std::vector<double>{500, 500, 0, 100, 200, 10, 20}));
  SET_EORZ(101);

  drawfix::Elements e = saved();
  ASSERT_EQ(e.size(), 1u);
  // The circle was given at the entity origin with radius 4, so it is stored at the drawing origin
  // (10, 20) with radius 8.
  EXPECT_EQ(qor::ld_f64(e[1].data() + 8), 10);
  EXPECT_EQ(qor::ld_f64(e[1].data() + 16), 20);
  EXPECT_EQ(qor::ld_f64(e[1].data() + 24), 8);
}

TEST_F(Drawout, AViewFieldWithoutScaleGivesTheRecordOfNoChange) {
  // The x scale is 0, for which 1000 / scale has no value. The whole record then falls back to no
  // change: the y scale, angle and origins given here are dropped too.
  double t[9] = {1, 2, 0, 2, 0.5, 3, 4, 0, 0};
  uint8_t vname[17] = {2, 'V', '2'};
  DEF_VFIELD(dbcb, 2, vname, t);
  SET_VFNO(2);
  double m[7];
  GET_DB_MTRX(dbcb, m);
  EXPECT_EQ((std::vector<double>(m, m + 7)), (std::vector<double>{1000, 1000, 0, 0, 0, 0, 0}));
}

TEST(DrawoutClosed, WithoutADrawingConversionsGiveTheirInputs) {
  uint8_t none[kDbcalDbcbSize] = {};
  qor::st_i16(none + kDbcalDbIdOffset, -1);
  SET_DBCB(none);
  EXPECT_EQ(CUR_VFNO(), 0);
  // The results start at 0, so finding the inputs in them proves that the conversions wrote them
  // even without a drawing.
  double x = 0, y = 0, v = 0;
  TRNS_EZ_COD(none, 0, 3.5, 4.5, &x, &y);
  EXPECT_EQ(x, 3.5);
  EXPECT_EQ(y, 4.5);
  TRNS_ZE_ANG(none, 0, 1.25, &v);
  EXPECT_EQ(v, 1.25);
  TRNS_EZ_LNG(none, 0, 2.5, &v);
  EXPECT_EQ(v, 2.5);
}

}  // namespace
