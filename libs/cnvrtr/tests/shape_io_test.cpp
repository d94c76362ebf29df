// The primitive record read from and written to a drawing through the
// drawing-database interface: a fixture drawing made with the interface's
// own element records and read back as `shape` and `shape2` at their byte
// offsets, then every variant written and read again in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/shape_io.h"
#include "fixture.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;

class ShapeIo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::DB_OPEN_LONG(dbcb, path.c_str()), 0); }
  void TearDown() override { ::DB_CLOSE(dbcb); }
  void reopen() {
    ASSERT_EQ(::DB_CLOSE(dbcb), 0);
    ASSERT_EQ(::DB_OPEN_LONG(dbcb, path.c_str()), 0);
  }
  // Appends an interface record, `more` behind it; answers its id.
  int32_t append(const DBCAL_ELEMENT& e, const std::vector<double>& more = {}) {
    ::DB_EOF(dbcb);
    EXPECT_EQ(::DB_WRITE_EX2(dbcb, &e), 0);
    for (size_t i = 0; i + 1 < more.size(); i += 2) DB_COORD_WRITE(dbcb, more[i], more[i + 1]);
    return close_element();
  }
  int32_t close_element() {
    int32_t id = 0;
    ::DB_RTN(dbcb, &id);
    ::DB_SKP(dbcb);
    return id;
  }

  qortest::TempWorkspace ws;
  std::string path = "B:\\SHAPE.DRW";
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

DBCAL_ELEMENT element(int16_t kind, int16_t pen) {
  DBCAL_ELEMENT e{};
  e.kind = kind;
  e.layno = 4;
  e.vfno = 0;
  qor::st_i16(reinterpret_cast<uint8_t*>(&e) + 6, pen);
  return e;
}
uint8_t* raw(DBCAL_ELEMENT& e) { return reinterpret_cast<uint8_t*>(&e); }
double f64(const uint8_t* b, int off) { return qor::ld_f64(b + off); }

// The offsets at which two records differ within their first n bytes.
std::string differences(const uint8_t* a, const uint8_t* b, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) out += " " + std::to_string(i);
  return out;
}

