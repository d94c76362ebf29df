// The exports: compaction of a drawing with deleted elements, size classes,
// the settings copied, stops and failures that leave no file behind.
#include <cstdlib>
#include <fstream>

#include "drawfix/composite.h"
#include "fixture.h"
#include "qcore/record.h"

namespace sqztest {
namespace {

TEST_F(Squeez, CompactedDrawingHoldsTheLiveElementsInOrderAndIsSmaller) {
  {
    drawfix::Builder b(src_path);
    ASSERT_TRUE(b.ok());
    std::vector<int32_t> lines;
    for (int i = 0; i < 3000; ++i) lines.push_back(b.line(i, 0, i, 10));
    b.polyline({{0, 0}, {5, 5}, {9, 0}});
    b.text(1, 1, "測点ＡＢ");
    for (size_t i = 0; i < lines.size(); i += 3) db_iddel(&b.cb(), lines[i]);
    for (size_t i = 1; i < lines.size(); i += 3) db_iddel(&b.cb(), lines[i]);
  }
  auto before = drawfix::read_elements(src_path);
  open_source();
  EXPECT_EQ(garbage2("B:\\NEW.DRW"), 0);
  DB_CLOSE(src);
  src_open = false;

  auto after = drawfix::read_elements("B:\\NEW.DRW");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.begin()->first, 1);
  EXPECT_EQ(after.rbegin()->first, int32_t(after.size()));
  EXPECT_EQ(in_order(after), in_order(before));
  EXPECT_LT(std::filesystem::file_size(host("B:\\NEW.DRW")), std::filesystem::file_size(host(src_path)));
  EXPECT_EQ(files_of_b(), (std::vector<std::string>{"NEW.DRW", "SRC.DRW"}));
}

// Inserts, blocks and sets keep pointing at the same elements after the
// deleted ones before them are gone.
TEST_F(Squeez, CompositeElementsReferToTheirNewNumbers) {
  int32_t blk = 0, ins = 0;
  {
    drawfix::Builder b(src_path);
    std::vector<int32_t> gone;
    for (int i = 0; i < 5; ++i) gone.push_back(b.line(0, i, 1, i));
    blk = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0), drawfix::member_line(b, 0, 0, 0, 10)});
    ins = drawfix::add_insert(b, blk, 100, 50, 0, 2, 2);
    for (int32_t n : gone) db_iddel(&b.cb(), n);
  }
  auto before = drawfix::read_elements(src_path);
  open_source();
  ASSERT_EQ(garbage2("B:\\NEW.DRW"), 0);
  auto after = drawfix::read_elements("B:\\NEW.DRW");
  ASSERT_EQ(after.size(), before.size());

  // Follow insert -> block -> members in both drawings.
  auto find_kind = [](const drawfix::Elements& e, int16_t kind) {
    for (auto& [n, b] : e)
      if (qor::ld_i16(b.data()) == kind) return n;
    return int32_t(-1);
  };
  int32_t new_ins = find_kind(after, 25);
  ASSERT_GT(new_ins, 0);
  const Bytes& ib = after.at(new_ins);
  int32_t new_blk = qor::ld_i32(ib.data() + 11);
  ASSERT_TRUE(after.count(new_blk));
  EXPECT_EQ(qor::ld_i16(after.at(new_blk).data()), 28);
  const Bytes& old_block = before.at(blk);
  const Bytes& new_block = after.at(new_blk);
  ASSERT_EQ(new_block.size(), old_block.size());
  for (size_t at = 40; at + 4 <= old_block.size(); at += 4) {
    int32_t om = qor::ld_i32(old_block.data() + at), nm = qor::ld_i32(new_block.data() + at);
    ASSERT_TRUE(after.count(nm));
    EXPECT_EQ(after.at(nm), before.at(om)) << "member " << om;
    EXPECT_LT(nm, om);
  }
  // Everything but the reference itself is the same bytes.
  Bytes a = before.at(ins), c = ib;
  qor::st_i32(a.data() + 11, 0);
  qor::st_i32(c.data() + 11, 0);
  EXPECT_EQ(a, c);
}

