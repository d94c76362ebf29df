// The editor's helpers: strings, triangle labels, text lengths, the
// orthogonal snap, the computed leader points and the condition record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "svtxedit.h"

namespace {

std::string label(int32_t n, int32_t style) {
  uint8_t b[81] = {};
  SET_SAN_NO(n, style, b);
  return std::string(qor::pstr_view(b));
}

TEST(SvtxStrings, StrFomNeverSplitsADoubleByteCharacter) {
  qor::PStr s(std::string("abc") + "\x88\x9F" + "d");  // three singles, one double, one single
  svtx::STR_FOM(4, s.raw());
  EXPECT_EQ(s.view(), "abc ");
  qor::PStr t("ab");
  svtx::STR_FOM(5, t.raw());
  EXPECT_EQ(t.view(), "ab   ");
  qor::PStr u(" 1 2 ");
  svtx::STRIM(u.raw());
  EXPECT_EQ(u.view(), "12");
}

TEST(SvtxLabels, LettersGoRoundWithPrimes) {
  STT_SANNO_PUT();
  const struct { int32_t n, style; std::string want; } cases[] = {
      {26, 2, "Z"}, {27, 2, "A'"}, {53, 2, "A\""}, {79, 2, "A"}, {1, 2, "A"},
      {12, 1, "12"}, {5, 0, ""}, {5, 9, ""}, {0, 2, ""},
      {1, 3, "\xB2"},  // the first letter of the iroha order, half-width
      {25, 3, "\xFE"}, {49, 3, "\xB2'"},
      {1, 4, "い"}, {49, 4, "い′"}, {97, 4, "い″"}, {48, 4, "ん"},
  };
  for (const auto& c : cases) EXPECT_EQ(label(c.n, c.style), c.want) << c.n << " style " << c.style;
}

TEST(SvtxGeometry, TextLengthByFont) {
  qor::PStr half("ABCDEF");
  EXPECT_DOUBLE_EQ(GET_MOJI_LENG(true, 2.0, half.raw()), 6.0);
  qor::PStr full("測量点");
  EXPECT_EQ(MOJI_KOSU(full.raw()), 3);
  EXPECT_DOUBLE_EQ(GET_MOJI_LENG(false, 2.0, full.raw()), 6.0);
  EXPECT_TRUE(IS_HANFONT(99));
  EXPECT_FALSE(IS_HANFONT(3));
}

TEST(SvtxGeometry, ShiftSnapsToTheNearerAxis) {
  const double r = 10.0;
  const struct { double deg; bool vertical; } cases[] = {
      {30, false}, {60, true}, {150, false}, {120, true}, {210, false}, {300, true}};
  for (const auto& c : cases) {
    const double a = c.deg * std::numbers::pi / 180.0;
    double x = 5 + r * std::cos(a), y = 7 + r * std::sin(a);
    const double x0 = x, y0 = y;
    WORD_SHIFT_CORRECT(&x, &y, 5, 7);
    if (c.vertical) {
      EXPECT_DOUBLE_EQ(x, 5) << c.deg;
      EXPECT_DOUBLE_EQ(y, y0) << c.deg;
    } else {
      EXPECT_DOUBLE_EQ(x, x0) << c.deg;
      EXPECT_DOUBLE_EQ(y, 7) << c.deg;
    }
  }
}

// Point mode 0 with one fixed point: the second follows from the leader
// length and the tilt angle, and the placement ends at once (code 5).
TEST(SvtxGeometry, ComputedLeaderPointsAndTheOffset) {
  DRAG_POINTS p{};
  p.count = 1;
  p.xy[0][0] = 10;
  p.xy[0][1] = 20;
  int32_t code = 0;
  CAL_ZHY_FM_ZNDAT2(&code, &p, 3.0, std::numbers::pi / 2);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(p.count, 2);
  EXPECT_NEAR(p.xy[1][0], 10, 1e-12);
  EXPECT_NEAR(p.xy[1][1], 23, 1e-12);
  CAL_ZHY_FM_ZNDAT(&code, &p, 4.0, 0.0);
  EXPECT_EQ(p.count, 3);
  EXPECT_NEAR(p.xy[2][0], 14, 1e-12);
  EXPECT_NEAR(p.xy[2][1], 23, 1e-12);
  EXPECT_TRUE(SAME_AS_LAST_POINT(&p, 14 + 5e-6, 23 - 5e-6));
  EXPECT_FALSE(SAME_AS_LAST_POINT(&p, 14 + 2e-5, 23));

  OFFSET_INIT();
  SET_OFFSET(0.5, 1);
  HIKIDASI_SET1_SET(&p, 1);
  EXPECT_NEAR(p.xy[0][1], 20.5, 1e-12);
  EXPECT_NEAR(p.xy[0][0], 10, 1e-12);
  OFFSET_INIT();
}

TEST(SvtxConditionFile, DefaultsVersionsAndReservedBytes) {
  // No file, or fewer bytes than a record: the defaults.
  for (size_t size : {size_t{0}, size_t{1}, size_t{255}}) {
    std::vector<uint8_t> bytes(size, 0x7F);
    const svtx::Settings s = svtx::parse_inf(bytes.data(), size);
    EXPECT_EQ(s.leader_kind, 3);
    EXPECT_DOUBLE_EQ(s.leader_length, 3.0);
    EXPECT_TRUE(s.word_active);
    EXPECT_EQ(s.line_end_kind, -1);
  }
  svtx::Settings in;
  in.angle = 0.25;
  in.leader_length = 7.5;
  in.word_active = false;
  in.trino_mode = 2;
  in.ten_mode = 1;
  in.rolling_mode = 1;
  in.leader_kind = 5;
  in.line_end_kind = 12;
  in.offset1 = 1.5;
  in.offset2 = 2.5;
  SVTX_INF rec = svtx::make_inf(in);
  const auto* raw = reinterpret_cast<const uint8_t*>(&rec);
  EXPECT_EQ(raw[19], 0);
  EXPECT_EQ(raw[20], 0);
  EXPECT_EQ(raw[45], 3);
  svtx::Settings out = svtx::parse_inf(raw, sizeof rec);
  EXPECT_DOUBLE_EQ(out.angle, 0.25);
  EXPECT_DOUBLE_EQ(out.offset2, 2.5);
  EXPECT_EQ(out.line_end_kind, 12);
  EXPECT_FALSE(out.word_active);
  // Version 2: the modes are taken, the offsets are not.
  rec.version = 2;
  out = svtx::parse_inf(raw, sizeof rec);
  EXPECT_EQ(out.leader_kind, 5);
  EXPECT_EQ(out.trino_mode, 2);
  EXPECT_DOUBLE_EQ(out.offset1, 0.0);
  EXPECT_DOUBLE_EQ(out.offset2, 0.0);
  // A leader kind out of its range takes the default.
  rec.leader_kind = 40;
  EXPECT_EQ(svtx::parse_inf(raw, sizeof rec).leader_kind, 3);
}

}  // namespace

