// Tests of the calls in y4dbcal/elements.h, on a drawing file of this
// process and on the host's drawing lent through the server, each read back
// with the drawing-file access library from the saved file.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "dfaccess/dfaccess.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace dbcaltest;

// The host's drawing (two lines), opened lent (true) or as a file.
class ElementCalls : public Lent, public ::testing::WithParamInterface<bool> {
 protected:
  void open() {
    if (GetParam()) ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    else ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  }
  // Closed (written back) and read with DFACCESS.
  Elements saved() {
    EXPECT_EQ(DB_CLOSE(dbcb), 0);
    return drawfix::read_elements(path);
  }
  int32_t next_number() {
    DB_EOF(dbcb);
    int32_t n = 0;
    DB_RTN(dbcb, &n);
    return n;
  }
};

INSTANTIATE_TEST_SUITE_P(FileAndLent, ElementCalls, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lent" : "File"; });

Bytes reals(std::initializer_list<double> v) {
  Bytes b;
  for (double d : v) add_real(b, d);
  return b;
}
Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes i16s(std::initializer_list<int16_t> v) {
  Bytes b;
  for (int16_t x : v) {
    b.resize(b.size() + 2);
    qor::st_i16(b.data() + b.size() - 2, x);
  }
  return b;
}

TEST_P(ElementCalls, VerticesWrittenAndReadOneAtATime) {
  open();
  // A polyline: head, face attribute, three vertices.
  Bytes poly = cat(head(6, 1), i16s({0}));
  DB_EOF(dbcb);
  DB_PUT(dbcb, poly.data(), int16_t(poly.size()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DB_COORD_WRITE(dbcb, i * 1.5, 10.0 - i), 2);
  int32_t pid = 0;
  DB_RTN(dbcb, &pid);
  CUT_SKP(dbcb);

  // A contour: head, two vertices.
  const DBCAL_CONTA_POINT c1{1.0, 2.0, 0.5, 3.25f, 0.0f}, c2{4.0, 6.0, 1.5, 0.0f, 0.0f};
  DB_EOF(dbcb);
  Bytes conta = head(17, 1);
  DB_PUT(dbcb, conta.data(), int16_t(conta.size()));
  DB_CONTA_POINT_WRITE(dbcb, &c1);
  DB_CONTA_POINT_WRITE(dbcb, &c2);
  int32_t cid = 0;
  DB_RTN(dbcb, &cid);
  CUT_SKP(dbcb);

  // A Bezier curve: head, count, open flag, reserve, one segment.
  Bytes bezi = head(27, 1);
  bezi.resize(bezi.size() + 9);
  qor::st_i32(bezi.data() + 8, 4);
  DB_EOF(dbcb);
  DB_PUT(dbcb, bezi.data(), int16_t(bezi.size()));
  const double seg[6] = {0, 0, 1, 2, 3, 2}, end[2] = {4, 0};
  EXPECT_EQ(DB_PUT_BEZI(dbcb, seg, 48), 2);
  EXPECT_EQ(DB_PUT_BEZI(dbcb, seg, 20), 3);  // refused, nothing written
  EXPECT_EQ(DB_PUT_BEZI(dbcb, end, 16), 2);
  int32_t bid = 0;
  DB_RTN(dbcb, &bid);
  CUT_SKP(dbcb);

  // Read back: every whole vertex answers 0; the read behind the last
  // answers 2 and leaves the outputs alone.
  ASSERT_EQ(DB_SEEK(dbcb, pid), 0);
  Bytes skip(10);
  DB_GET(dbcb, skip.data(), 10);
  int n = 0;
  double x = -1, y = -1;
  while (DB_COORD_READ(dbcb, &x, &y) == 0 && DB_RTN(dbcb, nullptr) == 0) {
    EXPECT_EQ(x, n * 1.5);
    EXPECT_EQ(y, 10.0 - n);
    ++n;
    x = y = -1;
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(DB_RTN(dbcb, nullptr), 2);

  ASSERT_EQ(DB_SEEK(dbcb, cid), 0);
  DB_GET(dbcb, skip.data(), 8);
  DBCAL_CONTA_POINT p{};
  EXPECT_EQ(DB_CONTA_POINT_READ(dbcb, &p), 0);
  EXPECT_EQ(std::memcmp(&p, &c1, 32), 0);
  EXPECT_EQ(DB_CONTA_POINT_READ(dbcb, &p), 0);
  EXPECT_EQ(std::memcmp(&p, &c2, 32), 0);
  EXPECT_EQ(DB_CONTA_POINT_READ(dbcb, &p), 2);
  EXPECT_EQ(std::memcmp(&p, &c2, 32), 0);

  // A contour vertex is not read from half a vertex: 16 bytes left.
  ASSERT_EQ(DB_SEEK(dbcb, cid), 0);
  Bytes most(8 + 32 + 16);
  DB_GET(dbcb, most.data(), int16_t(most.size()));
  p = c1;
  EXPECT_EQ(DB_CONTA_POINT_READ(dbcb, &p), 2);
  EXPECT_EQ(std::memcmp(&p, &c1, 32), 0);

  Elements after = saved();
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[pid], cat(poly, reals({0, 10, 1.5, 9, 3, 8})));
  Bytes conta_all = conta;
  conta_all.insert(conta_all.end(), reinterpret_cast<const uint8_t*>(&c1), reinterpret_cast<const uint8_t*>(&c1) + 32);
  conta_all.insert(conta_all.end(), reinterpret_cast<const uint8_t*>(&c2), reinterpret_cast<const uint8_t*>(&c2) + 32);
  EXPECT_EQ(after[cid], conta_all);
  EXPECT_EQ(after[bid], cat(bezi, reals({0, 0, 1, 2, 3, 2, 4, 0})));
}

TEST_P(ElementCalls, ReadyMadeLineAndText) {
  open();
  int32_t lid = DB_LINE_APUT(dbcb, 0, 5, 0, 3, 1, 0, 0, 0, 1, 2, 3, 4);
  EXPECT_EQ(lid, 3);
  const uint8_t text[] = {6, 'H', '=', '1', '2', 0x91, 0xAA};  // ends in a double-byte character
  int32_t tid = DB_MOJI_APUT(dbcb, -1, 6, 0, 2, 10, 2.5, 0, 0, 15, 0, 0, text);
  EXPECT_EQ(tid, 4);
  // A known number is rewritten in place.
  EXPECT_EQ(DB_LINE_APUT(dbcb, lid, 5, 0, 3, 1, 0, 0, 0, 1, 2, 30, 40), lid);
  // A text longer than a string element holds is cut at 80 bytes, never
  // inside a double-byte character.
  uint8_t longer[256] = {};
  std::string t(79, 'A');
  t += "\x93\x5F";
  qor::pstr_set(longer, t);
  int32_t cut = DB_MOJI_APUT(dbcb, 0, 6, 0, 2, 10, 2.5, 0, 0, 15, 0, 0, longer);
  EXPECT_EQ(cut, 5);

  Elements after = saved();
  ASSERT_EQ(after.size(), 5u);
  const Bytes& l = after[lid];
  ASSERT_EQ(l.size(), 40u);
  EXPECT_EQ(qor::ld_i16(l.data()), 2);
  EXPECT_EQ(qor::ld_i16(l.data() + 2), 5);
  EXPECT_EQ(Bytes(l.begin() + 8, l.end()), reals({1, 2, 30, 40}));
  const Bytes& s = after[tid];
  ASSERT_EQ(s.size(), 8u + 40 + 2 + 6);
  EXPECT_EQ(qor::ld_i16(s.data()), 7);
  EXPECT_EQ(qor::ld_i16(s.data() + 2), 6);
  EXPECT_EQ(Bytes(s.begin() + 8, s.begin() + 48), reals({0, 0, 15, 0, 0}));
  EXPECT_EQ(qor::ld_i16(s.data() + 48), 6);
  EXPECT_EQ(std::memcmp(s.data() + 50, text + 1, 6), 0);
  EXPECT_EQ(qor::ld_i16(after[cut].data() + 48), 79);

  // The attribute values behind the stored attribute numbers.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, path.c_str()), 0);
  int16_t pen = 0, kind = 0, font = 0;
  double a, b, c, size = 0;
  get_att_line(&cb, qor::ld_i16(l.data() + 6), &pen, &kind, &a, &b, &c);
  EXPECT_EQ(pen, 3);
  EXPECT_EQ(kind, 1);
  get_att_symb(&cb, qor::ld_i16(s.data() + 6), &pen, &font, &size);
  EXPECT_EQ(pen, 2);
  EXPECT_EQ(font, 10);
  EXPECT_EQ(size, 2.5);
  db_close(&cb);
}

TEST_P(ElementCalls, SetsMadeFoundAndDeleted) {
  open();
  int32_t l1 = DB_LINE_APUT(dbcb, 0, 5, 0, 3, 1, 0, 0, 0, 0, 0, 1, 1);
  int32_t l2 = DB_LINE_APUT(dbcb, 0, 5, 0, 3, 1, 0, 0, 0, 1, 1, 2, 0);
  uint8_t name[17];
  qor::pstr_set(name, "KBM-3", 16);
  int32_t sid = next_number();
  EXPECT_EQ(DB_PRMSET_MAKE(dbcb, 7, name, 99, l1, l2, 0), 0);
  // Collecting sets among the lines finds none: nothing is written.
  EXPECT_EQ(DB_PRMSET_MAKE(dbcb, 7, name, 0, l1, l2, 1), 0);
  EXPECT_EQ(next_number(), sid + 1);

  int32_t found = 0;
  SCH_SET_NAME(dbcb, name, &found);
  EXPECT_EQ(found, sid);
  uint8_t other[17];
  qor::pstr_set(other, "KBM-4", 16);
  SCH_SET_NAME(dbcb, other, &found);
  EXPECT_EQ(found, -1);
  found = 0;
  SCH_SET(dbcb, &found);
  EXPECT_EQ(found, sid);
  SCH_SET(dbcb, &found);
  EXPECT_EQ(found, -1);

  // A set of the sets: the collect flag lists only set elements.
  int32_t outer = next_number();
  EXPECT_EQ(DB_PRMSET_MAKE(dbcb, 1, other, 0, 1, sid, 1), 0);

  DB_CLOSE(dbcb);
  Elements mid = drawfix::read_elements(path);
  ASSERT_EQ(mid.size(), 6u);
  Bytes set = mid[sid];
  ASSERT_EQ(set.size(), 60u + 8);
  EXPECT_EQ(qor::ld_i16(set.data()), 13);
  EXPECT_EQ(qor::ld_i16(set.data() + 2), 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(set.data() + 4), 16), "KBM-3           ");
  EXPECT_EQ(qor::ld_i32(set.data() + 20), 99);
  EXPECT_EQ(qor::ld_i32(set.data() + 24), l1);
  EXPECT_EQ(qor::ld_i32(set.data() + 28), l2);
  EXPECT_EQ(qor::ld_i32(set.data() + 60), l1);
  EXPECT_EQ(qor::ld_i32(set.data() + 64), l2);
  ASSERT_EQ(mid[outer].size(), 64u);
  EXPECT_EQ(qor::ld_i32(mid[outer].data() + 60), sid);

  // Deleting the outer set takes the inner set and its lines with it.
  open();
  EXPECT_EQ(DB_PRMSET_DEL(dbcb, l1), 0);  // not a set: left alone
  EXPECT_EQ(DB_PRMSET_DEL(dbcb, outer), 0);
  SCH_SET_NAME(dbcb, name, &found);
  EXPECT_EQ(found, -1);
  Elements after = saved();
  EXPECT_EQ(after.size(), 2u);
  EXPECT_EQ(after.count(l1) + after.count(sid) + after.count(outer), 0u);
}

TEST_P(ElementCalls, FillHoleHeader) {
  open();
  auto record = [](int16_t kind, std::initializer_list<double> v) {
    Bytes r = cat(i16s({kind}), reals(v));
    r.resize(50);
    return r;
  };
  Bytes fill = cat(cat(cat(head(16, 1), i16s({0})), record(4, {5, 5, 5})), record(2, {0, 0, 10, 0}));
  Bytes hole = i16s({-7, -1, 3, 0});  // int32 -7, then more of the header
  int32_t plain = append(dbcb, fill);
  int32_t hollow = append(dbcb, cat(fill, hole));

  ASSERT_EQ(DB_SEEK(dbcb, 1), 0);
  uint8_t h[48];
  EXPECT_EQ(DB_GET_FILLHOLE_HEADER(dbcb, hollow, h), 1);
  EXPECT_EQ(qor::ld_i32(h), -7);
  EXPECT_EQ(qor::ld_i16(h + 4), 3);
  EXPECT_EQ(qor::ld_i16(h + 8), 0);
  // The caller's cursor did not move.
  int32_t at = 0;
  EXPECT_EQ(DB_RTN(dbcb, &at), 0);
  EXPECT_EQ(at, 1);
  for (int32_t n : {plain, int32_t(1), int32_t(0), int32_t(99)}) {
    SCOPED_TRACE(n);
    std::memset(h, 0x55, sizeof h);
    EXPECT_EQ(DB_GET_FILLHOLE_HEADER(dbcb, n, h), 0);
    EXPECT_EQ(h[0], 0);
  }
  Elements after = saved();
  EXPECT_EQ(after[hollow], cat(fill, hole));
}

TEST_P(ElementCalls, BufferBlockInsideAnUndoStep) {
  open();
  DB_BLOCK_START(dbcb);
  DEF_BREAK_POINT(dbcb);
  DB_BUFFER_START(dbcb);
  int32_t id = DB_LINE_APUT(dbcb, 0, 5, 0, 3, 1, 0, 0, 0, 0, 0, 1, 1);
  DB_BUFFER_END(dbcb);
  ASSERT_EQ(DB_SEEK(dbcb, id), 0);
  // The step taken back takes the line with it: the buffer block touched
  // neither the journal nor the drawing.
  DB_STEP_RECOVER(dbcb);
  EXPECT_EQ(DB_SEEK(dbcb, id), 3);
  DB_BLOCK_END(dbcb);
  EXPECT_EQ(saved().size(), 2u);
}

TEST_F(Y4dbcal, SetOfAHugeRangeStaysOneElement) {
  std::string path = make_drawing("B:\\SETS.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  uint8_t name[17];
  qor::pstr_set(name, "ALL", 16);
  int32_t sid = 3;
  EXPECT_EQ(DB_PRMSET_MAKE(dbcb, 0, name, 0, -5, INT_MAX, 0), 0);
  int16_t len = 0;
  uint8_t deleted = 1;
  REP_PRM_STATUS(dbcb, sid, &len, &deleted, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(uint16_t(len), 60 + 4 * ((65535 - 60) / 4));
  ASSERT_EQ(DB_SEEK(dbcb, sid), 0);
  uint8_t first[64];
  DB_GET(dbcb, first, 64);
  EXPECT_EQ(qor::ld_i32(first + 60), 1);  // numbers below 1 are no members
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, ElementCallsOnADrawingNotOpen) {
  // A drawing open in another block must not change.
  std::string path = make_drawing("B:\\OPEN.DRW");
  uint8_t other[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(other, path.c_str()), 0);
  Elements before = walk(other);

  const double pts[6] = {};
  const DBCAL_CONTA_POINT cp{};
  uint8_t name[17];
  qor::pstr_set(name, "X", 16);
  for (int16_t id : {int16_t(-1), int16_t(4), int16_t(9)}) {
    SCOPED_TRACE(id);
    qor::st_i16(dbcb + kDbcalDbIdOffset, id);
    double x = 7;
    EXPECT_EQ(DB_COORD_READ(dbcb, &x, &x), 3);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(DB_COORD_WRITE(dbcb, 1, 1), 3);
    DBCAL_CONTA_POINT p{};
    p.x = 7;
    EXPECT_EQ(DB_CONTA_POINT_READ(dbcb, &p), 3);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(DB_CONTA_POINT_WRITE(dbcb, &cp), 3);
    EXPECT_EQ(DB_PUT_BEZI(dbcb, pts, 48), 3);
    uint8_t h[48];
    EXPECT_EQ(DB_GET_FILLHOLE_HEADER(dbcb, 1, h), 0);
    EXPECT_EQ(DB_LINE_APUT(dbcb, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1), -1);
    EXPECT_EQ(DB_MOJI_APUT(dbcb, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0, name), -1);
    EXPECT_EQ(DB_PRMSET_MAKE(dbcb, 0, name, 0, 1, 2, 0), -1);
    EXPECT_EQ(DB_PRMSET_DEL(dbcb, 1), -1);
    int32_t n = 0;
    SCH_SET(dbcb, &n);
    EXPECT_EQ(n, -1);
    n = 0;
    SCH_SET_NAME(dbcb, name, &n);
    EXPECT_EQ(n, -1);
    DB_BUFFER_START(dbcb);
    DB_BUFFER_END(dbcb);
    ID_OUT(dbcb, 1);
  }
  EXPECT_EQ(DB_COORD_READ(nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(DB_GET_FILLHOLE_HEADER(nullptr, 1, nullptr), 0);
  EXPECT_EQ(DB_LINE_APUT(nullptr, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1), -1);

  EXPECT_EQ(walk(other), before);
  DB_CLOSE(other);
  EXPECT_EQ(drawfix::read_elements(path), before);
}

}  // namespace
