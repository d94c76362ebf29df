// The interface on drawing files of this process and on the host's drawing
// through the drawing-database server (registered in process here), read
// back with the drawing-file access library.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfile/format.h"
#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "fixture.h"

namespace {

using namespace dbcaltest;

TEST_F(Y4dbcal, FileWalkAppendAndWriteBack) {
  std::string path = make_drawing("B:\\LOCAL.DRW");
  Elements before = drawfix::read_elements(path);
  ASSERT_EQ(before.size(), 2u);

  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  EXPECT_GT(qor::ld_i16(dbcb + kDbcalDbIdOffset), 0);
  EXPECT_EQ(walk(dbcb), before);

  // A long element travels in pieces of one command block.
  Bytes big = head(6, 1);
  for (int i = 0; i < 80; ++i) add_real(big, i * 0.5);
  int32_t id = append(dbcb, big);
  EXPECT_EQ(id, 3);
  // The next free number at the end.
  DB_EOF(dbcb);
  int32_t next = 0;
  EXPECT_EQ(DB_RTN(dbcb, &next), 1);
  EXPECT_EQ(next, 4);

  ASSERT_EQ(DB_SEEK(dbcb, id), 0);
  int16_t kind = 0;
  EXPECT_EQ(DB_GET(dbcb, &kind, 2), 0);
  EXPECT_EQ(kind, 6);
  Bytes rest(big.size());
  EXPECT_EQ(DB_GET(dbcb, rest.data(), int16_t(rest.size())), 2);  // a short read: 2 bytes fewer
  EXPECT_TRUE(std::equal(big.begin() + 2, big.end(), rest.begin()));

  // Deleting the first line.
  EXPECT_EQ(DB_IDDEL(dbcb, 1), 0);
  EXPECT_EQ(DB_IDDEL(dbcb, 1), 1);
  EXPECT_EQ(DB_IDDEL(dbcb, 99), 1);
  int32_t used = GET_DB_PAGE_COUNT(dbcb, 1), free_pages = GET_DB_PAGE_COUNT(dbcb, 0);
  EXPECT_GT(used, 0);
  EXPECT_GT(free_pages, 3000);  // a drawing of 4000 pages
  EXPECT_EQ(DB_SEEK(dbcb, 1), 3);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), -1);
  EXPECT_EQ(y4dbcal::slots_in_use(), 0u);

  Elements after = drawfix::read_elements(path);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after.count(1), 0u);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[3], big);
}

TEST_F(Y4dbcal, ExpandedRecordsWrittenAndReadBack) {
  std::string path = make_drawing("B:\\REC.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  DBCAL_ELEMENT line{};
  line.kind = 2;
  line.layno = 7;
  line.vfno = 0;
  auto* r = reinterpret_cast<uint8_t*>(&line);
  for (int i = 0; i < 4; ++i) qor::st_f64(r + 307 + 8 * i, 1.5 * (i + 1));
  DB_EOF(dbcb);
  EXPECT_EQ(DB_WRITE_EX2(dbcb, &line), 0);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);

  // Stored: kind, layer, view field, one attribute number, four reals.
  ASSERT_EQ(DB_SEEK(dbcb, id), 0);
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  EXPECT_EQ(rest, 40);
  DBCAL_ELEMENT back{};
  EXPECT_EQ(DB_READ_EX2(dbcb, &back), 0);
  EXPECT_EQ(back.kind, 2);
  EXPECT_EQ(back.layno, 7);
  EXPECT_EQ(back.vfno, 0);
  EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(&back) + 307, r + 307, 32), 0);

  // A text with its string item.
  Bytes text = head(7, 1);
  for (double v : {0.0, 0.0, 5.0, 0.0, 0.0}) add_real(text, v);
  text.resize(text.size() + 2);
  DB_EOF(dbcb);
  DB_PUT(dbcb, text.data(), int16_t(text.size()));
  const uint8_t item[] = {4, 0x91, 0xAA, 0x93, 0x5F};  // two double-byte characters
  DB_STR_WRITE(dbcb, item);
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
  DB_SEEK(dbcb, id);
  Bytes skip(text.size());
  DB_GET(dbcb, skip.data(), int16_t(skip.size()));
  uint8_t out[82];
  DB_STR_READ(dbcb, out);
  EXPECT_EQ(std::memcmp(out, item, 5), 0);
  EXPECT_EQ(out[5], 0);

  // A closed block is refused.
  DB_CLOSE(dbcb);
  EXPECT_EQ(DB_READ_EX2(dbcb, &back), -1);
  EXPECT_EQ(back.kind, 0);
  EXPECT_EQ(DB_WRITE_EX2(dbcb, &line), -1);
}

