// Element record services: primitive records, element record images, the
// put commands, set elements, the extent, the move between view frames
// and the element look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct Elems : ::testing::Test, OpenDrawing {
  void SetUp() override { open_new(); }
  void mode16(int off, int16_t v) { eng.mode_inf_put(off, &v, 2); }
  std::vector<uint8_t> bytes(int32_t ext) {
    uint16_t len;
    uint8_t del;
    bool ch;
    int16_t k, l, v;
    eng.prm_info_get(ext, len, del, ch, k, l, v);
    if (del & 1) return {};
    uint8_t cb[284] = {};
    eng.db_open0(cb, false);
    eng.prm_seek(cb, ext);
    std::vector<uint8_t> b(len);
    eng.prm_read(cb, b.data(), len);
    return b;
  }
  int32_t count() { return Engine::id_conv(eng.prm_last_id(), 2); }
  void seek(int32_t ext) {
    s32(286, ext);
    cmd(11);
  }
};

TEST_F(Elems, PutPointWithDefaults) {
  mode16(4, 0);
  mode16(1024, 0);
  mode16(512, 17);
  mode16(1088, 0);
  mode16(544, 23);
  s32(286, 0);
  s16(290, -1);
  s16(292, 0);
  s16(294, -1);
  sf(332, 1.5);
  sf(340, 2.5);
  cmd(801);
  int32_t n = i32(286);
  EXPECT_EQ(n, 1);
  auto b = bytes(1);
  ASSERT_EQ(b.size(), 24u);
  EXPECT_EQ(qor::ld_i16(b.data()), 1);
  EXPECT_EQ(qor::ld_i16(b.data() + 2), 17);
  EXPECT_EQ(qor::ld_f64(b.data() + 8), 1.5);
  // Read back as an element record image: the pen through its attribute.
  seek(1);
  cmd(26);
  EXPECT_EQ(i16(286), 1);
  EXPECT_EQ(i16(286 + 6), 23);
  EXPECT_EQ(f64(286 + 16), 2.5);
  // The layer setting of points wins over the current layer.
  mode16(1024, 40);
  s32(286, 1);  // rewrites element 1
  s16(290, -1);
  s16(294, 5);
  cmd(801);
  EXPECT_EQ(i32(286), 1);
  EXPECT_EQ(qor::ld_i16(bytes(1).data() + 2), 40);
  EXPECT_EQ(count(), 1);
  // Layer 0 when offset 4 holds 1.
  mode16(4, 1);
  s32(286, 0);
  s16(290, -1);
  cmd(801);
  EXPECT_EQ(qor::ld_i16(bytes(2).data() + 2), 0);
  // Look-up through the display dispatcher.
  s32(328, 1);
  cmd(406);
  EXPECT_EQ(i16(332), 1);
  EXPECT_EQ(i32(334), 40);
  EXPECT_EQ(i32(338), 5);
  s32(328, 99);
  cmd(406);
  EXPECT_EQ(i16(332), 0);
  EXPECT_EQ(i32(334), -1);
}

TEST_F(Elems, LinesAndLeadersAndTheRecordImage) {
  s32(286, 0);
  s16(290, 3);
  s16(292, 0);
  s16(294, 7);
  s16(296, 2);
  sf(298, 4.0);
  sf(306, 1.0);
  sf(314, 0.5);
  sf(332, 0);
  sf(340, 0);
  sf(364, 10);
  sf(372, 5);
  cmd(802);
  EXPECT_EQ(bytes(1).size(), 40u);
  seek(1);
  cmd(26);
  EXPECT_EQ(i16(286), 2);
  EXPECT_EQ(i16(286 + 6), 7);
  EXPECT_EQ(i16(286 + 8), 2);
  EXPECT_DOUBLE_EQ(f64(286 + 10), 4.0);
  EXPECT_DOUBLE_EQ(f64(286 + 18), 1.0);
  EXPECT_DOUBLE_EQ(f64(286 + 34 + 16), 10.0);
  // A leader with one point writes nothing; with three points three pairs.
  int32_t before = count();
  s32(286, 0);
  s16(296, 0);
  s16(334, 1);
  cmd(850);
  EXPECT_EQ(count(), before);
  s16(334, 3);
  for (int i = 0; i < 4; ++i) {
    sf(336 + 16 * i, i);
    sf(344 + 16 * i, 10 * i);
  }
  s16(322, 2);
  s16(324, 3);
  sf(326, 2.5);
  s32(286, 0);
  cmd(850);
  auto l = bytes(i32(286));
  EXPECT_EQ(l.size(), 10u + 48u);
  EXPECT_EQ(qor::ld_f64(l.data() + 10 + 32 + 8), 20.0);
}

