// Tests of the calls in y4dbcal/fonts.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "fixture.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace dbcaltest;

// Print conditions and fonts written through the interface, then read back
// with the drawing-file access library from the saved file; what the
// library writes, the interface reads.
// `release` lets the file go (the host's drawing is written back and let
// go), `reopen` opens it again through the interface.
void writes_reach_the_file(uint8_t* dbcb, const std::string& path, const std::function<void()>& release,
                           const std::function<void()>& reopen) {
  std::string page(2048, 0);
  for (int p = 1; p <= 8; ++p) {
    for (size_t i = 0; i < page.size(); ++i) page[i] = char('A' + (p + i) % 26);
    ASSERT_EQ(PRTJKN_INFDEF(dbcb, int16_t(p), 0, page.data(), 2048), 0);
  }
  EXPECT_EQ(PRTJKN_CHKREP(dbcb), 0);
  PRTJKN_CHKDEF(dbcb);
  EXPECT_EQ(PRTJKN_CHKREP(dbcb), 1);
  int16_t font = DB_PUTQORFONTINFOMATION(dbcb, "GOTHIC", "\x82\x6C\x82\x72 GOTHIC");
  EXPECT_GE(font, 201);
  EXPECT_EQ(DB_PUTQORFONTINFOMATION(dbcb, "GOTHIC", "\x82\x6C\x82\x72 GOTHIC"), font);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  release();

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, path.c_str()), 0);
  EXPECT_EQ(prtjkn_chkrep(&cb), 1);
  std::string got(2048, 0);
  for (int p = 1; p <= 8; ++p) {
    ASSERT_EQ(prtjkn_infrep(&cb, int16_t(p), 0, got.data(), 2048), 0);
    EXPECT_EQ(got[0], char('A' + p % 26)) << p;
    EXPECT_EQ(got[2047], char('A' + (p + 2047) % 26)) << p;
  }
  uint8_t kind = 0;
  char sn[19] = {}, face[81] = {};
  ASSERT_EQ(db_getqorfontinfomation(&cb, font, &kind, sn, face), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(sn, "GOTHIC");
  EXPECT_STREQ(face, "\x82\x6C\x82\x72 GOTHIC");
  EXPECT_EQ(prtjkn_infdef(&cb, 4, 1000, "LIB", 3), 0);
  prtjkn_chkclr(&cb);
  int16_t lib = db_putqorfontinfomation(&cb, "MINCHO", "MINCHO FACE");
  db_close(&cb);

  reopen();
  EXPECT_EQ(PRTJKN_CHKREP(dbcb), 0);
  char three[3] = {};
  EXPECT_EQ(PRTJKN_INFREP(dbcb, 4, 1000, three, 3), 0);
  EXPECT_EQ(std::string(three, 3), "LIB");
  kind = 9;
  ASSERT_EQ(DB_GETQORFONTINFOMATION(dbcb, lib, &kind, sn, face), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_STREQ(sn, "MINCHO");
  EXPECT_STREQ(face, "MINCHO FACE");
  DBCAL_FONT_ENTRY table[100] = {};
  int16_t count = 0;
  DB_GETQORFONTTABLE(dbcb, 1, &count, table);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(table[0].font, font);
  EXPECT_EQ(table[1].font, lib);
  EXPECT_EQ(table[1].kind, 1);
  EXPECT_EQ(qor::pstr_view(table[1].short_name), "MINCHO");
  EXPECT_EQ(qor::pstr_view(table[1].name), "MINCHO FACE");
  DB_GETQORFONTTABLE(dbcb, 0, &count, table);
  EXPECT_EQ(count, 0);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, PrintConditionsAndFontsReachTheFile) {
  std::string path = make_drawing("B:\\PRT.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  writes_reach_the_file(dbcb, path, [] {}, [&] { ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0); });
}

TEST_F(Lent, PrintConditionsAndFontsReachTheFile) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  // The host ends and a later host lends the drawing as the file holds it.
  writes_reach_the_file(
      dbcb, path, [] { nubex::unregister_server(y4dbcal::kServerName); },
      [&] {
        nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
        ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
      });
}

// Lengths, base lines and the pieces of a fitted text agree with each
// other: on a drawing file and on the host's drawing.
void metrics_agree(uint8_t* dbcb) {
  int16_t font = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
  EXPECT_EQ(DB_FONTHANKAKUOK(dbcb, font), 1);
  EXPECT_EQ(DB_QORFONTUSEOK(dbcb, 1, font), 1);
  EXPECT_EQ(DB_QORFONTUSEOK(dbcb, 0, font), 0);
  EXPECT_EQ(DB_QORFONTUSEOK(dbcb, 1, 7), 0);
  EXPECT_EQ(DB_FONTHANKAKUOK(dbcb, 7), 0);
  uint8_t kind = 9;
  char sn[19] = {}, face[81] = {"?"};
  EXPECT_EQ(DB_GETQORFONTINFOMATION(dbcb, 7, &kind, sn, face), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_STREQ(sn, "標準体");
  EXPECT_STREQ(face, "");

  qor::PStr text("X\x8A\xBF" "Y\x8E\x9A");
  double len = DB_GETSTRINGLENG(dbcb, font, 0, 3, 1, text.raw());
  EXPECT_DOUBLE_EQ(len, 3 * (0.5 + 1 + 0.5 + 1));
  EXPECT_EQ(DB_GETSTRINGLENG(dbcb, 7, 0, 3, 1, text.raw()), 0.0);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  DB_GETSTRINGSEPOINT(dbcb, 1, font, 0, 3, 1, text.raw(), &x1, &y1, &x2, &y2);
  EXPECT_DOUBLE_EQ(x2 - x1, len);
  EXPECT_DOUBLE_EQ(x2, 0);
  double keep = 5;
  DB_GETSTRINGSEPOINT(dbcb, 1, 7, 0, 3, 1, text.raw(), &keep, &y1, &x2, &y2);
  EXPECT_EQ(keep, 5);

  // Fitted along x from 10 to 10 + len + 3: spacing 1 between four characters.
  double spacing = 0, natural = 0, distance = 0;
  DB_GETSTRINGPICH(dbcb, font, 0, 3, 1, text.raw(), 10, 2, 13 + len, 2, &spacing, &natural, &distance);
  EXPECT_DOUBLE_EQ(spacing, 1);
  EXPECT_DOUBLE_EQ(natural, len);
  double rot = 9;
  DB_STRINGARRANGEINIT(dbcb, font, 0, 3, 1, text.raw(), 10, 2, 13 + len, 2, &rot);
  EXPECT_DOUBLE_EQ(rot, 0);
  uint8_t rest[256] = {}, piece[256] = {};
  double adv = 0, gap = 0, x = 0, y = 0, last = 0;
  std::string joined;
  while (DB_STRINGARRANGERTN(dbcb, rest, piece, &adv, &gap, &x, &y)) {
    EXPECT_EQ(y, 2);
    EXPECT_GE(x, last);
    last = x;
    joined += qor::pstr_view(piece);
  }
  EXPECT_EQ(joined, std::string(qor::pstr_view(text.raw())));
  EXPECT_DOUBLE_EQ(last + adv, 13 + len);
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, StringMetricsAgree) {
  std::string path = make_drawing("B:\\STR.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  metrics_agree(dbcb);
}

TEST_F(Lent, StringMetricsAgree) {
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  metrics_agree(dbcb);
}

// The pieces of a text split along its base line, as the DXF writer asks
// for them: characters (a double-byte one whole), their starts and the
// common rotation, for a font the drawing has and for one it lacks.
TEST_F(Y4dbcal, StringSplitIntoCharacterPieces) {
  std::string path = make_drawing("B:\\ARR.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  const int16_t font = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
  constexpr double kHalfPi = 1.57079632679489661923;
  struct Piece {
    std::string text;
    double x, y;
  };
  struct Case {
    const char* what;
    int16_t font;
    std::string text;
    double x1, y1, x2, y2, dir, rotation;
    std::vector<Piece> want;
  } cases[] = {
      // Advances 1.5, 3, 1.5 at height 3; spacing (12 - 6) / 2 = 3.
      {"known font", font, "A\x91\xAA" "B", 0, 0, 12, 0, 0, 0, {{"A", 0, 0}, {"\x91\xAA", 4.5, 0}, {"B", 10.5, 0}}},
      // A font the drawing lacks measures 0: evenly from start to end.
      {"unknown font", 7, "\x91\xAA\x93\x5F", 0, 0, 0, 8, 0, kHalfPi, {{"\x91\xAA", 0, 0}, {"\x93\x5F", 0, 8}}},
      {"one character", 7, "Z", 2, 3, 9, 3, 0, 0, {{"Z", 2, 3}}},
      // A vertical text stands upright along a base line going down.
      {"vertical", font, "AB", 0, 0, 0, -10, kHalfPi, 0, {{"A", 0, 0}, {"B", 0, -7}}},
      {"empty", font, "", 0, 0, 5, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qor::PStr text(c.text);
    double rot = 99;
    DB_STRINGARRANGEINIT(dbcb, c.font, c.dir, 3, 1, text.raw(), c.x1, c.y1, c.x2, c.y2, &rot);
    if (!c.want.empty()) {
      EXPECT_NEAR(rot, c.rotation, 1e-12);
    }
    uint8_t rest[256] = {}, piece[256] = {};
    double adv = 0, gap = 0, x = 0, y = 0;
    size_t n = 0, used = 0;
    while (DB_STRINGARRANGERTN(dbcb, rest, piece, &adv, &gap, &x, &y)) {
      ASSERT_LT(n, c.want.size());
      EXPECT_EQ(qor::pstr_view(piece), c.want[n].text);
      EXPECT_NEAR(x, c.want[n].x, 1e-9) << n;
      EXPECT_NEAR(y, c.want[n].y, 1e-9) << n;
      used += qor::pstr_view(piece).size();
      EXPECT_EQ(qor::pstr_view(rest), c.text.substr(used)) << n;
      ++n;
    }
    EXPECT_EQ(n, c.want.size());
  }
  // Pieces belong to the drawing they were split on.
  qor::PStr ab("AB");
  DB_STRINGARRANGEINIT(dbcb, font, 0, 3, 1, ab.raw(), 0, 0, 10, 0, nullptr);
  uint8_t other[kDbcalDbcbSize] = {};
  std::memcpy(other, dbcb, sizeof other);
  qor::st_i16(other + kDbcalDbIdOffset, -1);
  uint8_t rest[256] = {}, piece[256] = {};
  double r[4] = {};
  EXPECT_EQ(DB_STRINGARRANGERTN(other, rest, piece, r, r + 1, r + 2, r + 3), 0);
  EXPECT_EQ(DB_STRINGARRANGERTN(dbcb, rest, piece, r, r + 1, r + 2, r + 3), 1);
  EXPECT_EQ(qor::pstr_view(rest), "B");
  DB_CLOSE(dbcb);
}

TEST_F(Y4dbcal, PrintAndFontCallsOnNothingOpen) {
  std::memset(dbcb, 0, sizeof dbcb);
  qor::st_i16(dbcb + kDbcalDbIdOffset, -1);
  char buf[16] = "UNTOUCHED";
  EXPECT_EQ(PRTJKN_INFDEF(dbcb, 1, 0, buf, 4), -1);
  EXPECT_EQ(PRTJKN_INFREP(dbcb, 1, 0, buf, 4), -1);
  EXPECT_STREQ(buf, "UNTOUCHED");
  EXPECT_EQ(PRTJKN_CHKREP(dbcb), 0);
  PRTJKN_CHKDEF(dbcb);
  int16_t count = 5;
  DB_GETQORFONTTABLE(dbcb, 2, &count, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(DB_PUTQORFONTINFOMATION(dbcb, "A", "B"), 0);
  EXPECT_EQ(DB_QORFONTUSEOK(dbcb, 0, 0), 0);
  qor::PStr t("AB");
  EXPECT_EQ(DB_GETSTRINGLENG(dbcb, 0, 0, 1, 1, t.raw()), 0.0);
  uint8_t rest[256] = {}, piece[256] = {};
  double r[4] = {};
  EXPECT_EQ(DB_STRINGARRANGERTN(dbcb, rest, piece, r, r + 1, r + 2, r + 3), 0);

  // A request outside the pages is refused before anything moves.
  std::string path = make_drawing("B:\\REF.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  struct Case {
    int16_t page, off, len;
  } cases[] = {{0, 0, 4}, {9, 0, 4}, {1, 2000, 49}, {1, -1, 4}, {1, 0, -1}};
  for (const auto& c : cases) EXPECT_EQ(PRTJKN_INFDEF(dbcb, c.page, c.off, buf, c.len), -1) << c.page << " " << c.off;
  EXPECT_EQ(PRTJKN_INFREP(dbcb, 1, 0, buf, 4), 0);
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));  // nothing was written
  DB_CLOSE(dbcb);
}

}  // namespace
