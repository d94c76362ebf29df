/*
 * Checks that temporary parameter files get distinct names and exist at once, and that
 * TqdSplit_WritePrm writes the source, sizes, target and pass settings in a fixed line order. The
 * name call answers 1 for success, the writer 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "bmp_fixture.h"
#include "qortest/file_limit.h"
#include "prntools/colour_split.h"
#include "prntools/prntools.h"

TEST(ColourSplit, ParameterFileOfAWholeSource) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("C:\\TEMP").path);
  char prm[260], again[260];
  ASSERT_EQ(TqdSplit_TempFile(".PRM", prm), 1);
  ASSERT_EQ(TqdSplit_TempFile(".PRM", again), 1);
  EXPECT_STRNE(prm, again);
  EXPECT_TRUE(TqdDos_FileExists(prm));
  // Fields left at zero still take their lines, as 0 or an empty line, so later values keep their
  // place.
  TqdSplitPass pass{};
  std::strcpy(pass.text2, "A3");
  pass.int3 = 7;
  std::strcpy(pass.text4, "LBP");
  pass.int9 = -1;
  ASSERT_EQ(TqdSplit_WritePrm(prm, "C:\\TEMP\\1.SRC", 4519, 4519, "C:\\TEMP\\1.CMY", 23622, &pass), 0);
  const std::string text = bmpfix::load(prm);
  EXPECT_EQ(text,
            "C:\\TEMP\\1.SRC\n0 0\n4519 4519\nC:\\TEMP\\1.CMY\n23622\n1\nA3\n7 LBP\n0\n0\n0\n\n-1\n");
  EXPECT_EQ(TqdSplit_WritePrm("C:\\NODIR\\X\\P.PRM", "a", 1, 1, "b", 1, nullptr), 1);
  // A parameter file cut short by the file-size limit answers 1.
  EXPECT_EQ(qortest::with_file_size_limit(10, [&] {
              return TqdSplit_WritePrm(again, "C:\\TEMP\\1.SRC", 4519, 4519, "C:\\TEMP\\1.CMY", 23622, &pass);
            }),
            1);
}
