// The font service: entries, the list, adding fonts (shared with the
// drawing-file access library through the drawing file) and the string
// metrics of the text-measuring commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct Fonts : ::testing::Test, OpenDrawing {
  void SetUp() override { open_new(); }
  // A font record as the definition files store it.
  void add_font(int16_t n, const std::string& short_name, const std::string& name) {
    uint8_t rec[23] = {};
    qor::st_i16(rec, n);
    qor::st_i16(rec + 2, eng.exd_name_number(name));
    rec[4] = uint8_t(short_name.size());
    std::memcpy(rec + 5, short_name.data(), short_name.size());
    int16_t pos = -2, w = 0;
    eng.exd_put(drawfile::kExFont, pos, rec, 23, w);
  }
  int16_t define(uint8_t type, const std::string& short_name, const std::string& name) {
    blk.at(288)[0] = type;
    qor::pstr_set(blk.at(289), short_name, 80);
    qor::pstr_set(blk.at(370), name, 80);
    cmd(1315);
    return qor::ld_i16(blk.at(286));
  }
  struct Info {
    int16_t status;
    int type;
    std::string short_name, name;
  };
  Info info(int16_t n) {
    qor::st_i16(blk.at(286), n);
    cmd(1301);
    return {qor::ld_i16(blk.at(451)), blk.at(288)[0], std::string(qor::pstr_view(blk.at(289))),
            std::string(qor::pstr_view(blk.at(370)))};
  }
  std::vector<int16_t> list(int16_t selection) {
    qor::st_i16(blk.at(286), selection);
    cmd(1314);
    std::vector<int16_t> out;
    for (int i = 0; i < qor::ld_i16(blk.at(288)); ++i) out.push_back(qor::ld_i16(blk.at(290 + 2 * i)));
    return out;
  }
  // Font, direction, height, ratio and text of 1305, 1310 and 1312.
  void text(int16_t font, double dir, double size, double ratio, const std::string& t) {
    qor::st_i16(blk.at(286), font);
    qor::st_f64(blk.at(288), dir);
    qor::st_f64(blk.at(296), size);
    qor::st_f64(blk.at(304), ratio);
    qor::pstr_set(blk.at(312), t, 80);
  }
  double length(int16_t font, double dir, double size, double ratio, const std::string& t) {
    text(font, dir, size, ratio, t);
    cmd(1305);
    return qor::ld_f64(blk.at(393));
  }
};

TEST_F(Fonts, AFontTheDrawingLacksAnswersTheStandardEntry) {
  Info i = info(7);
  EXPECT_EQ(i.status, -1);
  EXPECT_EQ(i.type, 0);
  EXPECT_EQ(i.short_name, "標準体");
  EXPECT_EQ(i.short_name.size(), 6u);
  EXPECT_EQ(i.name, "");
  qor::st_i16(blk.at(286), 7);
  cmd(1303);
  EXPECT_EQ(blk.at(288)[0], 0);
  EXPECT_EQ(list(2).size(), 0u);
  // Measuring with it: length 0, the other results left as they were.
  EXPECT_EQ(length(7, 0, 2, 1, "AB"), 0.0);
  qor::st_i16(blk.at(288), 7);
  qor::st_f64(blk.at(395), 42.0);
  cmd(1307);
  EXPECT_EQ(f64(395), 42.0);
}

