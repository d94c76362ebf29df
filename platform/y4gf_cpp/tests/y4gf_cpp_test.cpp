// The font dialog stand-in: the families fontconfig lists, and the choice
// by number from the console script.
#include <gtest/gtest.h>

#include <string>

#include "y4conlib/console.h"
#include "y4gf_cpp/y4gf_cpp.h"

namespace {

TEST(FontDialog, ListsTheFamiliesOnceInOrder) {
  const std::vector<std::string> faces = y4gf::font_faces();
  ASSERT_FALSE(faces.empty());  // CI installs the IPA faces (scripts/deps.sh)
  for (size_t i = 1; i < faces.size(); ++i) EXPECT_LT(faces[i - 1], faces[i]);
}

TEST(FontDialog, ChoiceByNumberFillsBothNames) {
  const std::vector<std::string> faces = y4gf::font_faces();
  ASSERT_FALSE(faces.empty());
  qor::con::reset();
  qor::con::use_script("type 0\ntype 1\n");
  char n1[256] = "x", n2[256] = "x";
  EXPECT_EQ(CALLGETFNT_CPP(0, n1, n2), 0);
  EXPECT_EQ(std::string(n1), faces[0]);
  EXPECT_EQ(std::string(n2), faces[0]);
  qor::con::reset();
  qor::con::use_script("key 7\n");
  EXPECT_EQ(CALLGETFNT_CPP(0, n1, n2), 1);
  EXPECT_EQ(std::string(n1), "");
}

}  // namespace
