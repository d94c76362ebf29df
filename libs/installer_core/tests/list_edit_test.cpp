#include <gtest/gtest.h>

#include "installer_core/list_edit.h"

namespace {

TEST(ListEdit, AddAndRemoveLines) {
  // "A" with two lines, one already in the list: only the other is added.
  EXPECT_EQ(inst::AddListLines(std::string("PKG1\r\nPKG2\r\n"), "PKG2\r\nPKG3\r\n"), "PKG1\r\nPKG2\r\nPKG3\r\n");
  EXPECT_EQ(inst::AddListLines(std::string("PKG1\n"), "PKG3"), "PKG1\r\nPKG3\r\n");
  EXPECT_EQ(inst::AddListLines(std::nullopt, "PKG3\r\n"), std::nullopt);

  // "P" removes every list line that stands in the fragment.
  EXPECT_EQ(inst::RemoveListLines(std::string("PKG1\r\nPKG2\r\nPKG1\r\nPKG3\r\n"), std::string("PKG1\r\nPKG9\r\n")),
            "PKG2\r\nPKG3\r\n");
  EXPECT_EQ(inst::RemoveListLines(std::nullopt, std::string("PKG1\r\n")), "");
  EXPECT_EQ(inst::RemoveListLines(std::string("PKG1\r\n"), std::nullopt), "");
}

TEST(ListEdit, LongListsOfAnyBytes) {
  // Lines of any bytes are kept as they are; long lists are looked up, not
  // compared line by line (a quadratic edit would not end in a test's time).
  const auto line = [](int i) { return "L" + std::to_string(i) + std::string(1, '\0') + "\r\n"; };
  std::string list, fragment, kept;
  for (int i = 0; i < 200000; ++i) {
    list += line(i);
    fragment += line(i + 100000);
    if (i < 100000) kept += line(i);
  }
  std::string more;
  for (int i = 200000; i < 300000; ++i) more += line(i);
  EXPECT_EQ(inst::AddListLines(list, fragment), list + more);
  EXPECT_EQ(inst::RemoveListLines(list, fragment), kept);
}

}  // namespace
