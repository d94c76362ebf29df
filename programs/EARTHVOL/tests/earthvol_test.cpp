// The earthwork volume table's item names, table texts, confirmation, zoom
// steps and station names of picked sets.
#include <gtest/gtest.h>

#include <cstring>

#include "items.h"
#include "station_field.h"
#include "qcore/record.h"

using namespace earthvol;

namespace {

void set_name(uint8_t* p21, const std::string& s) {
  p21[0] = uint8_t(s.size());
  std::memcpy(p21 + 1, s.data(), s.size());
}

}  // namespace

TEST(Items, ListAndShownNames) {
  uint8_t rec[768] = {};
  rec[0] = 2;
  set_name(rec + 1, "路体");
  set_name(rec + 22, "ABCDEFGHIJKLMN");
  set_name(rec + 43, "left over");  // past the count: emptied
  const ITEM_NAME_LIST l = item_list(rec);
  EXPECT_EQ(l.count, 2);
  EXPECT_EQ(l.name[2][0], 0);
  EXPECT_EQ(shown_name(l.name[0]), "路体      ");
  EXPECT_EQ(shown_name(l.name[1]), "ABCDEFGHIJ");
  // "a" and six double-byte characters: the 10th byte is a lead byte, so
  // the name is cut to 9 bytes, never half a character.
  uint8_t wide[21] = {};
  set_name(wide, "a\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0");
  EXPECT_EQ(shown_name(wide), std::string("a\x82\xa0\x82\xa0\x82\xa0\x82\xa0 ", 10));
  rec[0] = 40;  // a count above 15 takes 15
  EXPECT_EQ(item_list(rec).count, 15);
}

TEST(Items, DecimalsAndTableTexts) {
  uint8_t k1[768] = {};
  k1[58] = 2, k1[60] = 9, k1[62] = 1;
  EXPECT_EQ(kind_decimals(k1, 1), 2);
  EXPECT_EQ(kind_decimals(k1, 2), 2);
  EXPECT_EQ(kind_decimals(k1, 3), 1);
  EXPECT_EQ(kind_decimals(k1, 4), 6);
  EXPECT_EQ(table_name(20), "OHyo 20.000 ");
  EXPECT_EQ(table_name(12345.5), "OHyo12345.500 ");
  k1[9] = 3, std::memcpy(k1 + 10, "No.", 3);
  qor::st_f32(k1 + 13, 20), qor::st_f32(k1 + 17, 20);
  k1[30] = 2;
  EXPECT_EQ(table_title(k1, 3, 0, nullptr), "No.3");
  EXPECT_EQ(table_title(k1, 3, 5.5f, nullptr), "No.3+5.50");
  const std::string long_name = "BP+10  ";
  EXPECT_EQ(table_title(k1, 3, 0, &long_name), "BP+10");
}

TEST(Items, ConfirmationOfTheComputation) {
  EXPECT_EQ(subject_text(true, 3, 5.5f, 65.5), "測点(3   +5.500)");
  EXPECT_EQ(subject_text(false, 3, 5.5f, 65.5), "追距(  65.500)");
  const std::string t = confirmation_text("追距(  65.500)");
  EXPECT_EQ(t.substr(0, t.find("\r\n")), "追距(  65.500)の土量を横断現況／計画情報");
  const std::string c = confirmation_colours(false);
  EXPECT_EQ(c.substr(0, 44), "11111222222222222111111111111111114411111111");
  EXPECT_EQ(confirmation_colours(true).substr(0, 44), "11111222212222222111111111111111114411111111");
  EXPECT_NE(t.substr(t.size() - 2), "\r\n");  // no CR LF after the last line
}

TEST(Items, ZoomCycle) {
  float s = 2.5f;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) seen.push_back(s), s = next_scale(s);
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 2.0f, 1.5f, 1.0f, 2.5f}));
}

TEST(Items, SetNamesOfStations) {
  EXPECT_EQ(section_set_name(20), "現況 20.000     ");
  double d = -1;
  EXPECT_TRUE(distance_of_set_name("現況 120.500    ", d));
  EXPECT_EQ(d, 120.5);
  EXPECT_FALSE(distance_of_set_name("現況 12A.500    ", d));   // letters
  EXPECT_FALSE(distance_of_set_name("主要点 BC 10.000", d));   // main point label
  EXPECT_FALSE(distance_of_set_name("測点 No.3       ", d));   // station label
  EXPECT_FALSE(distance_of_set_name("標断 20.000     ", d));
  EXPECT_TRUE(distance_of_set_name("現況 - 20.000   ", d));
  EXPECT_EQ(d, 20);
}

TEST(StationField, IdsUpToTwentyAndTheFieldText) {
  int32_t id = 0;
  for (int i = 1; i <= 22; ++i) {
    SOK_TUI_IDGET(id);
    EXPECT_EQ(id, i < 20 ? i : 20);
  }
  SOK_TUI_SET(1, 0, 1, 1, 1, 0);
  EXPECT_EQ(field_text(field(1), true), "測点[    +       ]");
  EXPECT_EQ(field_text(field(1), false), "追距[           ]");
  SOK_TUI_SET(2, 6, 0, 0, 1, 0);  // a display field of the other form
  EXPECT_EQ(field_text(field(2), false), "測    点(    +       )");
  EXPECT_EQ(field_text(field(2), true), "追加距離(           )");
}