TEST_F(Y4dbcal, ModeInformationInPieces) {
  std::string path = make_drawing("B:\\MODE.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  Bytes in(600);
  for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t(i * 7);
  EXPECT_EQ(PUT_MODE_INF(dbcb, 1200, in.data(), int16_t(in.size())), 0);
  Bytes out(600);
  EXPECT_EQ(GET_MODE_INF(dbcb, 1200, out.data(), int16_t(out.size())), 0);
  EXPECT_EQ(out, in);
  // Outside the 2048 bytes: refused, nothing read.
  uint8_t probe[4] = {9, 9, 9, 9};
  EXPECT_EQ(GET_MODE_INF(dbcb, 2046, probe, 4), -1);
  EXPECT_EQ(GET_MODE_INF(dbcb, -1, probe, 1), -1);
  EXPECT_EQ(probe[0], 9);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, CallsOnADrawingNotOpen) {
  qor::st_i16(dbcb + kDbcalDbIdOffset, -1);
  // Never opened, or the id of nothing open, or no lending host.
  for (int16_t id : {int16_t(-1), int16_t(0), int16_t(4), int16_t(9), int16_t(300)}) {
    SCOPED_TRACE(id);
    qor::st_i16(dbcb + kDbcalDbIdOffset, id);
    EXPECT_EQ(DB_HEAD(dbcb), 3);
    int32_t n = 77;
    EXPECT_EQ(DB_RTN(dbcb, &n), 3);
    uint8_t buf[8] = {};
    EXPECT_EQ(DB_GET(dbcb, buf, 8), 3);
    EXPECT_EQ(DB_PUT(dbcb, buf, 8), 3);
    EXPECT_EQ(DB_IDDEL(dbcb, 1), 1);
    EXPECT_EQ(GET_MODE_INF(dbcb, 0, buf, 2), -1);
    EXPECT_EQ(ATT_LINE(dbcb, 1, 1, 0, 0, 0), -1);
    int16_t st = 0;
    REP_LAYER(dbcb, 1, buf, nullptr, nullptr, nullptr, &st);
    EXPECT_EQ(st, 1);
    int32_t popped = 0;
    UNDO_LIST_POP(dbcb, &popped);
    EXPECT_EQ(popped, -1);
    DB_BLOCK_START(dbcb);
    DB_STEP_RECOVER(dbcb);
    EXPECT_EQ(DB_CLOSE(dbcb), -1);
  }
  // No host lends a drawing: the open fails.
  EXPECT_EQ(DB_OPEN(dbcb, "********"), -1);
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), -1);
  DB_OPEN_SKL(dbcb);
  EXPECT_EQ(DB_HEAD(dbcb), 3);

  // No block at all.
  EXPECT_EQ(DB_HEAD(nullptr), 3);
  EXPECT_EQ(DB_RTN(nullptr, nullptr), 3);
  EXPECT_EQ(DB_GET(nullptr, nullptr, 4), 3);
  EXPECT_EQ(DB_OPEN(nullptr, "********"), -1);
  EXPECT_EQ(DB_CLOSE(nullptr), -1);
  EXPECT_EQ(GET_MODE_INF(nullptr, 0, dbcb, 2), -1);
}