// The attribute table goes across by number (elements keep their attribute
// numbers) and an element's tagged items of the kinds that belong to it
// follow it to its new number; items of other kinds stay behind.
TEST_F(Squeez, AttributesAndTaggedItemsGoAlong) {
  int32_t tagged = 0;
  {
    drawfix::Builder b(src_path);
    int32_t gone = b.line(0, 0, 1, 1);
    tagged = b.line(0, 0, 2, 2);
    db_iddel(&b.cb(), gone);
  }
  open_source();
  for (int16_t pen = 1; pen <= 300; ++pen) ATT_PNT(src, pen);
  const char item[] = "tagged item";
  ASSERT_EQ(DB_PUT_PRIM_EXDATA(src, tagged, -3, item, int16_t(sizeof item)), int16_t(sizeof item));
  ASSERT_EQ(DB_PUT_PRIM_EXDATA(src, tagged, 77, item, int16_t(sizeof item)), int16_t(sizeof item));
  ASSERT_EQ(garbage2("B:\\NEW.DRW"), 0);

  uint8_t t[kDbcalDbcbSize + 3] = {};
  ASSERT_EQ(DB_OPEN_LONG(t, "B:\\NEW.DRW"), 0);
  int16_t max = DB_GET_ATT_MAX(src);
  ASSERT_GT(max, 256);
  EXPECT_EQ(DB_GET_ATT_MAX(t), max);
  for (int16_t n = 1; n <= max; ++n) {
    int16_t la = 0, lb = 0;
    DBCAL_ATTDATA a{}, b{};
    uint8_t ga = DB_GET_ATT_DAT(src, n, &la, &a), gb = DB_GET_ATT_DAT(t, n, &lb, &b);
    ASSERT_EQ(ga, gb) << n;
    EXPECT_EQ(la, lb) << n;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << n;
  }
  char got[64] = {};
  EXPECT_EQ(DB_GET_PRIM_EXDATA(t, 1, -3, got, sizeof got), int16_t(sizeof item));
  EXPECT_STREQ(got, item);
  EXPECT_EQ(DB_GET_PRIM_EXDATA(t, 1, 77, got, sizeof got), 0);
  DB_CLOSE(t);
}

