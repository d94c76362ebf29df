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

}  // namespace
