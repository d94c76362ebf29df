// The interface on drawing files of this process and on the host's drawing
// through the drawing-database server (registered in process here), read
// back with the drawing-file access library.
#include <gtest/gtest.h>
#include <stdlib.h>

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

namespace {

using Bytes = std::vector<uint8_t>;
using Elements = std::map<int32_t, Bytes>;

// Every live element of a drawing file, read with DFACCESS.
Elements read_file(const std::string& path) {
  Elements out;
  dfa_dbcb cb{};
  if (db_open_long(&cb, path.c_str()) != 0) return out;
  db_head(&cb);
  int32_t id = 0;
  while (db_rtn(&cb, &id) == 0) {
    int16_t rest = 0;
    db_rest_record(&cb, &rest);
    Bytes b(static_cast<size_t>(rest), 0);
    if (rest > 0) db_get(&cb, b.data(), rest);
    out[id] = b;
    db_skp(&cb);
  }
  db_close(&cb);
  return out;
}

// Every live element through the interface.
Elements walk(uint8_t* dbcb) {
  Elements out;
  DB_HEAD(dbcb);
  int32_t id = 0;
  while (DB_RTN(dbcb, &id) == 0) {
    int16_t rest = 0;
    DB_REST_RECORD(dbcb, &rest);
    Bytes b(static_cast<size_t>(rest), 0);
    if (rest > 0) DB_GET(dbcb, b.data(), rest);
    out[id] = b;
    DB_SKP(dbcb);
  }
  return out;
}

Bytes head(int16_t kind, int16_t pen) {
  Bytes b(8);
  qor::st_i16(b.data(), kind);
  qor::st_i16(b.data() + 2, 1);
  qor::st_i16(b.data() + 4, 0);
  qor::st_i16(b.data() + 6, pen);
  return b;
}
void add_real(Bytes& b, double v) {
  size_t n = b.size();
  b.resize(n + 8);
  qor::st_f64(b.data() + n, v);
}

// Appends one element as the primitive writers of the programs do: to the
// end, the bytes, then the id and a move on.
int32_t append(uint8_t* dbcb, const Bytes& fixed, const Bytes& more = {}) {
  DB_EOF(dbcb);
  DB_PUT(dbcb, fixed.data(), int16_t(fixed.size()));
  if (!more.empty()) DB_PUT(dbcb, more.data(), int16_t(more.size()));
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
  return id;
}

Bytes line(int16_t pen, double x1, double y1, double x2, double y2) {
  Bytes b = head(2, pen);
  for (double v : {x1, y1, x2, y2}) add_real(b, v);
  return b;
}

class Y4dbcal : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};

  // A drawing file with two lines, made with DFACCESS.
  std::string make_drawing(const std::string& path) {
    drawfix::Builder b(path);
    EXPECT_TRUE(b.ok());
    b.line(0, 0, 10, 0);
    b.line(0, 0, 0, 10);
    b.close();
    return path;
  }
};

TEST_F(Y4dbcal, FileWalkAppendAndWriteBack) {
  std::string path = make_drawing("B:\\LOCAL.DRW");
  Elements before = read_file(path);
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
  EXPECT_EQ(DB_SEEK(dbcb, 1), 3);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), -1);
  EXPECT_EQ(y4dbcal::slots_in_use(), 0u);

  Elements after = read_file(path);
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
    EXPECT_EQ(popped, -2);
    DB_BLOCK_START(dbcb);
    DB_STEP_RECOVER(dbcb);
    EXPECT_EQ(DB_CLOSE(dbcb), id < 0 ? -1 : 0);
  }
  // No host lends a drawing: the open fails.
  EXPECT_EQ(DB_OPEN(dbcb, "********"), -1);
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), -1);
  DB_OPEN_SKL(dbcb);
  EXPECT_EQ(DB_HEAD(dbcb), 3);
}

TEST_F(Y4dbcal, MissingFilesAreCreatedWithTheirCapacity) {
  // A new drawing: empty, the first element takes number 1.
  ASSERT_EQ(DB_OPEN_LONG_LENGTH(dbcb, "B:\\NEW8000.DRW", 8000), 0);
  EXPECT_EQ(DB_HEAD(dbcb), 1);
  append(dbcb, line(1, 0, 0, 1, 1));
  DB_CLOSE(dbcb);
  Elements e = read_file("B:\\NEW8000.DRW");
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

// The host's drawing, lent through the server registered in this process.
class Lent : public Y4dbcal {
 protected:
  std::string path;
  void SetUp() override {
    path = make_drawing("B:\\HOST.DRW");
    ::setenv("QOR_LENT_DRAWING", path.c_str(), 1);
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
  }
  void TearDown() override {
    nubex::unregister_server(y4dbcal::kServerName);
    nubex::reset_process_state();
    ::unsetenv("QOR_LENT_DRAWING");
  }
};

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

  Elements after = read_file(path);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[3], line(1, 5, 5, 6, 6));
}

// Needs the engine's attribute table and undo journal (commands 31-42 and
// 301-305), which the engine is still gaining.
TEST_F(Lent, DISABLED_AttributeFindOrAdd) {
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
  DB_CLOSE(dbcb);
}

TEST_F(Lent, DISABLED_UndoBlockTakenBack) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  Elements before = walk(dbcb);
  DB_BLOCK_START(dbcb);
  append(dbcb, line(1, 1, 1, 2, 2));
  DEF_BREAK_POINT(dbcb);
  append(dbcb, line(1, 3, 3, 4, 4));
  DB_STEP_RECOVER(dbcb);  // the second step goes
  EXPECT_EQ(walk(dbcb).size(), before.size() + 1);
  DB_BLOCK_END(dbcb);
  DB_CLOSE(dbcb);

  // The host takes the whole block back.
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DB_STEP_RECOVER(dbcb);
  EXPECT_EQ(walk(dbcb), before);
  DB_CLOSE(dbcb);
  EXPECT_EQ(read_file(path), before);
}

}  // namespace