TEST_F(Y4dbcal, AStaleCopyNeverReachesALaterDrawing) {
  std::string a = make_drawing("B:\\A.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, a.c_str()), 0);
  uint8_t copy[kDbcalDbcbSize];
  std::memcpy(copy, dbcb, sizeof copy);
  EXPECT_EQ(DB_HEAD(copy), 0);  // a copy walks the same drawing
  EXPECT_EQ(DB_CLOSE(dbcb), 0);

  // Another drawing takes the same slot (and db_id).
  uint8_t other[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(other, "B:\\B.DRW"), 0);
  EXPECT_EQ(qor::ld_i16(other + kDbcalDbIdOffset), qor::ld_i16(copy + kDbcalDbIdOffset));
  EXPECT_EQ(DB_HEAD(copy), 3);
  EXPECT_EQ(DB_PUT(copy, "xx", 2), 3);
  EXPECT_EQ(DB_CLOSE(copy), -1);  // does not close the other drawing
  EXPECT_EQ(DB_HEAD(other), 1);   // still open, empty
  EXPECT_EQ(DB_CLOSE(other), 0);
  EXPECT_EQ(drawfix::read_elements("B:\\B.DRW").size(), 0u);
  EXPECT_EQ(drawfix::read_elements(a).size(), 2u);
}

TEST_F(Y4dbcal, MissingFilesAreCreatedWithTheirCapacity) {
  // A new drawing: empty, the first element takes number 1.
  ASSERT_EQ(DB_OPEN_LONG_LENGTH(dbcb, "B:\\NEW8000.DRW", 8000), 0);
  EXPECT_EQ(DB_HEAD(dbcb), 1);
  append(dbcb, line(1, 0, 0, 1, 1));
  DB_CLOSE(dbcb);
  Elements e = drawfix::read_elements("B:\\NEW8000.DRW");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e.begin()->first, 1);
  std::string bytes = qortest::read_file(ws.drive('B') / "NEW8000.DRW");
  ASSERT_GT(bytes.size(), drawfile::kAreaTableOff + sizeof(drawfile::AreaTable));
  EXPECT_EQ(qor::ld_rec<drawfile::AreaTable>(bytes.data() + drawfile::kAreaTableOff).capacity, 8000);

  ASSERT_EQ(DB_OPEN(dbcb, "B:\\NEW.DRW"), 0);
  DB_CLOSE(dbcb);
  EXPECT_TRUE(std::filesystem::is_regular_file(ws.drive('B') / "NEW.DRW"));
  // A capacity outside the three classes, or a folder that is not there.
  EXPECT_EQ(DB_OPEN_LONG_LENGTH(dbcb, "B:\\ODD.DRW", 5000), -1);
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), -1);
  EXPECT_EQ(DB_OPEN_LONG(dbcb, "B:\\NOWHERE\\X.DRW"), -1);
  EXPECT_EQ(y4dbcal::slots_in_use(), 0u);
}


// A save replaces the drawing file by a new one (a new inode).
ino_t inode(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(Lent, ReadingLeavesTheFileAlone) {
  auto file = ws.drive('B') / "HOST.DRW";
  ino_t before = inode(file);
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  EXPECT_EQ(walk(dbcb).size(), 2u);
  int16_t st = 0;
  REP_LAYER(dbcb, 1, nullptr, nullptr, nullptr, nullptr, &st);
  uint8_t mode[16];
  GET_MODE_INF(dbcb, 0, mode, 16);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_EQ(inode(file), before);

  // A write is saved at the close.
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  append(dbcb, line(1, 0, 0, 2, 2));
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_NE(inode(file), before);
}

TEST_F(Lent, WritesReachTheHostsDrawing) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  EXPECT_EQ(walk(dbcb).size(), 2u);
  // A copy of the block walks the same drawing with its own cursor; the
  // sixteen-asterisk name is the same drawing.
  uint8_t other[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(other, "****************"), 0);
  int32_t id = append(dbcb, line(1, 5, 5, 6, 6));
  EXPECT_EQ(id, 3);
  EXPECT_EQ(walk(other).size(), 3u);
  DB_CLOSE(other);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);

  Elements after = drawfix::read_elements(path);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[3], line(1, 5, 5, 6, 6));
}

