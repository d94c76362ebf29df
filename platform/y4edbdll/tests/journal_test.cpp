#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "qortest/tempdir.h"
#include "y4edbdll/journal.h"

using qor::edb::Journal;
using qor::edb::JournalOp;

namespace {

bool put(Journal& j, uint8_t t, int32_t k, const std::string& v) {
  return j.commit([&](const Journal&) { return std::vector<JournalOp>{{t, false, k, v}}; });
}

}  // namespace

TEST(EdbJournal, ReopensWithTheCommittedContent) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  {
    Journal j;
    ASSERT_TRUE(j.open(file));
    put(j, 1, 5, "five");
    put(j, 1, 6, "six");
    j.commit([](const Journal&) {
      return std::vector<JournalOp>{{1, true, 5, {}}, {2, false, -3, std::string("\0a", 2)}};
    });
  }
  Journal j;
  ASSERT_TRUE(j.open(file));
  EXPECT_EQ(j.find(1, 5), nullptr);
  ASSERT_NE(j.find(1, 6), nullptr);
  EXPECT_EQ(*j.find(1, 6), "six");
  EXPECT_EQ(*j.find(2, -3), std::string("\0a", 2));
}

TEST(EdbJournal, TornTailIsIgnoredAndCutByTheNextWriter) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  {
    Journal j;
    ASSERT_TRUE(j.open(file));
    put(j, 1, 1, "kept");
  }
  // A writer that died half way through a frame.
  auto whole = std::filesystem::file_size(file);
  {
    Journal j;
    ASSERT_TRUE(j.open(file));
    put(j, 1, 2, std::string(100, 'x'));
  }
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 40);
  Journal a;
  ASSERT_TRUE(a.open(file));
  EXPECT_NE(a.find(1, 1), nullptr);
  EXPECT_EQ(a.find(1, 2), nullptr);
  EXPECT_EQ(a.file_bytes(), whole);
  ASSERT_TRUE(put(a, 1, 3, "after"));
  Journal b;
  ASSERT_TRUE(b.open(file));
  EXPECT_EQ(b.find(1, 2), nullptr);
  ASSERT_NE(b.find(1, 3), nullptr);
  EXPECT_EQ(*b.find(1, 3), "after");
}

TEST(EdbJournal, FlippedByteEndsTheReadablePart) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  {
    Journal j;
    ASSERT_TRUE(j.open(file));
    put(j, 1, 1, "one");
    put(j, 1, 2, "two");
  }
  std::string bytes = qortest::read_file(file);
  bytes[bytes.size() - 1] ^= 0x55;  // inside the last frame's payload
  qortest::write_file(file, bytes);
  Journal j;
  ASSERT_TRUE(j.open(file));
  EXPECT_NE(j.find(1, 1), nullptr);
  EXPECT_EQ(j.find(1, 2), nullptr);
}

TEST(EdbJournal, TwoOpenersSeeEachOthersCommits) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  Journal a, b;
  ASSERT_TRUE(a.open(file));
  ASSERT_TRUE(b.open(file));
  put(a, 1, 1, "from a");
  b.refresh();
  ASSERT_NE(b.find(1, 1), nullptr);
  put(b, 1, 1, "from b");
  a.refresh();
  EXPECT_EQ(*a.find(1, 1), "from b");
  // A writer always builds on the newest state.
  a.commit([](const Journal& j) {
    EXPECT_EQ(*j.find(1, 1), "from b");
    return std::vector<JournalOp>{};
  });
}

TEST(EdbJournal, CompactionKeepsContentAndOtherOpenersFollow) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  Journal a, b;
  ASSERT_TRUE(a.open(file));
  ASSERT_TRUE(b.open(file));
  for (int i = 0; i < 200; ++i) put(a, 1, i % 10, "value " + std::to_string(i));
  auto before = std::filesystem::file_size(file);
  ASSERT_TRUE(a.compact());
  EXPECT_LT(std::filesystem::file_size(file), before / 4);
  put(a, 1, 99, "new");
  b.refresh();
  EXPECT_EQ(b.table(1).size(), 11u);
  EXPECT_EQ(*b.find(1, 9), "value 199");
  EXPECT_EQ(*b.find(1, 99), "new");
  Journal c;
  ASSERT_TRUE(c.open(file));
  EXPECT_EQ(c.table(1).size(), 11u);
}

TEST(EdbJournal, RefusesAFileThatIsNotAJournal) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  qortest::write_file(file, "something else entirely");
  Journal j;
  EXPECT_FALSE(j.open(file));
}
