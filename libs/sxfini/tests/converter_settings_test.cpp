// The converter's reading of SXFIMPRT.INI by section and key.
#include <sxfini/converter_settings.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

using namespace sxfini;

TEST(ConverterSettings, KeysOfTheirSectionsOverTheInitialValues) {
  qortest::TempWorkspace ws;
  ConverterSettings s;
  // A missing file must leave the struct alone, so the checks that follow show the initial values.
  read_converter_settings("B:\\NONE.INI", s);
  EXPECT_EQ(s.substitution, 100);
  EXPECT_EQ(s.substitution_face, "ＭＳ 明朝");
  EXPECT_TRUE(s.save_note);
  EXPECT_EQ(s.bezier_cvt, 1);

  // Each value stands for one reading rule: a number with a unit behind it, an empty value, a text
  // with no number, a flag other than 1, a folder with blanks around it, and a MODE in a foreign
  // section ahead of the real one.
  qortest::write_suite_file("B:\\SXFIMPRT.INI",
                            "[SXFTOCAD]\r\nTORELANCE=0.001mm\r\nANGTORELANCE=\r\nDEVIDE=x\r\n"
                            "[SXF_FONT]\r\nADD=2\r\nSUBSTITUTION=11\r\n"
                            "[SXF_ARCH]\r\nSAVENOTE=0\r\n"
                            "[SXF_RASTER]\r\nCOPY_DIR=  C:\\RASTER  \r\nCOPY_MODE=0\r\n"
                            "[OTHER]\r\nMODE=5\r\n[SXF_DIFFSCALE]\r\nMODE=2\r\n"
                            "[SXF_CONVERT]\r\nBEZIER_CVT=0\r\n");
  read_converter_settings("B:\\SXFIMPRT.INI", s);
  EXPECT_EQ(s.tolerance, 0.001) << "the leading number";
  EXPECT_EQ(s.angle_tolerance, 1e-15) << "an empty value keeps the initial one";
  EXPECT_EQ(s.divide, 0.0) << "no number reads as 0";
  EXPECT_TRUE(s.add_fonts);
  EXPECT_EQ(s.substitution, 11);
  EXPECT_EQ(s.substitution_face, "明朝体（半角）");
  EXPECT_FALSE(s.save_note);
  // The blanks around the folder are gone and the missing final "\" is added.
  EXPECT_EQ(s.copy_dir, "C:\\RASTER\\");
  EXPECT_EQ(s.copy_mode, 0);
  EXPECT_EQ(s.diffscale_mode, 2) << "the key of its own section";
  EXPECT_EQ(s.bezier_cvt, 0);
  // The file has no ADJUST key, so this is still the initial value.
  EXPECT_FALSE(s.adjust_text);

  struct Face {
    int32_t code;
    // 7 and -1 have no case of their own and get the same face as 0.
    const char* face;
  } faces[] = {{0, "標準体"}, {2, "高品位体"}, {98, "ＲＯＭ（半角）"}, {101, "ＭＳ ゴシック"}, {7, "標準体"}, {-1, "標準体"}};
  for (const Face& f : faces) EXPECT_EQ(substitution_face(f.code), std::string(f.face)) << f.code;

  qortest::write_suite_file("B:\\BLANK.INI", "[SXF_RASTER]\r\nCOPY_DIR=   \r\n[SXF_FONT]\r\nSUBSTITUTION=55\r\n");
  ConverterSettings t;
  // A folder set beforehand shows whether a COPY_DIR of blanks would overwrite it.
  t.copy_dir = "D:\\KEEP\\";
  read_converter_settings("B:\\BLANK.INI", t);
  EXPECT_EQ(t.copy_dir, "D:\\KEEP\\") << "blanks only are not kept";
  // An unknown code is stored unchanged, while the face falls back to the default one.
  EXPECT_EQ(t.substitution, 55) << "the code kept as read";
  EXPECT_EQ(t.substitution_face, "標準体");
}