TEST_F(Lent, AReceivedBlockIsMadeUsableAndReleased) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  // The block as another task sends it: its serial (in the link record's
  // reserve at 240) means nothing in this process.
  uint8_t got[kDbcalDbcbSize];
  std::memcpy(got, dbcb, sizeof got);
  qor::st_u32(got + 240, 0xDEADBEEF);
  EXPECT_EQ(DB_HEAD(got), 3);
  auto* link = reinterpret_cast<TCB*>(got);
  EXPECT_EQ(TCB_SET(link), 0);
  EXPECT_EQ(walk(got).size(), 2u);
  EXPECT_EQ(TCB_UNSET(link), 0);
  EXPECT_EQ(walk(dbcb).size(), 2u);  // the opener's use stays
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_EQ(TCB_UNSET(link), 4);  // nothing left to release
  // A drawing file opened by another process cannot be reached from here;
  // a block that designates nothing is nobody's.
  uint8_t file[kDbcalDbcbSize] = {};
  qor::st_i16(file + kDbcalDbIdOffset, 3);
  qor::st_u32(file + 240, 77);
  EXPECT_EQ(TCB_SET(reinterpret_cast<TCB*>(file)), 4);
  uint8_t none[kDbcalDbcbSize] = {};
  qor::st_i16(none + kDbcalDbIdOffset, -1);
  EXPECT_EQ(TCB_SET(reinterpret_cast<TCB*>(none)), 4);
}

TEST_F(Lent, AttributeFindOrAdd) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  int16_t a = ATT_LINE(dbcb, 3, 1, 0, 0, 0);
  int16_t b = ATT_LINE(dbcb, 4, 1, 0, 0, 0);
  int16_t c = ATT_LINE(dbcb, 3, 1, 0, 0, 0);
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  int16_t pen = 0, kind = 0;
  double r1, r2, r3;
  EXPECT_EQ(GET_ATT_LINE(dbcb, b, &pen, &kind, &r1, &r2, &r3), 0);
  EXPECT_EQ(pen, 4);
  EXPECT_EQ(kind, 1);

  // The other kinds: same values, same number; each kind its own table.
  EXPECT_EQ(ATT_SYMB(dbcb, 2, 10, 2.5), ATT_SYMB(dbcb, 2, 10, 2.5));
  EXPECT_NE(ATT_SYMB(dbcb, 2, 10, 2.5), ATT_SYMB(dbcb, 2, 10, 3.5));
  EXPECT_EQ(ATT_MARK(dbcb, 1, 3, 1.0), ATT_MARK(dbcb, 1, 3, 1.0));
  EXPECT_EQ(ATT_PNT(dbcb, 5), ATT_PNT(dbcb, 5));
  int16_t face = ATT_FACE(dbcb, 6, 2);
  int16_t fp = 0, pat = 0;
  GET_ATT_FACE(dbcb, face, &fp, &pat);
  EXPECT_EQ(fp, 6);
  EXPECT_EQ(pat, 2);
  int16_t font = 0;
  double size = 0;
  GET_ATT_SYMB(dbcb, ATT_SYMB(dbcb, 2, 11, 4.0), &pen, &font, &size);
  EXPECT_EQ(font, 11);
  EXPECT_EQ(size, 4.0);

  // The compact record: a mark with its short attribute values.
  DBCAL_COMPACT mark{};
  mark.kind = 9;
  mark.layno = 3;
  auto* cm = reinterpret_cast<uint8_t*>(&mark);
  qor::st_i16(cm + 6, 2);      // pen
  qor::st_i16(cm + 8, 5);      // mark kind
  qor::st_f64(cm + 10, 1.25);  // size
  qor::st_f64(cm + 18, 40.0);  // x
  qor::st_f64(cm + 26, 41.0);  // y
  DB_EOF(dbcb);
  EXPECT_EQ(DB_WRITE(dbcb, &mark), 0);
  int32_t mid = 0;
  DB_RTN(dbcb, &mid);
  DB_SKP(dbcb);
  DB_SEEK(dbcb, mid);
  DBCAL_COMPACT mback{};
  EXPECT_EQ(DB_READ(dbcb, &mback, 0), 0);
  EXPECT_EQ(std::memcmp(&mback, &mark, 34), 0);

  // An element written as an expanded record gets its numbers from the
  // tables and reads back with the values.
  DBCAL_ELEMENT text{};
  text.kind = 7;
  text.layno = 2;
  auto* r = reinterpret_cast<uint8_t*>(&text);
  qor::st_i16(r + 6, 3);      // pen
  qor::st_i16(r + 8, 10);     // font
  qor::st_f64(r + 10, 2.5);   // size
  qor::st_f64(r + 18, 1.0);   // width ratio
  qor::st_f64(r + 38, 12.0);  // start x
  DB_EOF(dbcb);
  DB_WRITE_EX2(dbcb, &text);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
  DB_SEEK(dbcb, id);
  DBCAL_ELEMENT back{};
  DB_READ_EX2(dbcb, &back);
  auto* rb = reinterpret_cast<uint8_t*>(&back);
  EXPECT_EQ(qor::ld_i16(rb + 6), 3);
  EXPECT_EQ(qor::ld_i16(rb + 8), 10);
  EXPECT_EQ(qor::ld_f64(rb + 10), 2.5);
  EXPECT_EQ(qor::ld_f64(rb + 38), 12.0);
  DB_CLOSE(dbcb);
}

