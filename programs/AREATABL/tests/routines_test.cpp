// Routines of the area-table program that stand on their own: the settings
// record, the sort of the point list, the piece extent by height and the
// size of a piece.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "areatabl.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"

namespace {

using areatabl::Entry;

TEST(Settings, ACornerOutsideTheBoxesResetsTheWholeRecord) {
  areatabl::Settings s = areatabl::default_settings();
  s.title_on = 0;
  s.h_off = 5;
  for (int16_t corner : {int16_t(-121), int16_t(-126), int16_t(0), int16_t(-125), int16_t(-122)}) {
    s.corner = corner;
    const areatabl::Settings got = areatabl::settings_from(reinterpret_cast<const uint8_t*>(&s), true);
    const bool kept = corner >= -125 && corner <= -122;
    EXPECT_EQ(got.corner, kept ? corner : -122) << corner;
    EXPECT_EQ(got.title_on, kept ? 0 : 1) << corner;
    EXPECT_EQ(got.h_off, kept ? 5.0 : 0.0) << corner;
    EXPECT_EQ(got.v_dir, kept ? s.v_dir : -1.0f) << corner;
  }
  s.corner = -123;
  EXPECT_EQ(areatabl::settings_from(reinterpret_cast<const uint8_t*>(&s), false).corner, -122);
}

std::vector<std::string> names(const std::vector<Entry>& l) {
  std::vector<std::string> out;
  for (const Entry& e : l) out.push_back(e.name);
  return out;
}

TEST(Sort, NamesWithNumbersCompareByValueAndNumbersByNumber) {
  std::vector<Entry> l(4);
  l[0].name = "00003:A10";
  l[1].name = "00001:A2";
  l[2].name = "00010:B1";
  l[3].name = "00002:A1";
  areatabl::sort_entries(l, 2, 1);
  EXPECT_EQ(names(l), (std::vector<std::string>{"00002:A1", "00001:A2", "00003:A10", "00010:B1"}));
  areatabl::sort_entries(l, 1, 2);
  EXPECT_EQ(names(l), (std::vector<std::string>{"00010:B1", "00003:A10", "00002:A1", "00001:A2"}));
  areatabl::sort_entries(l, 1, 1);
  EXPECT_EQ(names(l), (std::vector<std::string>{"00001:A2", "00002:A1", "00003:A10", "00010:B1"}));
  EXPECT_EQ(areatabl::SORT_MOJI_HENKAN("A2"), "A              2");
  EXPECT_EQ(areatabl::SORT_MOJI_HENKAN("AB"), "AB");
}

TEST(Pieces, AHeightHoldingKLinesGivesKPlusOne) {
  areatabl::g = areatabl::Run{};
  const double dims[6] = {60, 8, 10, 5, 0, 0};
  std::memcpy(areatabl::g.dims, dims, sizeof dims);
  areatabl::g.desc.title_on = 1;
  for (int k : {0, 1, 3, 7}) {
    int32_t last = 0, lines = 0;
    areatabl::BUNKATSU_TATE(50, 4, last, lines, 8 + 10 + 5.0 * k);
    EXPECT_EQ(lines, k + 1) << k;
    EXPECT_EQ(last, 4 + k) << k;
  }
  int32_t last = 0, lines = 0;
  areatabl::BUNKATSU_TATE(6, 4, last, lines, 1000);  // never past the list
  EXPECT_EQ(last, 6);
  areatabl::BUNKATSU_KAZU(10, 9, last, lines, 5);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(lines, 2);
  double h = 0, w = 0;
  areatabl::QSK_SIZE(0, 3, dims, h, w);
  EXPECT_EQ(h, 25);
  EXPECT_EQ(w, 60);
}

}  // namespace

namespace {

// A split on piece 99 is refused with its message; the piece keeps its
// lines and the placement point is next.
TEST(Pieces, TheHundredthPieceIsRefused) {
  qortest::TempWorkspace ws;
  qor::con::reset();
  qor::con::use_script("key 5\n");
  areatabl::g = areatabl::Run{};
  const double dims[6] = {60, 8, 10, 5, 0, 0};
  std::memcpy(areatabl::g.dims, dims, sizeof dims);
  CON_OPEN(&areatabl::g.con, 22, 19);
  areatabl::g.desc.piece = 99;
  areatabl::g.first = areatabl::g.desc.first = 200;
  areatabl::g.total = areatabl::g.last = 210;
  areatabl::g.lines = 11;
  areatabl::g.field = 4;
  areatabl::split_by_count(3);
  EXPECT_EQ(areatabl::g.desc.piece, 99);
  EXPECT_EQ(areatabl::g.last, 210);
  EXPECT_EQ(areatabl::g.lines, 11);
  EXPECT_FALSE(areatabl::g.split);
  EXPECT_EQ(areatabl::g.field, 8);
  const std::vector<std::string> log = qor::con::call_log();
  std::string all;
  for (const std::string& l : log) all += l + "\n";
  EXPECT_NE(all.find(reinterpret_cast<const char*>(u8"分割の制限(99)を越えます")), std::string::npos) << all;
  // Piece 98 splits.
  areatabl::g.desc.piece = 98;
  areatabl::split_by_count(3);
  EXPECT_EQ(areatabl::g.last, 202);
  EXPECT_TRUE(areatabl::g.split);
  CON_CLOSE(&areatabl::g.con);
  qor::con::reset();
}

}  // namespace
