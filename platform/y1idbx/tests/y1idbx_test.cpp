#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawfix/drawfix.h"
#include "qortest/tempdir.h"
#include "y1cpdb/y1cpdb.h"
#include "y1idbx/y1idbx.h"

namespace {

// A drawing with a line and a text, joined with an extension holding a
// pen, an outline face and the text's extras.
void make_database(const char* db, int32_t* text_no) {
  drawfix::Builder b(db);
  ASSERT_TRUE(b.ok());
  b.line(0, 0, 10, 0);
  *text_no = b.text(1, 2, "図面");
  b.close();
  const char* ext = "B:\\R.F01";
  ASSERT_EQ(PDB_Put_HeadInfo(ext, 1), 0);
  ASSERT_EQ(PDB_Put_PenInfo_CL(ext, 1, 200, 10, 20, 0.13, 1, 1), 0);
  ASSERT_EQ(PDB_Put_TrueTypeFontName(ext, 100, "ＭＳ ゴシック"), 0);
  ASSERT_EQ(PDB_ATT_SYMB_Plus(ext, *text_no, 0.8, 1, 0.2, 0.5), 0);
  ASSERT_EQ(PDB_Union_DraftNTqdDataBase(db, ext), 0);
}

}  // namespace

TEST(PrintDatabaseReader, WalksElementsAndAnswersTheExtension) {
  qortest::TempWorkspace ws;
  const char* db = "B:\\R.PDB";
  int32_t text_no = 0;
  make_database(db, &text_no);

  ASSERT_EQ(ODBX_DLL_INIT(), 0);
  ASSERT_EQ(ODB_OPEN_forREAD(db), 0);
  EXPECT_EQ(ODB_OPEN_forREAD(db), -1);  // one at a time
  EXPECT_EQ(ODB_Get_PDBHeadInfo(0), 1);

  // The walk: kinds in order, the text's attribute gives pen and font.
  ASSERT_EQ(ODB_HEAD(), 0);
  int kinds = 0;
  int32_t seen_text = 0;
  for (;;) {
    int32_t record = 0;
    if (ODB_RTN(&record) == 1) break;
    int16_t kind = 0;
    ASSERT_EQ(ODB_GET(&kind, 2), 0);
    if (kind == 7) {
      uint8_t body[6];
      ASSERT_EQ(ODB_GET(body, 6), 0);
      int16_t attr;
      std::memcpy(&attr, body + 4, 2);
      int16_t pen = 0, font = 0;
      double size = 0;
      ASSERT_EQ(OGET_ATT_SYMB(attr, &pen, &font, &size), 0);
      EXPECT_EQ(pen, 1);
      EXPECT_DOUBLE_EQ(size, 3.0);
      seen_text = record;
    }
    ++kinds;
    ODB_SKP();
  }
  EXPECT_EQ(kinds, 2);
  EXPECT_EQ(seen_text, text_no);

  // Seeking a record number puts the cursor on that element.
  ASSERT_EQ(ODB_SEEK(text_no), 0);
  int16_t kind = 0;
  ASSERT_EQ(ODB_GET(&kind, 2), 0);
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(ODB_SEEK(9999), 3);

  uint8_t r = 0, g = 0, b = 0;
  EXPECT_EQ(ODB_Get_PenInfo_CL(1, &r, &g, &b), 1);
  EXPECT_EQ(r, 200);
  EXPECT_EQ(g, 10);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(ODB_Get_PenInfo_CL(2, &r, &g, &b), 0);

  char face[64] = "";
  EXPECT_NE(ODB_DB_Get_TrueTypeFontName(100, face), 0);
  EXPECT_STREQ(face, "ＭＳ ゴシック");
  face[0] = 0;
  EXPECT_EQ(ODB_DB_Get_TrueTypeFontName(101, face), 0);
  EXPECT_STREQ(face, "");

  double ratio = 0, slant = 0, spacing = 0;
  int16_t italic = -1;
  EXPECT_EQ(ODB_GET_ATT_SYMB_Plus(text_no, &ratio, &italic, &slant, &spacing), 1);
  EXPECT_DOUBLE_EQ(ratio, 0.8);
  EXPECT_EQ(italic, 1);
  EXPECT_EQ(ODB_GET_ATT_SYMB_Plus(text_no + 50, &ratio, &italic, &slant, &spacing), 0);
  EXPECT_DOUBLE_EQ(ratio, 1.0);
  EXPECT_EQ(italic, 0);
  EXPECT_DOUBLE_EQ(slant, 0.0);

  char level[8] = "";
  EXPECT_EQ(OGET_EXTEND_LEVEL(0, level), 0);
  EXPECT_STREQ(level, "");
  EXPECT_EQ(ODB_CLOSE(), 0);
  EXPECT_EQ(ODBX_DLL_FIN(), 0);
}

TEST(PrintDatabaseReader, RefusesWhatIsNoDrawing) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(ODB_OPEN_forREAD("B:\\NONE.PDB"), -2);
  EXPECT_EQ(ODB_CLOSE(), -1);
  int32_t record = 5;
  EXPECT_EQ(ODB_RTN(&record), 3);
  EXPECT_EQ(record, 0);
  EXPECT_EQ(ODB_Get_PenInfo_CL(1, nullptr, nullptr, nullptr), 0);
}