TEST_F(Lent, LayersViewFieldsHeaderAndTables) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  // A layer as the programs make sure of one: not there, defined, renamed.
  uint8_t name[17] = {};
  int16_t v1 = 0, v2 = 0, st = 0;
  uint8_t trns[72] = {};
  REP_LAYER(dbcb, 12, name, &v1, &v2, trns, &st);
  EXPECT_NE(st, 0);
  uint8_t nm[17];
  qor::pstr_set(nm, "ROAD", 16);
  DEF_LAYER(dbcb, 12, nm, 3, 7, trns);
  REP_LAYER(dbcb, 12, name, &v1, &v2, trns, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(qor::pstr_view(name), "ROAD");
  EXPECT_EQ(v1, 3);
  EXPECT_EQ(v2, 7);
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  EXPECT_GE(max, 12);
  char full[258];
  int16_t colour = 0;
  uint8_t flag = 0;
  DEF_LAYER_EX(dbcb, 13, "道路中心線", 1, 0, 0, trns, 4);
  REP_LAYER_EX(dbcb, 13, full, &colour, &v1, &v2, trns, &flag, &st);
  EXPECT_EQ(st, 0);
  EXPECT_STREQ(full, "道路中心線");
  EXPECT_EQ(colour, 4);
  EXPECT_EQ(DEL_LAYER(dbcb, 13), 0);
  REP_LAYER_EX(dbcb, 13, full, &colour, &v1, &v2, trns, &flag, &st);
  EXPECT_NE(st, 0);

  // Group names.
  qor::pstr_set(nm, "GROUP3", 16);
  SET_GNAME(dbcb, 3, nm);
  GET_GNAME(dbcb, 3, name);
  EXPECT_EQ(qor::pstr_view(name).substr(0, 6), "GROUP3");

  // A view field and its transform record.
  uint8_t block[72] = {};
  for (int i = 0; i < 9; ++i) qor::st_f64(block + 8 * i, i == 2 || i == 3 ? 1.0 : 0.5 * i);
  qor::pstr_set(nm, "VIEW1", 16);
  DEF_VFIELD(dbcb, 1, nm, block);
  DBCAL_VFIELD vf{};
  uint8_t star = 9;
  REP_VFIELD2(dbcb, 1, &star, &vf);
  EXPECT_EQ(vf.number, 1);
  EXPECT_EQ(qor::pstr_view(vf.name).substr(0, 5), "VIEW1");
  int16_t vmax = 0;
  MAX_VFNO(dbcb, &vmax);
  EXPECT_GE(vmax, 1);
  int16_t found = 0;
  SCH_VFIELD(dbcb, nm, &found);
  EXPECT_EQ(found, 1);
  DBCAL_VFIELD two = vf;
  two.number = 2;
  DEF_VFIELD2(dbcb, 1, &two);
  REP_VFIELD2(dbcb, 2, &star, &vf);
  EXPECT_EQ(vf.number, 2);
  EXPECT_EQ(star, 1);
  EXPECT_EQ(DEL_VFIELD(dbcb, 2), 0);
  EXPECT_EQ(DEL_VFIELD(dbcb, 2), -1);
  int16_t free_layer = 0;
  GET_LYNO(dbcb, &free_layer);
  EXPECT_GE(free_layer, 1);
  EXPECT_NE(free_layer, 12);

  // Paper and header values.
  SET_PSIZE(dbcb, 0, 0, 420, 297);
  double x1, y1, x2, y2;
  GET_PSIZE(dbcb, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, 420.0);
  EXPECT_EQ(y2, 297.0);
  SET_VERSION(dbcb, 7);
  int16_t ver = 0;
  GET_VERSION(dbcb, &ver);
  EXPECT_EQ(ver, 7);

  // Extended data of an element.
  int32_t id = append(dbcb, line(1, 0, 0, 1, 0));
  const char data[] = "tagged item";
  EXPECT_EQ(DB_PUT_PRIM_EXDATA(dbcb, id, 77, data, int16_t(sizeof data)), int16_t(sizeof data));
  char got[64] = {};
  EXPECT_EQ(DB_GET_PRIM_EXDATA(dbcb, id, 77, got, sizeof got), int16_t(sizeof data));
  EXPECT_STREQ(got, data);
  int32_t tag = 0;
  int16_t len = 0;
  EXPECT_EQ(DB_REP_PRIM_EXDATA(dbcb, 1, id, &tag, &len), 1);
  EXPECT_EQ(tag, 77);
  EXPECT_EQ(DB_DEL_PRIM_EXDATA(dbcb, id, 77), 0);
  EXPECT_EQ(DB_GET_PRIM_EXDATA(dbcb, id, 77, got, sizeof got), 0);

  // Colours and line widths.
  const uint8_t rgbf[4] = {10, 20, 30, 0};
  DB_PUT_COLORINFO(dbcb, 3, rgbf);
  uint8_t back[4] = {};
  EXPECT_EQ(DB_GET_COLORINFO(dbcb, 3, back), 1);
  EXPECT_EQ(std::memcmp(back, rgbf, 3), 0);
  int16_t widths = DB_REP_LWIDTHMAX(dbcb);
  int16_t added = DB_ADD_LWIDTHINFO(dbcb, 0.35f, 1);
  if (widths < 16) {
    EXPECT_EQ(added, widths + 1);
    float w = 0;
    uint8_t unit = 0;
    EXPECT_EQ(DB_GET_LWIDTHINFO(dbcb, added, &w, &unit), 1);
    EXPECT_EQ(w, 0.35f);
  }
  DB_CLOSE(dbcb);
}

TEST_F(Lent, UndoBlockTakenBack) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  Elements before = walk(dbcb);
  DB_BLOCK_START(dbcb);
  append(dbcb, line(1, 1, 1, 2, 2));
  DEF_BREAK_POINT(dbcb);
  append(dbcb, line(1, 3, 3, 4, 4));
  // The elements of the last step.
  UNDO_LIST_POP_START(dbcb);
  std::vector<int32_t> popped;
  for (int i = 0; i < 10; ++i) {
    int32_t n = 0;
    UNDO_LIST_POP(dbcb, &n);
    if (n < 0) break;
    popped.push_back(n);
  }
  EXPECT_EQ(popped, (std::vector<int32_t>{4}));
  DB_STEP_RECOVER(dbcb);  // the second step goes
  EXPECT_EQ(walk(dbcb).size(), before.size() + 1);
  DB_BLOCK_END(dbcb);
  DB_CLOSE(dbcb);

  // The host takes the whole block back.
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DB_STEP_RECOVER(dbcb);
  EXPECT_EQ(walk(dbcb), before);
  DB_CLOSE(dbcb);
  EXPECT_EQ(drawfix::read_elements(path), before);
}

}  // namespace