namespace {

// The kept condition bytes: the blocks for the triangle-area library in
// their order, the label style widened with its sign, and the two values
// formatted by their own digits without blanks at the ends.
TEST(SvtxTriangleTexts, ConditionBlocksLabelStyleAndValueTexts) {
  uint8_t page[26], items[6] = {10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 26; ++i) page[i] = static_cast<uint8_t>(100 + i);
  page[24] = 0xFF;
  MENKSN_JKN_PUT(page, items);
  EXPECT_EQ(SAN_K_FLG(), -1);
  uint8_t b24[24], b4[4];
  SANMEN_JYO_BLOCKS(b24, b4);
  const int want[21] = {8, 9, 12, 13, 10, 11, 3, 4, 5, 0, 1, 2, 6, 7, 18, 19, 22, 23, 20, 21, 25};
  for (int i = 0; i < 21; ++i) EXPECT_EQ(b24[i], page[want[i]]) << i;
  EXPECT_EQ(b24[21] | b24[22] | b24[23], 0);
  EXPECT_EQ(b4[0], 14);
  EXPECT_EQ(b4[1], 15);
  EXPECT_EQ(b4[2], 12);
  EXPECT_EQ(b4[3], 13);

  page[12] = 2;  // value 1: two decimals
  page[13] = 1;
  page[10] = 3;  // value 2: three decimals
  page[11] = 1;
  MENKSN_JKN_PUT(page, items);
  uint8_t t1[81] = {}, t2[81] = {};
  svtx::CHG_STR_FOR_SAN(12.3456, 7.5, t1, t2);
  const std::string a(qor::pstr_view(t1)), b(qor::pstr_view(t2));
  EXPECT_EQ(a.find(' '), std::string::npos) << a;
  EXPECT_EQ(b.find(' '), std::string::npos) << b;
  EXPECT_EQ(a, "12.35");
  EXPECT_EQ(b, "7.500");
}

}  // namespace
