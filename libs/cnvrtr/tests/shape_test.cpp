// The primitive record byte for byte: values placed at the documented
// offsets of a 157-byte buffer read back through the variants of both
// layouts (every other offset is pinned at compile time in core/shape.h).
#include <gtest/gtest.h>

#include <cstring>

#include "core/shape.h"

namespace {

using namespace cnvrtr;

// Lays values into a raw byte buffer, copies it over `shape` or `shape2` and reads the fields back
// by name, so a field that moved shows as a changed value. This helper places the kind and 8-byte
// reals; the string, picture and block cases fill their buffer by hand. memcpy is used because
// many offsets are not aligned for a double.
template <class S>
S from_bytes(std::initializer_list<std::pair<int, double>> reals, int16_t kind) {
  uint8_t raw[kShapeSize];
  // A nonzero filler, so a field read from an offset nobody set does not pass as zero.
  std::memset(raw, 0xA5, sizeof raw);
  qor::st_i16(raw, kind);
  for (auto [off, v] : reals) std::memcpy(raw + off, &v, 8);
  S s;
  std::memcpy(&s, raw, sizeof s);
  return s;
}

TEST(Shape, DimensionStartPointMovesWithTheSecondArrow) {
  shape one = from_bytes<shape>({{57, 2.5}, {65, 11.0}, {73, 12.0}, {81, 13.0}, {89, 14.0}}, PKD_SZLine);
  EXPECT_EQ(one.prm_kind, PKD_SZLine);
  EXPECT_EQ(one.measure.arws, 2.5);
  EXPECT_EQ(one.measure.xs, 11.0);
  EXPECT_EQ(one.measure.ye, 14.0);

  // The second arrow takes 12 bytes, 65 to 76, which moves the start point from 65 to 77.
  shape2 two = from_bytes<shape2>({{57, 2.5}, {69, 3.5}, {77, 11.0}, {85, 12.0}, {93, 13.0}, {101, 14.0}},
                                  PKD_SZLine);
  EXPECT_EQ(two.measure.asizs, 2.5);
  EXPECT_EQ(two.measure.asize, 3.5);
  EXPECT_EQ(two.measure.xs, 11.0);
  EXPECT_EQ(two.measure.ye, 14.0);

  shape2 arc = from_bytes<shape2>({{77, 1.0}, {109, 2.0}}, PKD_CSZLine);
  EXPECT_EQ(arc.ameasure.xs, 1.0);
  EXPECT_EQ(arc.ameasure.xe, 2.0);
}

TEST(Shape, SingleBytesOfTheStringAndHeadsWithoutPen) {
  uint8_t raw[kShapeSize] = {};
  raw[26] = 1;
  raw[27] = BPNT_RT;
  double sx = 4.25;
  std::memcpy(raw + 28, &sx, 8);
  shape s;
  std::memcpy(&s, raw, sizeof s);
  EXPECT_TRUE(s.str.italic);
  EXPECT_EQ(s.str.basepnt, BPNT_RT);
  EXPECT_EQ(s.str.sx, 4.25);

  std::memset(raw, 0, sizeof raw);
  std::memcpy(raw + 6, "PICTURE-NAME-16C", 16);
  // Stored low byte first, so 0x44, 'D', lands at offset 6.
  qor::st_i32(raw + 6 + 0, 0x41424344);
  std::memcpy(&s, raw, sizeof s);
  EXPECT_EQ(s.reppic.pic_name[0], 'D');  // offset 6 is the name, not a pen
  EXPECT_EQ(s.pasteimg.dx, 0x41424344);

  std::memset(raw, 0, sizeof raw);
  qor::st_i16(raw, PKD_BLOCK);
  qor::st_i16(raw + 2, 77);
  qor::st_i32(raw + 4, 123456);
  std::memcpy(&s, raw, sizeof s);
  EXPECT_EQ(s.block.namNo, 77);
  EXPECT_EQ(s.block.prmcnt, 123456);
}

TEST(Shape, ClothoidFillsTheWholeRecordAndSolidLineIsZero) {
  // An 8-byte real at 149 ends exactly at byte 157.
  shape s = from_bytes<shape>({{149, 9.75}}, PKD_CLOTHOID);
  EXPECT_EQ(s.clothoid.epy, 9.75);
  EXPECT_EQ(sizeof s.clothoid, sizeof s);

  ltype_rec lt;
  // Filled with nonzero bytes, so the call has to clear each one.
  std::memset(&lt, 0x5A, sizeof lt);
  JISSEN_SET(&lt);
  uint8_t zero[sizeof lt] = {};
  EXPECT_EQ(std::memcmp(&lt, zero, sizeof lt), 0);
}

}  // namespace