TEST_F(Elems, PrimitiveRecordsRoundTrip) {
  // A two-arrow dimension line in the full layout.
  uint8_t s[157] = {};
  qor::st_i16(s, 11);
  qor::st_i16(s + 2, 4);
  qor::st_i16(s + 6, 9);
  qor::st_i16(s + 8, 2);
  s[10] = 2;
  qor::st_f32(s + 11, 3.0f);
  qor::st_f32(s + 15, 1.0f);
  qor::st_i16(s + 53, 5);
  qor::st_i16(s + 55, 1);
  qor::st_f64(s + 57, 2.0);
  qor::st_i16(s + 65, 6);
  qor::st_i16(s + 67, 2);
  qor::st_f64(s + 69, 3.0);
  for (int i = 0; i < 4; ++i) qor::st_f64(s + 77 + 8 * i, 100.0 + i);
  cmd(13);
  std::memcpy(blk.at(286), s, 157);
  cmd(1514);
  cmd(12);
  EXPECT_EQ(bytes(1).size(), 8u + 2u + 32u);
  seek(1);
  cmd(1513);
  EXPECT_EQ(std::memcmp(blk.at(286), s, 109), 0);
  // A string with its base point and italic flag.
  uint8_t t[157] = {};
  qor::st_i16(t, 7);
  qor::st_i16(t + 6, 3);
  qor::st_i16(t + 8, 12);
  qor::st_f64(t + 10, 4.5);
  qor::st_f64(t + 18, 0.8);
  t[26] = 1;
  t[27] = 4;
  for (int i = 0; i < 5; ++i) qor::st_f64(t + 28 + 8 * i, i * 1.5);
  cmd(13);
  std::memcpy(blk.at(286), t, 157);
  cmd(1514);
  cmd(12);
  seek(2);
  cmd(1513);
  EXPECT_EQ(std::memcmp(blk.at(286), t, 68), 0);
  // An element too short for its kind reads as kind 0.
  cmd(13);
  auto e = element(2, 1, 4, 0);
  qor::st_u16(blk.at(286), uint16_t(e.size()));
  std::memcpy(blk.at(288), e.data(), e.size());
  cmd(18);
  cmd(12);
  seek(3);
  cmd(1513);
  EXPECT_EQ(i16(286), 0);
  seek(3);
  cmd(26);
  EXPECT_EQ(i16(286), 0);
}

TEST_F(Elems, SetElements) {
  for (int i = 0; i < 4; ++i) {
    s32(286, 0);
    s16(290, 1);
    s16(294, 1);
    cmd(801);
  }
  // Mode 1 with no sets in the range appends nothing.
  int32_t before = count();
  s32(344, 1);
  s32(348, 4);
  blk.at(352)[0] = 1;
  cmd(152);
  EXPECT_EQ(count(), before);
  s16(286, 9);
  std::memcpy(blk.at(288), "GROUP           ", 16);
  std::memset(blk.at(304), ' ', 40);
  s32(344, 2);
  s32(348, 3);
  blk.at(352)[0] = 0;
  cmd(152);
  int32_t set = count();
  auto sb = bytes(set);
  ASSERT_EQ(sb.size(), 68u);
  EXPECT_EQ(qor::ld_i32(sb.data() + 64), 3);
  // Deleting an element that is not a set does nothing.
  s32(344, 1);
  cmd(153);
  EXPECT_FALSE(bytes(1).empty());
  s32(344, set);
  cmd(153);
  EXPECT_TRUE(bytes(set).empty());
  EXPECT_TRUE(bytes(2).empty());
  EXPECT_TRUE(bytes(3).empty());
  EXPECT_FALSE(bytes(4).empty());
}

TEST_F(Elems, ExtentAndFrameMove) {
  // View fields of elements are kept in the older product's system.
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  eng.zumen_close(blk.dbcb());
  qor::PStr name("B:\\PLAN.DWG");
  eng.zumen_open_long(name.raw(), blk.dbcb());
  cmd(9);
  cmd(141);
  EXPECT_EQ(blk.at(286)[0], 0);
  // A circle of radius 5 on layer 1001 in view field 1, and one on 500.
  for (int16_t layer : {1001, 500}) {
    s32(286, 0);
    s16(290, layer);
    s16(292, 1);
    s16(294, 1);
    s16(296, 1);
    sf(332, 10);
    sf(340, 20);
    sf(380, 5);
    cmd(804);
  }
  cmd(141);
  EXPECT_EQ(blk.at(286)[0], 1);
  EXPECT_EQ(f64(287), 5);
  EXPECT_EQ(f64(311), 25);
  // Into a frame of twice the scale.
  uint8_t S[91] = {}, D[91] = {};
  double ts[9] = {0, 0, 1, 1, 0, 0, 0, 0, 0}, td[9] = {0, 0, 2, 2, 0, 0, 0, 0, 0};
  std::memcpy(S + 19, ts, 72);
  std::memcpy(D + 19, td, 72);
  std::memcpy(blk.at(286), S, 91);
  std::memcpy(blk.at(377), D, 91);
  cmd(151);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(1).data() + 8 + 16), 10.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(1).data() + 8), 20.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(2).data() + 8 + 16), 5.0);
}

TEST_F(Elems, RecordImageWithTextAndLink) {
  uint8_t im[138] = {};
  qor::st_i16(im, 7);
  qor::st_i16(im + 2, 2);
  qor::st_i16(im + 6, 4);
  qor::st_i16(im + 8, 11);
  qor::st_f64(im + 10, 3.5);
  for (int i = 0; i < 5; ++i) qor::st_f64(im + 18 + 8 * i, i);
  std::memcpy(blk.at(286), im, 138);
  qor::pstr_set(blk.at(424), "TEXT", 80);
  s32(505, -1);
  s32(509, 77);
  s32(513, 5);
  cmd(44);
  int32_t n = i32(505);
  EXPECT_EQ(n, 1);
  auto b = bytes(1);
  ASSERT_EQ(b.size(), 8u + 40u + 2u + 4u);
  EXPECT_EQ(std::string(b.end() - 4, b.end()), "TEXT");
  s32(286, 1);
  cmd(48);
  EXPECT_EQ(i32(290), 77);
  seek(1);
  cmd(26);
  EXPECT_EQ(i16(286 + 8), 11);
  EXPECT_DOUBLE_EQ(f64(286 + 10), 3.5);
  EXPECT_DOUBLE_EQ(f64(286 + 18 + 8), 1.0);
}

}  // namespace