TEST_F(ShapeIo, FixtureDrawingReadAtTheRecordsOffsets) {
  // A string: font 3, height 2.5, italic, base point top right, base line from (4.25, 5.5).
  DBCAL_ELEMENT str = element(PKD_STRING, 2);
  qor::st_i16(raw(str) + 8, 3);
  qor::st_f64(raw(str) + 10, 2.5);
  qor::st_f64(raw(str) + 18, 0.8);
  qor::st_f64(raw(str) + 26, 0.26);
  qor::st_i32(raw(str) + 34, BPNT_RT);
  qor::st_f64(raw(str) + 38, 4.25);
  qor::st_f64(raw(str) + 46, 5.5);
  qor::st_f64(raw(str) + 70, 0.5);  // direction
  const int32_t sid = append(str);

  // A dimension line with arrows at both ends, from (11, 12) to (13, 14).
  DBCAL_ELEMENT dim = element(PKD_SZLine, 1);
  for (int end = 0; end < 2; ++end) {
    qor::st_i16(raw(dim) + 307 + 12 * end, 2);
    qor::st_i16(raw(dim) + 309 + 12 * end, 1);
    qor::st_f64(raw(dim) + 311 + 12 * end, 3.5);
  }
  for (int i = 0; i < 4; ++i) qor::st_f64(raw(dim) + 331 + 8 * i, 11.0 + i);
  const int32_t did = append(dim);

  // A polyline of a named dashed line type, three vertices behind it.
  DBCAL_ELEMENT poly = element(PKD_POLY, 3);
  qor::st_i16(raw(poly) + 8, 2);
  raw(poly)[10] = 2;
  qor::st_f32(raw(poly) + 11, 1.5f);
  qor::st_f32(raw(poly) + 15, 0.5f);
  std::memcpy(raw(poly) + 51, "DASHED", 6);
  const int32_t pid = append(poly, {0, 0, 10, 0, 10, 5});

  // A block named "BLK1" of 12 primitives.
  DBCAL_ELEMENT blk = element(PKD_BLOCK, 0);
  std::memset(raw(blk) + 2, 0, 4);
  std::memcpy(raw(blk) + 2, "BLK1", 4);
  qor::st_i32(raw(blk) + 259, 12);
  qor::st_f64(raw(blk) + 263, 7.0);
  qor::st_f64(raw(blk) + 287, 9.0);
  const int32_t bid = append(blk);
  reopen();

  shape s;
  shape2 s2;
  ASSERT_EQ(::DB_SEEK(dbcb, sid), 0);
  ASSERT_EQ(DB_READ_EX(dbcb, &s), 0);
  EXPECT_EQ(qor::ld_i16(s.bytes), PKD_STRING);
  EXPECT_EQ(qor::ld_i16(s.bytes + 2), 4);
  EXPECT_EQ(qor::ld_i16(s.bytes + 6), 2);
  EXPECT_EQ(qor::ld_i16(s.bytes + 8), 3);
  EXPECT_EQ(f64(s.bytes, 10), 2.5);
  EXPECT_EQ(f64(s.bytes, 18), 0.8);
  EXPECT_EQ(s.bytes[26], 1);
  EXPECT_EQ(s.bytes[27], BPNT_RT);
  EXPECT_EQ(f64(s.bytes, 28), 4.25);
  EXPECT_EQ(f64(s.bytes, 36), 5.5);
  EXPECT_EQ(f64(s.bytes, 60), 0.5);

  // The dimension's start point: 65 in the single-arrow layout, 77 in the full one.
  ASSERT_EQ(::DB_SEEK(dbcb, did), 0);
  ASSERT_EQ(DB_READ_EX(dbcb, &s), 0);
  EXPECT_EQ(qor::ld_i16(s.bytes + 53), 2);
  EXPECT_EQ(qor::ld_i16(s.bytes + 55), 3);  // both ends
  EXPECT_EQ(f64(s.bytes, 57), 3.5);
  EXPECT_EQ(f64(s.bytes, 65), 11.0);
  EXPECT_EQ(f64(s.bytes, 89), 14.0);
  ASSERT_EQ(::DB_SEEK(dbcb, did), 0);
  ASSERT_EQ(DB_READ_EX2(dbcb, &s2), 0);
  EXPECT_EQ(f64(s2.bytes, 57), 3.5);
  EXPECT_EQ(qor::ld_i16(s2.bytes + 65), 2);
  EXPECT_EQ(f64(s2.bytes, 69), 3.5);
  EXPECT_EQ(f64(s2.bytes, 77), 11.0);
  EXPECT_EQ(f64(s2.bytes, 101), 14.0);

  // The line type with its name number; the vertices still follow.
  ASSERT_EQ(::DB_SEEK(dbcb, pid), 0);
  ASSERT_EQ(DB_READ_EX(dbcb, &s), 0);
  EXPECT_EQ(qor::ld_i16(s.bytes + 8), 2);
  EXPECT_EQ(s.bytes[10], 2);
  EXPECT_EQ(qor::ld_f32(s.bytes + 11), 1.5f);
  EXPECT_EQ(qor::ld_f32(s.bytes + 15), 0.5f);
  const int16_t dashed = qor::ld_i16(s.bytes + 51);
  char name[258] = {};
  ASSERT_GT(::DB_GET_NAME_EX(dbcb, dashed, name), 0);
  EXPECT_STREQ(name, "DASHED");
  double x = -1, y = -1;
  for (double want : {0.0, 10.0, 10.0}) {
    ASSERT_EQ(DB_COORD_READ(dbcb, &x, &y), 0);
    EXPECT_EQ(x, want);
  }
  EXPECT_EQ(y, 5.0);

  // The block: name number at 2 (no layer), count at 4, rectangle from 8.
  ASSERT_EQ(::DB_SEEK(dbcb, bid), 0);
  ASSERT_EQ(DB_READ_EX(dbcb, &s), 0);
  ASSERT_GT(::DB_GET_NAME_EX(dbcb, qor::ld_i16(s.bytes + 2), name), 0);
  EXPECT_STREQ(name, "BLK1");
  EXPECT_EQ(qor::ld_i32(s.bytes + 4), 12);
  EXPECT_EQ(f64(s.bytes, 8), 7.0);
  EXPECT_EQ(f64(s.bytes, 32), 9.0);

  // On a closed drawing: -1 and a zero record.
  ::DB_CLOSE(dbcb);
  EXPECT_EQ(DB_READ_EX(dbcb, &s), -1);
  EXPECT_EQ(s.prm_kind, 0);
  EXPECT_EQ(DB_READ_EX2(dbcb, &s2), -1);
  EXPECT_EQ(DB_WRITE_EX(dbcb, &s), -1);
}

