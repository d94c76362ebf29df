// The compaction of a drawing file: capacity by mode, the cases that make
// no file, view fields by mode, kept and renumbered element numbers, the
// definition tables and the stop request.
#include <cstdlib>

#include "fixture.h"
#include "qortest/tempdir.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/layerdata.h"

namespace dbsqtest {
namespace {

TEST_F(Squeeze, CapacityByModeAndTheCasesThatMakeNoFile) {
  struct Case { const char* what; int16_t source_class; uint8_t mode; int32_t result; int16_t capacity; };
  for (Case c : {Case{"mode 0 keeps the source's capacity", 1, 0, 0, 8000},
                 Case{"mode 1 to 8000", 0, 1, 0, 8000},
                 Case{"mode 1 on an 8000-id drawing", 1, 1, 1, 0},
                 Case{"mode 2 keeps the source's capacity", 2, 2, 0, 32000},
                 Case{"mode 3 to 4000", 1, 3, 0, 4000},
                 Case{"mode 3 on a 4000-id drawing", 0, 3, 1, 0},
                 Case{"mode 4 to 32000", 0, 4, 0, 32000},
                 Case{"mode 4 on a 32000-id drawing", 2, 4, 1, 0},
                 Case{"an unknown mode", 0, 5, 1, 0}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(qor::host_path(src).path);
    std::filesystem::remove(qor::host_path(dst).path);
    {
      drawfix::Builder b(src, c.source_class);
      b.line(0, 0, 1, 1);
    }
    EXPECT_EQ(squeeze(c.mode), c.result);
    if (c.capacity == 0) {
      EXPECT_FALSE(exists(dst));
    } else {
      EXPECT_EQ(GET_DB_SIZE_FNM(dst.c_str()), c.capacity);
      EXPECT_EQ(drawfix::read_elements(dst).size(), 1u);
    }
  }
  // A source that is not there is not made by the open.
  std::filesystem::remove(qor::host_path(src).path);
  EXPECT_EQ(squeeze(0), 1);
  EXPECT_FALSE(exists(src));
  EXPECT_FALSE(exists(dst));
}

// Mode 0 makes view field 1 from the paper frame alone; the other modes
// copy the source's view fields under their numbers.
TEST_F(Squeeze, ViewFieldsByMode) {
  {
    drawfix::Builder b(src);
    b.line(0, 0, 1, 1);
  }
  uint8_t db[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(db, src.c_str()), 0);
  SET_PFRAME(db, 10, 20, 300, 400);
  uint8_t block[72] = {};
  for (int i = 0; i < 9; ++i) qor::st_f64(block + 8 * i, 1.5 * (i + 1));
  qor::PStr v3("VIEW3"), v5("VIEW5");
  DEF_VFIELD(db, 3, v3.raw(), block);
  DEF_VFIELD(db, 5, v5.raw(), block);
  DB_CLOSE(db);

  struct Case { uint8_t mode; std::vector<int16_t> fields; };
  for (Case c : {Case{0, {1}}, Case{2, {3, 5}}, Case{4, {3, 5}}}) {
    SCOPED_TRACE(int(c.mode));
    std::filesystem::remove(qor::host_path(dst).path);
    ASSERT_EQ(squeeze(c.mode), 0);
    uint8_t t[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(t, dst.c_str()), 0);
    std::vector<int16_t> fields;
    for (int16_t i = 1; i <= 8; ++i) {
      DBCAL_VFIELD rec{};
      REP_VFIELD(t, i, &rec);
      if (rec.number > 0) fields.push_back(rec.number);
      if (rec.number == 1) {
        for (int k = 0; k < 9; ++k) {
          EXPECT_EQ(qor::ld_f64(rec.block + 8 * k), (std::vector<double>{10, 20, 300, 400, 0, 0, 0, 0, 0})[size_t(k)]);
        }
      }
    }
    EXPECT_EQ(fields, c.fields);
    DB_CLOSE(t);
  }
}

// With renumbering a deleted element's number disappears; with kept
// numbers every element keeps its number and the deleted one stays free.
TEST_F(Squeeze, DeletedNumbersRenumberedOrKept) {
  {
    drawfix::Builder b(src);
    b.line(0, 0, 1, 1);
    int32_t gone = b.line(0, 0, 2, 2);
    b.line(0, 0, 3, 3);
    db_iddel(&b.cb(), gone);
  }
  define_layers({{1, "L1"}});
  auto before = drawfix::read_elements(src);
  struct Case { uint8_t mode; std::vector<int32_t> numbers; };
  for (Case c : {Case{0, {1, 2}}, Case{2, {1, 3}}}) {
    SCOPED_TRACE(int(c.mode));
    std::filesystem::remove(qor::host_path(dst).path);
    ASSERT_EQ(squeeze(c.mode), 0);
    auto after = drawfix::read_elements(dst);
    std::vector<int32_t> numbers;
    for (auto& [n, b] : after) numbers.push_back(n);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(canon_all(after), canon_all(before));
  }
}

// Renumbered, the target holds the layer-0 elements first, then the
// fills, then the rest; kept numbers keep the source's order.
TEST_F(Squeeze, RenumberedOrderByPass) {
  {
    drawfix::Builder b(src);
    b.line(0, 0, 1, 1);
    db_element_ex fill = drawfix::polyline_rec();
    fill.kind = 16;
    uint8_t items[100] = {};
    qor::st_i16(items, 4);
    qor::st_f64(items + 18, 10);
    qor::st_i16(items + 50, 4);
    qor::st_f64(items + 68, 5);
    b.add(fill, items, sizeof items);
    db_element_ex aux = drawfix::line_rec(0, 0, 2, 2);
    aux.layno = 0;
    b.add(aux);
  }
  define_layers({{1, "L1"}});
  struct Case { uint8_t mode; std::vector<int16_t> kinds, layers; };
  for (Case c : {Case{0, {2, 16, 2}, {0, 1, 1}}, Case{2, {2, 16, 2}, {1, 1, 0}}}) {
    SCOPED_TRACE(int(c.mode));
    std::filesystem::remove(qor::host_path(dst).path);
    ASSERT_EQ(squeeze(c.mode), 0);
    std::vector<int16_t> kinds, layers;
    for (auto& [n, b] : drawfix::read_elements(dst)) {
      kinds.push_back(kind_of(b));
      layers.push_back(qor::ld_i16(b.data() + 2));
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(layers, c.layers);
  }
}

// Colour count 20 becomes 10, a pen on colour 15 then on colour 1 with a
// debug line; registered fonts go by name into the target's numbering.
TEST_F(Squeeze, TablesRepairedOnTheWay) {
  int32_t text = 0;
  {
    drawfix::Builder b(src);
    text = b.text(0, 0, "ABC");
  }
  define_layers({{1, "L1"}});
  uint8_t db[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(db, src.c_str()), 0);
  uint8_t twenty[4] = {};
  qor::st_i32(twenty, 20);
  PUT_MODE_INF(db, 1536, twenty, 4);
  DB_PUT_PENINFO(db, 3, 1, 15);
  DB_EXTABLE_SAVE(db, -1);
  DB_CLOSE(db);

  auto trace = ws.root() / "debug.txt";
  setenv("QOR_DEBUG_TRACE", trace.c_str(), 1);
  int32_t r = squeeze(0);
  unsetenv("QOR_DEBUG_TRACE");
  ASSERT_EQ(r, 0);
  uint8_t t[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(t, dst.c_str()), 0);
  int32_t colours = 0;
  GET_MODE_COLOR_ROTATE(t, &colours);
  EXPECT_EQ(colours, 10);
  int16_t width = 0, colour = 0;
  ASSERT_TRUE(DB_GET_PENINFO(t, 3, &width, &colour));
  EXPECT_EQ(colour, 1);
  DB_CLOSE(t);
  EXPECT_NE(qortest::read_file(trace).find(reinterpret_cast<const char*>(u8"ペンテーブル修復")), std::string::npos);
  EXPECT_EQ(drawfix::read_elements(dst).size(), 1u);
  EXPECT_EQ(drawfix::read_elements(dst).begin()->first, text);
}

// The stop request raised while the copy runs answers 1; the target holds
// what was copied so far and no sets.
TEST_F(Squeeze, StopDuringAPassAnswersOne) {
  {
    drawfix::Builder b(src);
    std::vector<int32_t> lines;
    for (int i = 0; i < 20; ++i) lines.push_back(b.line(i, 0, i, 1));
    b.raw(set_rec("S", {lines[0], lines[1]}).bytes.data(), set_rec("S", {lines[0], lines[1]}).bytes.size());
  }
  define_layers({{1, "L1"}});
  int asked = 0;
  squeez::set_stop_question([&] { return ++asked == 5; });
  EXPECT_EQ(squeeze(0), 1);
  auto after = drawfix::read_elements(dst);
  EXPECT_LT(after.size(), 20u);
  for (auto& [n, b] : after) EXPECT_NE(kind_of(b), 13);
}

}  // namespace
}  // namespace dbsqtest