TEST_F(Fonts, AddingFindsAnEqualFontOrTakesAFreeNumber) {
  add_font(0, "STD", "MINCHO");
  add_font(50, "S50", "NAME50");
  add_font(99, "S99", "NAME99");
  add_font(150, "S150", "NAME150");
  add_font(201, "TAKEN", "TAKEN");
  EXPECT_EQ(define(1, "S150", "NAME150"), 150);
  EXPECT_EQ(define(1, "S50", "NAME50"), 202);  // fonts up to 101 are never taken; 201 is used
  EXPECT_EQ(define(1, "S50", "NAME50"), 202);
  EXPECT_EQ(define(0, "S150", "NAME150"), 203);  // fonts above 101 are of type 1
  std::string long_name(55, 'L');
  EXPECT_EQ(define(1, "LONG", long_name), 204);  // a name longer than 54 never equals
  EXPECT_EQ(define(1, "LONG", long_name), 205);

  EXPECT_EQ(info(0).type, 0);
  EXPECT_EQ(info(99).type, 0);
  EXPECT_EQ(info(150).type, 1);
  EXPECT_EQ(list(0), (std::vector<int16_t>{0}));
  EXPECT_EQ(list(1), (std::vector<int16_t>{50, 150, 201, 202, 203, 204, 205}));
  EXPECT_EQ(list(2).size(), 9u);
  EXPECT_EQ(list(3).size(), 0u);

  // In the drawing file for the access library, and the other way round.
  eng.zumen_close(blk.dbcb());
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\PLAN.DWG"), 0);
  uint8_t kind = 9;
  char sn[19] = {}, face[81] = {};
  ASSERT_EQ(db_getqorfontinfomation(&cb, 202, &kind, sn, face), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(sn, "S50");
  EXPECT_STREQ(face, "NAME50");
  int16_t lib = db_putqorfontinfomation(&cb, "LIBSHORT", "LIBFACE");
  EXPECT_GT(lib, 205);
  db_close(&cb);
  open_file();
  Info i = info(lib);
  EXPECT_EQ(i.status, 0);
  EXPECT_EQ(i.short_name, "LIBSHORT");
  EXPECT_EQ(i.name, "LIBFACE");
  EXPECT_EQ(define(1, "LIBSHORT", "LIBFACE"), lib);
}

TEST_F(Fonts, FontNameCutWithoutSplittingACharacter) {
  // 60 bytes; a two-byte character at bytes 54-55 (cut to 53) or 53-54 (54).
  std::string at54 = std::string(53, 'a') + "\x88\x9F" + std::string(5, 'b');
  std::string at53 = std::string(52, 'a') + "\x88\x9F" + std::string(6, 'b');
  EXPECT_EQ(info(define(1, "A", at54)).name, at54.substr(0, 53));
  EXPECT_EQ(info(define(1, "B", at53)).name, at53.substr(0, 54));
}

TEST_F(Fonts, TheListStopsAtAHundredFonts) {
  for (int16_t n = 300; n < 420; ++n) add_font(n, "F", "F" + std::to_string(n));
  auto l = list(2);
  ASSERT_EQ(l.size(), 100u);
  EXPECT_EQ(l.back(), 399);
}

TEST_F(Fonts, LengthsAndTheArrangedPiecesAgree) {
  add_font(10, "GOTH", "GOTHIC");
  add_font(11, "VERT", "@GOTHIC");
  const std::string t = "AB\x8A\xBF\x8E\x9A";  // two single-byte, two double-byte characters
  EXPECT_DOUBLE_EQ(length(10, 0, 2, 1.5, t), 2 * 1.5 * 3);
  EXPECT_DOUBLE_EQ(length(10, 1.5707963267948966, 2, 1.5, t), 2 * 4);
  // A font named with "@": square cells; the block keeps the ratio it got.
  EXPECT_DOUBLE_EQ(length(11, 0, 2, 1.5, t), 2 * 1.0 * 3);
  EXPECT_EQ(f64(304), 1.5);

  // Base line of a centred text at the origin.
  qor::st_i16(blk.at(286), 2);
  qor::st_i16(blk.at(288), 10);
  qor::st_f64(blk.at(290), 0);
  qor::st_f64(blk.at(298), 2);
  qor::st_f64(blk.at(306), 1.5);
  qor::pstr_set(blk.at(314), t, 80);
  cmd(1307);
  EXPECT_DOUBLE_EQ(f64(395), -4.5);
  EXPECT_DOUBLE_EQ(f64(411), 4.5);

  // Fitted between two points on a slanted line: spacing, pieces in order
  // on the line, the last one ending at the end point.
  const double p[4] = {1, 1, 1 + 12 * 0.6, 1 + 12 * 0.8};  // 12 long
  text(10, 0, 2, 1.5, t);
  for (int i = 0; i < 4; ++i) qor::st_f64(blk.at(393 + 8 * i), p[i]);
  cmd(1310);
  EXPECT_NEAR(f64(425), 1.0, 1e-9);  // (12 - 9) / 3
  EXPECT_DOUBLE_EQ(f64(433), 9.0);
  cmd(1312);
  EXPECT_NEAR(f64(425), std::atan2(0.8, 0.6), 1e-12);
  std::string joined;
  double last = -1, x = 0, y = 0, adv = 0;
  for (;;) {
    cmd(1316);
    if (!blk.at(480)[0]) break;
    joined += qor::pstr_view(blk.at(367));
    EXPECT_EQ(std::string(qor::pstr_view(blk.at(286))), t.substr(joined.size()));
    x = f64(464), y = f64(472), adv = f64(448);
    double along = (x - 1) * 0.6 + (y - 1) * 0.8, across = (x - 1) * 0.8 - (y - 1) * 0.6;
    EXPECT_NEAR(across, 0, 1e-9);
    EXPECT_GT(along, last);
    last = along;
  }
  EXPECT_EQ(joined, t);
  EXPECT_NEAR(last + adv, 12, 1e-9);
  EXPECT_EQ(qor::pstr_view(blk.at(367)), "");
}

}  // namespace