// One record of each variant, with values at the offsets its fields take.
struct Variant {
  int16_t kind;
  int size;          // bytes of the variant in the layout
  bool line;         // a line type at 8 (pen at 6)
  std::vector<int> reals;  // offsets of 8-byte reals set
};

const std::vector<Variant> kSingle = {
    {PKD_Point, 24, false, {8, 16}},
    {PKD_Line, 85, true, {53, 61, 69, 77}},
    {PKD_Arch, 101, true, {53, 69, 85, 93}},
    {PKD_Circle, 77, true, {53, 61, 69}},
    {PKD_PNTCRC, 81, true, {57, 65, 73}},
    {PKD_POLY, 57, true, {}},
    {PKD_STRING, 68, false, {10, 28, 36, 44, 52, 60}},
    {PKD_CSTRING, 42, false, {10, 18, 26, 34}},
    {PKD_MARK, 34, false, {10, 18, 26}},
    {PKD_PCLine, 65, true, {57}},
    {PKD_SZLine, 97, true, {57, 65, 73, 81, 89}},
    {PKD_CSZLine, 113, true, {57, 65, 81, 105}},
    {PKD_SPLine, 75, true, {59, 67}},
    {PKD_FILL, 57, true, {}},
    {PKD_CONTA, 53, true, {}},
    {PKD_CLOTHOID, 157, true, {53, 61, 77, 93, 117, 125, 149}},
    {PKD_USymbol, 42, false, {8, 18, 26, 34}},
    {PKD_INSERT, 55, false, {15, 23, 31, 39, 47}},
    {PKD_ELLIPSE, 110, true, {53, 69, 85, 101}},
    {PKD_BEZIER, 62, true, {}},
};

const std::vector<Variant> kFullOnly = {
    {PKD_SZLine, 109, true, {57, 69, 77, 85, 93, 101}},
    {PKD_CSZLine, 125, true, {57, 69, 77, 93, 117}},
    {PKD_FILL2, 77, true, {57, 65}},
    {PKD_ARCH2, 94, true, {53, 61, 69, 77, 85}},
    {PKD_ARCDIM2, 118, true, {57, 69, 77, 93, 109}},
};

template <class S>
S make(const Variant& v, int16_t name_no) {
  S s;
  std::memset(&s, 0, sizeof s);
  uint8_t* b = s.bytes;
  qor::st_i16(b, v.kind);
  qor::st_i16(b + 2, 6);
  qor::st_i16(b + 6, 5);
  if (v.line) {
    qor::st_i16(b + 8, 2);  // lno: a dash of two segments
    b[10] = 2;
    qor::st_f32(b + 11, 2.0f);
    qor::st_f32(b + 15, 1.0f);
    qor::st_i16(b + 51, name_no);
  }
  for (size_t i = 0; i < v.reals.size(); ++i) qor::st_f64(b + v.reals[i], 100.0 + double(i) + v.reals[i] / 1000.0);
  switch (v.kind) {
    case PKD_PNTCRC: case PKD_POLY: case PKD_SPLine: case PKD_FILL: case PKD_FILL2:
      qor::st_i16(b + 53, 7);  // inkno
      qor::st_i16(b + 55, 2);  // ppat
      if (v.kind == PKD_SPLine) qor::st_i16(b + 57, 1);
      if (v.kind == PKD_FILL2) qor::st_i32(b + 73, 4242);
      break;
    case PKD_PCLine: case PKD_SZLine: case PKD_CSZLine: case PKD_ARCDIM2:
      qor::st_i16(b + 53, 2);
      qor::st_i16(b + 55, 1);
      break;
    case PKD_STRING: case PKD_CSTRING:
      qor::st_i16(b + 8, 4);
      if (v.kind == PKD_STRING) {
        qor::st_f64(b + 18, 0.75);  // the database keeps ratios in hundredths
        b[26] = 1;
        b[27] = BPNT_CC;
      }
      break;
    case PKD_MARK: qor::st_i16(b + 8, 3); break;
    case PKD_USymbol: qor::st_i16(b + 16, 12); break;
    case PKD_INSERT:
      qor::st_i16(b + 8, 1);
      b[10] = 1;
      qor::st_i32(b + 11, 77);
      break;
    case PKD_ELLIPSE: b[109] = 1; break;
    case PKD_ARCH2: b[93] = 1; break;
    case PKD_BEZIER:
      qor::st_i32(b + 53, 4);
      b[57] = 1;
      break;
    default: break;
  }
  return s;
}

