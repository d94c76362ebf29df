#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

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

// Another process appends and then replaces the journal by a compaction: a
// process that had the journal open follows it with nothing but its reads,
// and its own next commit goes to the new file, not the one replaced.
TEST(EdbJournal, AnotherProcessReplacingTheJournalIsFollowed) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  Journal a;
  ASSERT_TRUE(a.open(file));
  ASSERT_TRUE(put(a, 1, 1, "one"));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(put(a, 1, 9, "dead weight " + std::to_string(i)));
  ASSERT_NE(a.find(1, 1), nullptr);  // read: the tables are whole now
  const auto before = std::filesystem::file_size(file);
  int to_parent[2], to_child[2];
  ASSERT_EQ(::pipe(to_parent), 0);
  ASSERT_EQ(::pipe(to_child), 0);
  char go = 0;
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {  // the journal object as the parent left it, in a process of its own
    bool ok = put(a, 1, 2, "two") && put(a, 1, 3, "three");
    ok = ok && ::write(to_parent[1], "1", 1) == 1 && ::read(to_child[0], &go, 1) == 1;
    ok = ok && a.compact();
    ::_exit(ok ? 0 : 1);
  }
  // The appends seen first, then the replacement alone.
  ASSERT_EQ(::read(to_parent[0], &go, 1), 1);
  a.refresh();
  ASSERT_NE(a.find(1, 3), nullptr);
  ASSERT_EQ(::write(to_child[1], "1", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);
  ASSERT_LT(std::filesystem::file_size(file), before);  // the compaction replaced the file

  a.refresh();
  ASSERT_NE(a.find(1, 2), nullptr);
  ASSERT_NE(a.find(1, 3), nullptr);
  EXPECT_EQ(*a.find(1, 3), "three");
  EXPECT_EQ(*a.find(1, 9), "dead weight 49");
  ASSERT_TRUE(put(a, 1, 4, "four"));
  Journal fresh;
  ASSERT_TRUE(fresh.open(file));
  EXPECT_EQ(fresh.table(1).size(), 5u);
  ASSERT_NE(fresh.find(1, 4), nullptr);
  EXPECT_EQ(*fresh.find(1, 4), "four");
}

TEST(EdbJournal, RefusesAFileThatIsNotAJournal) {
  qortest::TempDir dir;
  auto file = dir.path() / "x.jnl";
  qortest::write_file(file, "something else entirely");
  Journal j;
  EXPECT_FALSE(j.open(file));
}

// Frames on disk carry the standard CRC-32: the check value, runs of every
// length around the eight-byte steps, and a CRC carried over two parts.
TEST(EdbJournal, FrameChecksumIsTheStandardCrc32) {
  using qor::edb::crc32;
  EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(crc32("", 0), 0u);
  EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
  auto bitwise = [](const uint8_t* p, size_t n) {
    uint32_t c = ~0u;
    for (size_t i = 0; i < n; ++i) {
      c ^= p[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
  };
  uint8_t b[70];
  for (size_t i = 0; i < sizeof b; ++i) b[i] = uint8_t(i * 37 + 11);
  for (size_t n = 0; n <= sizeof b; ++n) {
    EXPECT_EQ(crc32(b, n), bitwise(b, n)) << n;
    EXPECT_EQ(crc32(b + n / 3, n - n / 3, crc32(b, n / 3)), bitwise(b, n)) << n;
  }
}

namespace {

// One frame of puts (table, key, bytes) as the journal writes it.
std::string frame_of(const std::vector<JournalOp>& ops) {
  std::string payload;
  for (const auto& op : ops) {
    char head[10];
    head[0] = char(op.table);
    head[1] = char(op.erase ? 1 : 0);
    std::memcpy(head + 2, &op.key, 4);
    const uint32_t n = op.erase ? 0 : uint32_t(op.bytes.size());
    std::memcpy(head + 6, &n, 4);
    payload.append(head, 10);
    if (!op.erase) payload += op.bytes;
  }
  std::string f(12, '\0');
  const uint32_t magic = 0x314A5251, len = uint32_t(payload.size()), crc = qor::edb::crc32(payload.data(), len);
  std::memcpy(f.data(), &magic, 4);
  std::memcpy(f.data() + 4, &len, 4);
  std::memcpy(f.data() + 8, &crc, 4);
  return f + payload;
}

}  // namespace

// A journal whose frames do not chain (bytes after the last whole frame
// that no dying writer leaves, with whole frames after them) is refused
// and kept as it was: a commit into it would land between records that a
// later reader takes up again after it, and the next reader would see an
// older record than the one committed.
TEST(EdbJournal, AJournalThatDoesNotChainIsRefusedAndKept) {
  const std::string head = "QORJNL01";
  const std::string first = frame_of({{1, false, 7, "first"}});
  const std::string older = frame_of({{1, false, 7, "older"}});
  // The bytes a commit of (1, 7, "hello") takes, so that the old writer's
  // frame would end exactly where the second segment's frame starts.
  const size_t hello = frame_of({{1, false, 7, "hello"}}).size();
  std::string flipped = head + first + older + frame_of({{1, false, 8, "x"}});
  flipped[head.size() + first.size() + 14] ^= 0x20;  // inside a middle frame's payload
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a second header", head + first + head + std::string(hello - head.size(), '\x01') + older},
      {"garbage, then frames", head + first + std::string(hello, '\x7F') + older},
      {"a middle frame damaged", flipped},
      {"bytes after a frame head that ends early", head + first + first.substr(0, 12) + std::string(hello, 'z') + older},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::TempDir dir;
    const auto file = dir.path() / "x.jnl";
    qortest::write_file(file, c.bytes);
    Journal j;
    EXPECT_FALSE(j.open(file));
    EXPECT_FALSE(put(j, 1, 7, "hello"));
    EXPECT_EQ(qortest::read_file(file), c.bytes);
  }
}

// What a writer that died leaves after its last whole frame is no damage:
// the journal opens with its whole frames, the next commit cuts the tail
// off, and a fresh reader sees exactly what was committed.
TEST(EdbJournal, TornTailsOpenAndACommitIsWhatTheNextReaderSees) {
  const std::string head = "QORJNL01";
  const std::string first = frame_of({{1, false, 7, "first"}});
  const std::string big = frame_of({{1, false, 7, std::string(300, 'o')}, {1, false, 9, "nine"}});
  const struct {
    const char* what;
    std::string tail;
  } cases[] = {
      {"part of a head", big.substr(0, 7)},
      {"a frame cut short", big.substr(0, big.size() - 20)},
      {"a whole frame with a wrong check sum", big.substr(0, 12) + std::string(big.size() - 12, 'q')},
      {"zeros", std::string(200, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::TempDir dir;
    const auto file = dir.path() / "x.jnl";
    qortest::write_file(file, head + first + c.tail);
    Journal j;
    ASSERT_TRUE(j.open(file));
    ASSERT_NE(j.find(1, 7), nullptr);
    EXPECT_EQ(*j.find(1, 7), "first");
    ASSERT_TRUE(put(j, 1, 7, "hello"));
    Journal fresh;
    ASSERT_TRUE(fresh.open(file));
    ASSERT_NE(fresh.find(1, 7), nullptr);
    EXPECT_EQ(*fresh.find(1, 7), "hello");
    EXPECT_EQ(fresh.find(1, 9), nullptr);
    EXPECT_EQ(fresh.file_bytes(), std::filesystem::file_size(file));
  }
}