TEST_F(Squeez, SizeClassOfTheNewDrawing) {
  { drawfix::Builder b(src_path); b.line(0, 0, 1, 1); }
  open_source();
  struct Case { const char* what; int mode; int16_t capacity; };
  for (Case c : {Case{"mode 0: the source's class", 0, 4000}, Case{"mode 1", 1, 8000},
                 Case{"DB_GARBAGE4", -1, 32000}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(host("B:\\NEW.DRW"));
    int32_t r = 99;
    qor::PStr n("B:\\NEW.DRW");
    if (c.mode < 0)
      DB_GARBAGE4(src, n.raw(), &r);
    else
      DB_GARBAGE3(src, n.raw(), uint8_t(c.mode), &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(GET_DB_SIZE_FNM("B:\\NEW.DRW"), c.capacity);
  }
}

TEST_F(Squeez, ResizeCopyChecksTheSizesFirst) {
  { drawfix::Builder b(src_path); b.line(0, 0, 1, 1); }
  open_source();
  struct Case { int32_t from, to, result; int16_t capacity; };
  for (Case c : {Case{4000, 16000, -2, 0}, Case{16000, 8000, -2, 0}, Case{4000, 8499, 0, 8000},
                 Case{4000, 4000, 0, 4000}, Case{8000, 32499, 0, 32000}, Case{8000, 32500, -2, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    std::filesystem::remove(host("B:\\NEW.DRW"));
    int32_t r = 99;
    qor::PStr n("B:\\NEW.DRW");
    DB_RESIZE_COPY(src, n.raw(), c.from, c.to, &r);
    EXPECT_EQ(r, c.result);
    if (c.result == 0)
      EXPECT_EQ(GET_DB_SIZE_FNM("B:\\NEW.DRW"), c.capacity);
    else
      EXPECT_EQ(files_of_b(), std::vector<std::string>{"SRC.DRW"});
  }
  int32_t r = 0;
  uint8_t rec[1345] = {};
  DRAFTMARGEPUT(rec, 1, 2, 3, 4, &r);
  EXPECT_EQ(r, -1);
}

// A drawing of 8000 pages whose elements fill more than a 4000-page file
// can hold.
TEST_F(Squeez, ResizeCopyIntoTooSmallAClassLeavesNoFile) {
  {
    drawfix::Builder b(src_path, 1);
    ASSERT_TRUE(b.ok());
    // An element is at most 32767 bytes long.
    std::vector<uint8_t> big(30000, 0x11);
    qor::st_i16(big.data(), 15);
    qor::st_i16(big.data() + 2, 1);
    for (int i = 0; i < 300; ++i) ASSERT_GT(b.raw(big.data(), big.size()), 0);
  }
  open_source();
  ASSERT_GT(GET_DB_PAGE_COUNT(src, 1), 4000);
  int32_t r = 99;
  qor::PStr n("B:\\NEW.DRW");
  DB_RESIZE_COPY(src, n.raw(), 8000, 4000, &r);
  EXPECT_EQ(r, -4);
  EXPECT_EQ(files_of_b(), std::vector<std::string>{"SRC.DRW"});
}

// A source of the largest class using a few pages more than a new drawing
// of 8000 pages has (but fewer than the entries of its map pages, which
// once counted as free): both the compaction into that class and the
// resize copy refuse before anything is copied, and no file is left.
TEST_F(Squeez, CopiesIntoAClassThatCannotHoldTheSourceAreRefused) {
  {
    drawfix::Builder b(src_path, 2);
    ASSERT_TRUE(b.ok());
    std::vector<uint8_t> big(30000, 0x22);
    qor::st_i16(big.data(), 15);
    qor::st_i16(big.data() + 2, 1);
    for (int i = 0; i < 545; ++i) ASSERT_GT(b.raw(big.data(), big.size()), 0);
  }
  open_source();
  const int32_t used = GET_DB_PAGE_COUNT(src, 1);
  ASSERT_GT(used, 8001);
  ASSERT_LT(used, 8192);
  EXPECT_EQ(garbage2("B:\\NEW.DRW", 1), -4);
  EXPECT_EQ(files_of_b(), std::vector<std::string>{"SRC.DRW"});
  int32_t r = 99;
  qor::PStr n("B:\\NEW.DRW");
  DB_RESIZE_COPY(src, n.raw(), 32000, 8000, &r);
  EXPECT_EQ(r, -4);
  EXPECT_EQ(files_of_b(), std::vector<std::string>{"SRC.DRW"});
}

TEST_F(Squeez, ViewFieldsByVersion) {
  { drawfix::Builder b(src_path); b.line(0, 0, 1, 1); }
  open_source();
  SET_PFRAME(src, 10, 20, 300, 400);
  uint8_t block[72] = {};
  for (int i = 0; i < 9; ++i) qor::st_f64(block + 8 * i, 1.5 * (i + 1));
  qor::PStr vname("VIEW3");
  DEF_VFIELD(src, 3, vname.raw(), block);

  struct Case { int16_t version; int16_t field; std::vector<double> reals; };
  for (Case c : {Case{229, 1, {10, 20, 300, 400, 0, 0, 0, 0, 0}},
                 Case{230, 3, {1.5, 3, 4.5, 6, 7.5, 9, 10.5, 12, 13.5}}}) {
    SCOPED_TRACE(c.version);
    SET_VERSION(src, c.version);
    std::filesystem::remove(host("B:\\NEW.DRW"));
    ASSERT_EQ(garbage2("B:\\NEW.DRW"), 0);
    uint8_t t[kDbcalDbcbSize + 3] = {};
    ASSERT_EQ(DB_OPEN_LONG(t, "B:\\NEW.DRW"), 0);
    int16_t version = 0;
    GET_VERSION(t, &version);
    EXPECT_EQ(version, 250);
    DBCAL_VFIELD rec{};
    REP_VFIELD(t, c.field, &rec);
    EXPECT_EQ(rec.number, c.field);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(qor::ld_f64(rec.block + 8 * i), c.reals[size_t(i)]) << i;
    int16_t other = c.field == 1 ? 3 : 1;
    REP_VFIELD(t, other, &rec);
    EXPECT_LE(rec.number, 0);
    DB_CLOSE(t);
  }
}

// Group names lose their trailing blanks and a dangling lead byte; one of
// blanks only is not set.
TEST_F(Squeez, GroupNamesTrimmed) {
  { drawfix::Builder b(src_path); b.line(0, 0, 1, 1); }
  open_source();
  SET_GNAME_EX(src, 3, "   ");
  SET_GNAME_EX(src, 4, "\x91\xAA\x97\xCA  ");
  SET_GNAME_EX(src, 5, "GRP\x82");
  ASSERT_EQ(garbage2("B:\\NEW.DRW"), 0);
  uint8_t t[kDbcalDbcbSize + 3] = {};
  ASSERT_EQ(DB_OPEN_LONG(t, "B:\\NEW.DRW"), 0);
  struct Case { int16_t group; std::string name; };
  for (Case c : {Case{3, ""}, Case{4, "\x91\xAA\x97\xCA"}, Case{5, "GRP"}}) {
    char buf[258] = {};
    GET_GNAME_EX(t, c.group, buf);
    EXPECT_EQ(std::string(buf), c.name) << c.group;
  }
  DB_CLOSE(t);
}

// Layer reals below 1e-05 become 1000.0 with one debug line naming the
// layer; elements on a layer named "SXF_ZERO_LAYER" or on no layer of the
// drawing move to layer 0.
TEST_F(Squeez, LayersRealsAndZeroLayers) {
  {
    drawfix::Builder b(src_path);
    auto on_layer = [&](int16_t layer) {
      db_element_ex rec = drawfix::line_rec(0, 0, 5, 5);
      rec.layno = layer;
      return b.add(rec);
    };
    on_layer(1);
    on_layer(7);
    on_layer(9);
  }
  open_source();
  define_layer(5, "L5", 0.0, 0.0);
  define_layer(6, "L6", 1.0, 1.0);
  define_layer(7, "SXF_ZERO_LAYER", 2.0, 2.0);
  LAY_DISP(src, 0, 0);  // layer 0 hidden: the new drawing keeps it so
  auto trace = ws.root() / "debug.txt";
  setenv("QOR_DEBUG_TRACE", trace.c_str(), 1);
  int32_t r = garbage2("B:\\NEW.DRW");
  unsetenv("QOR_DEBUG_TRACE");
  ASSERT_EQ(r, 0);

  uint8_t t[kDbcalDbcbSize + 3] = {};
  ASSERT_EQ(DB_OPEN_LONG(t, "B:\\NEW.DRW"), 0);
  struct Case { int16_t layer; double real; };
  for (Case c : {Case{5, 1000.0}, Case{6, 1.0}, Case{7, 2.0}}) {
    char lname[258] = {};
    int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
    uint8_t block[72] = {}, flag = 0;
    REP_LAYER_EX(t, c.layer, lname, &colour, &v1, &v2, block, &flag, &status);
    ASSERT_EQ(status, 0) << c.layer;
    EXPECT_EQ(qor::ld_f64(block + 16), c.real) << c.layer;
    EXPECT_EQ(qor::ld_f64(block + 24), c.real) << c.layer;
  }
  int16_t state = 1;
  GET_LAY_DISP(t, 0, &state);
  EXPECT_EQ(state, 0);
  DB_CLOSE(t);
  std::string lines = qortest::read_file(trace);
  // The layer line, then one line for each element moved to layer 0.
  EXPECT_EQ(lines,
            "(LAYER_INF_COPY):  5[L5]\n"
            "(DBCS-02-02):pid = 2 pkd = 2 layno = 7 d_flg = 0\n"
            "(DBCS-02-01):pid = 3 pkd = 2 layno = 9 d_flg = 0\n");

  std::vector<int16_t> layers;
  for (auto& [n, b] : drawfix::read_elements("B:\\NEW.DRW")) layers.push_back(qor::ld_i16(b.data() + 2));
  EXPECT_EQ(layers, (std::vector<int16_t>{1, 0, 0}));
}

TEST_F(Squeez, StoppedCopyLeavesNoFileAndKeepsAnExistingOne) {
  {
    drawfix::Builder b(src_path);
    for (int i = 0; i < 50; ++i) b.line(i, 0, i, 1);
  }
  open_source();
  qortest::write_file(host("B:\\OLD.DRW"), "the drawing that was there");
  struct Case { const char* target; int asks_before_stop; };
  // 0: at the question before the elements; 10: in the middle of them.
  for (Case c : {Case{"B:\\NEW.DRW", 0}, Case{"B:\\NEW.DRW", 10}, Case{"B:\\OLD.DRW", 10}}) {
    SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.asks_before_stop));
    int asked = 0;
    squeez::set_stop_question([&] { return asked++ >= c.asks_before_stop; });
    EXPECT_EQ(garbage2(c.target), 1);
    EXPECT_EQ(files_of_b(), (std::vector<std::string>{"OLD.DRW", "SRC.DRW"}));
    EXPECT_EQ(qortest::read_file(host("B:\\OLD.DRW")), "the drawing that was there");
  }
  // A complete copy replaces it.
  squeez::set_stop_question(nullptr);
  EXPECT_EQ(garbage2("B:\\OLD.DRW"), 0);
  EXPECT_EQ(drawfix::read_elements("B:\\OLD.DRW").size(), 50u);
  EXPECT_EQ(files_of_b(), (std::vector<std::string>{"OLD.DRW", "SRC.DRW"}));
}

TEST_F(Squeez, NewDrawingThatCannotBeMadeAnswersAnError) {
  { drawfix::Builder b(src_path); b.line(0, 0, 1, 1); }
  open_source();
  EXPECT_EQ(garbage2("B:\\NO_SUCH_FOLDER\\NEW.DRW"), -3);
  int32_t r = 99;
  qor::PStr n("B:\\NO_SUCH_FOLDER\\NEW.DRW");
  DB_RESIZE_COPY(src, n.raw(), 4000, 8000, &r);
  EXPECT_EQ(r, -3);
  EXPECT_EQ(files_of_b(), std::vector<std::string>{"SRC.DRW"});
}

}  // namespace
}  // namespace sqztest