TEST_F(ShapeIo, EveryVariantWrittenAndReadBackInBothLayouts) {
  const int16_t name_no = ::DB_PUT_NAME_EX(dbcb, "CHAIN");
  ASSERT_GT(name_no, 0);
  // The two-arrow dimensions of the full layout keep both arrows apart.
  std::vector<Variant> full = kSingle;
  full.erase(std::remove_if(full.begin(), full.end(),
                            [](const Variant& v) { return v.kind == PKD_SZLine || v.kind == PKD_CSZLine; }),
             full.end());
  full.insert(full.end(), kFullOnly.begin(), kFullOnly.end());

  std::vector<std::pair<int32_t, shape>> singles;
  for (const Variant& v : kSingle) {
    shape s = make<shape>(v, name_no);
    if (v.kind == PKD_SZLine || v.kind == PKD_CSZLine) qor::st_i16(s.bytes + 55, 3);  // both ends
    ::DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0) << v.kind;
    singles.emplace_back(close_element(), s);
  }
  std::vector<std::pair<int32_t, shape2>> fulls;
  for (const Variant& v : full) {
    shape2 s = make<shape2>(v, name_no);
    if (v.size == 109 || v.size == 125 || v.kind == PKD_ARCDIM2) {
      qor::st_i16(s.bytes + 65, 5);  // end arrow of another kind
      qor::st_i16(s.bytes + 67, 1);
    }
    ::DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX2(dbcb, &s), 0) << v.kind;
    fulls.emplace_back(close_element(), s);
  }
  reopen();

  for (size_t i = 0; i < singles.size(); ++i) {
    shape back;
    ASSERT_EQ(::DB_SEEK(dbcb, singles[i].first), 0);
    ASSERT_EQ(DB_READ_EX(dbcb, &back), 0);
    const int n = kSingle[i].size;
    EXPECT_EQ(differences(back.bytes, singles[i].second.bytes, n), "") << "single kind " << kSingle[i].kind;
    for (int b = n; b < kShapeSize; ++b) ASSERT_EQ(back.bytes[b], 0) << "tail of kind " << kSingle[i].kind;
  }
  for (size_t i = 0; i < fulls.size(); ++i) {
    shape2 back;
    ASSERT_EQ(::DB_SEEK(dbcb, fulls[i].first), 0);
    ASSERT_EQ(DB_READ_EX2(dbcb, &back), 0);
    EXPECT_EQ(differences(back.bytes, fulls[i].second.bytes, full[i].size), "") << "full kind " << full[i].kind;
  }
}

TEST_F(ShapeIo, RecordsWithoutPenOrLayerTravelWhole) {
  shape set;
  std::memset(&set, 0, sizeof set);
  set.set.pkd = PKD_SETPRM;
  set.set.set_kind = 3;
  std::memcpy(set.set.set_name, "GROUP-A         ", 16);
  std::memcpy(set.set.set_msg, "a set of three", 14);
  shape img;
  std::memset(&img, 0, sizeof img);
  img.pasteimg.pkd = PKD_BITMAP;
  img.pasteimg.layno = 2;
  img.pasteimg.dx = 640;
  img.pasteimg.dy = 480;
  img.pasteimg.clip.clip_kind = CIRC_Clip;
  img.pasteimg.clip.circ.r0 = 99;
  img.pasteimg.mono = true;
  img.pasteimg.R = 10;
  img.pasteimg.sclw = 2.5;
  img.pasteimg.ang = 0.25;
  shape blk;
  std::memset(&blk, 0, sizeof blk);
  blk.block.pkd = PKD_BLOCK;
  blk.block.namNo = ::DB_PUT_NAME_EX(dbcb, "B2");
  blk.block.prmcnt = 3;
  blk.block.rh = 8.5;

  std::vector<std::pair<int32_t, shape>> written;
  for (const shape& s : {set, img, blk}) {
    ::DB_EOF(dbcb);
    ASSERT_EQ(DB_WRITE_EX(dbcb, &s), 0);
    written.emplace_back(close_element(), s);
  }
  for (auto& [id, s] : written) {
    shape back;
    ASSERT_EQ(::DB_SEEK(dbcb, id), 0);
    ASSERT_EQ(DB_READ_EX(dbcb, &back), 0);
    EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0) << s.prm_kind;
  }
}

}  // namespace
