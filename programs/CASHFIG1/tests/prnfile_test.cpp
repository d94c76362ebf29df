// The parameter file's bounds: a sound file, and files refused whole.
#include <gtest/gtest.h>

#include <string>

#include "prnfile.h"

namespace {

using cashfig1::parse_prn;
using cashfig1::PrnError;
using cashfig1::PrnFile;

// Holds parse_prn to its limits: accepted texts must yield their fonts and names, with CR LF or
// LF, and refused ones their specific error with the caller's PrnFile unchanged.
TEST(PrnFile, SoundFile) {
  PrnFile f;
  ASSERT_EQ(parse_prn("2\r\n1\r\n2\r\n3\r\n4\r\nskipped\r\n    10#7-1\r\n\r\nmore\n", f),
            PrnError::None);
  EXPECT_EQ(f.fonts[0], 1);
  EXPECT_EQ(f.fonts[3], 4);
  ASSERT_EQ(f.names.size(), 2u);
  EXPECT_EQ(f.names[0], "    10#7-1");
  EXPECT_EQ(f.names[1], "");  // an empty line is an empty parcel name
  // The same f is used again, so the two names read before must be gone.
  ASSERT_EQ(parse_prn("0\n0\n0\n0\n0\n\n", f), PrnError::None);
  EXPECT_TRUE(f.names.empty());
}

TEST(PrnFile, MalformedFilesAreRefusedWhole) {
  const std::string forty(40, 'A');
  // A missing font line counts as BadFont; Short starts only with the skipped line and the names.
  struct Case {
    std::string text;
    PrnError error;
  } cases[] = {
      {"", PrnError::BadCount},
      {"-1\n1\n1\n1\n1\nx\n", PrnError::BadCount},
      {"10000\n1\n1\n1\n1\nx\n", PrnError::BadCount},
      {"1x\n1\n1\n1\n1\nx\nA\n", PrnError::BadCount},
      {"99999999999999999999\n", PrnError::BadCount},
      {"1\n1\n1\n32768\n1\nx\nA\n", PrnError::BadFont},
      {"1\n1\n1\n\n1\nx\nA\n", PrnError::BadFont},
      {"1\n1\n1\n1\n", PrnError::BadFont},
      {"1\n1\n1\n1\n1\n", PrnError::Short},
      {"3\n1\n1\n1\n1\nx\nA\nB\n", PrnError::Short},
      {"1\n1\n1\n1\n1\nx\n" + forty + "B\n", PrnError::LongName},
      {std::string(cashfig1::kMaxFileBytes + 1, '\n'), PrnError::TooLarge},
  };
  for (const auto& c : cases) {
    PrnFile f;
    // A marker found in none of the texts; it must survive even the case where two fonts were read
    // before 32768 was refused.
    f.fonts[0] = 77;
    EXPECT_EQ(parse_prn(c.text, f), c.error) << c.text.substr(0, 40);
    EXPECT_EQ(f.fonts[0], 77);  // nothing taken
  }
  // Forty bytes is the longest name accepted; the LongName case has 41.
  PrnFile f;
  EXPECT_EQ(parse_prn("1\n1\n1\n1\n1\nx\n" + forty + "\n", f), PrnError::None);
}

}  // namespace
