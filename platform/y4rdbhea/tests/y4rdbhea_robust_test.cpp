// Damaged files, failed writes, buffers and other processes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "rdb_fixture.h"

using namespace rdbtest;
using qor::PStr;

namespace {

namespace fs = std::filesystem;

// A small table with its index: points 1..n with a real value.
struct Small : Rdb {
  RDB_TABLE_BLOCK b{};
  fs::path file;
  void make(int n) {
    ASSERT_EQ(gen({def("点ＮＯ", 'N', 5), def("Ｘ値", 'R', 12, 4), def("名", 'C', 6)}, "点ＤＢ２.DBF"),
              0);
    ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
    ASSERT_EQ(index(b, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ"), 0);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(put(b, i * 7 % 101, i * 1.25), 0);
    file = ws.drive('B') / u8"点ＤＢ２.DBF";
  }
  static int32_t put(RDB_TABLE_BLOCK& t, int32_t no, double x) {
    uint8_t rec[512];
    std::memset(rec, ' ', sizeof rec);
    int32_t st;
    PStr name("点");
    RDB_FIELD_PUT(&t, rec, 1, &no, &st);
    RDB_FIELD_PUT(&t, rec, 2, &x, &st);
    RDB_FIELD_PUT(&t, rec, 3, name.raw(), &st);
    RDB_ADD(&t, rec, &st);
    return st;
  }

  // The current record deleted: whether the table took it.
  static bool del(RDB_TABLE_BLOCK& c) {
    int32_t st;
    RDB_DEL(&c, &st);
    return st == 0;
  }

  // `work` run in a child process on the table opened there with its index,
  // then closed: whether the child got through it.
  template <class Work>
  static bool in_another_process(Work work) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      alarm(20);
      RDB_TABLE_BLOCK c{};
      const bool ok = opn(c, "点ＤＢ２.DBF") == 0 && index(c, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ") == 0 && work(c);
      close(c);
      _exit(ok ? 0 : 1);
    }
    int wst = 0;
    return waitpid(pid, &wst, 0) == pid && WIFEXITED(wst) && WEXITSTATUS(wst) == 0;
  }
  // Walks a table every way it can be walked and reads every field; the
  // answer is the number of records read.
  static int exercise(RDB_TABLE_BLOCK& t) {
    int read = 0;
    int32_t n = 0, len = 0, st;
    RDB_FIELD_DEF defs[kRdbMaxFields];
    RDB_FIELD_REP(&t, &n, defs, &len, &st);
    for (int pass = 0; pass < 2; ++pass) {
      int guard = 0;
      for (st = top(t); st == 0 && guard < 5000; st = skip(t), ++guard) {
        uint8_t rec[512];
        RDB_GET(&t, rec, &st);
        if (st != 0) continue;
        ++read;
        for (int f = 1; f <= n; ++f) {
          uint8_t value[256];
          RDB_FIELD_GET(&t, rec, f, value, &st);
        }
      }
      RDB_SON(&t, PStr("01").raw(), &st);
      seek(t, "   50");
    }
    return read;
  }
};

TEST_F(Small, DamagedTablesGiveAStatusAndAreNotReplaced) {
  make(20);
  close(b);
  const std::string good = qortest::read_file(file);
  auto with = [&](size_t at, std::string_view bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"header cut", good.substr(0, 20)},
      {"records cut", good.substr(0, good.size() - 30)},
      {"count beyond the file", with(4, std::string("\xFF\xFF\x00\x00", 4))},
      {"negative count", with(4, std::string("\xFF\xFF\xFF\xFF", 4))},
      {"header length too short", with(8, std::string("\x20\x00", 2))},
      {"header length beyond the file", with(8, std::string("\xFF\xFF", 2))},
      {"record length wrong", with(10, std::string("\x05\x00", 2))},
      {"record length too long", with(10, std::string("\x00\x04", 2))},
      {"field without width", with(32 + 16, std::string("\x00", 1))},
      {"no terminator", with(32 + 3 * 32, std::string(1, 'X'))},
      {"text", std::string(300, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::write_file(file, c.bytes);
    EXPECT_EQ(opn(b, "点ＤＢ２.DBF"), RDB_DAMAGED);
    int32_t st = 0;
    RDB_TOP(&b, &st);
    EXPECT_EQ(st, RDB_NO_TABLE);
    // The programs make the table when the open fails: the file stays.
    EXPECT_EQ(gen({def("点ＮＯ", 'N', 5)}, "点ＤＢ２.DBF"), RDB_DAMAGED);
    EXPECT_EQ(qortest::read_file(file), c.bytes);
  }
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_NE(opn(b, "点ＤＢ２.DBF"), 0);
}

TEST_F(Small, DamagedBytesNeverCrash) {
  make(30);
  close(b);
  const std::string good = qortest::read_file(file);
  std::mt19937 rng(12345);
  int opened = 0;
  for (int round = 0; round < 300; ++round) {
    std::string s = good;
    int flips = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < flips; ++i) {
      size_t at = rng() % (round % 3 == 0 ? 160 : s.size());  // often in the header
      s[at] = static_cast<char>(rng());
    }
    if (round % 7 == 0) s.resize(rng() % s.size());
    qortest::write_file(file, s);
    if (opn(b, "点ＤＢ２.DBF") != 0) continue;
    ++opened;
    index(b, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ");
    exercise(b);
    close(b);
  }
  EXPECT_GT(opened, 50);
}

// Another program cuts the open table's file to nothing (or to part of its
// header): the calls answer with a status, the process goes on, and a
// table put back whole is read again.
TEST_F(Small, AFileCutShortUnderAnOpenTableGivesAStatus) {
  make(10);
  const std::string good = qortest::read_file(file);
  for (size_t keep : {size_t(0), size_t(20)}) {
    SCOPED_TRACE(keep);
    fs::resize_file(file, keep);
    EXPECT_NE(seek(b, "   14"), 0);
    int32_t st;
    uint8_t rec[512];
    RDB_GET(&b, rec, &st);
    EXPECT_NE(st, 0);
    EXPECT_NE(put(b, 99, 1.0), 0);
    qortest::write_file(file, good);
  }
  close(b);
  ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
  ASSERT_EQ(index(b, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ"), 0);
  EXPECT_EQ(seek(b, "   14"), 0);
  close(b);
}

TEST_F(Small, AFailedWriteLeavesNoHalfRecord) {
  make(3);
  close(b);
  ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
  ASSERT_EQ(index(b, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ"), 0);
  const auto size = fs::file_size(file);
  const std::string before = qortest::read_file(file);

  // The file may grow by half a record only.
  struct rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = size + 5;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int32_t add = put(b, 77, 7.5);
  std::vector<RDB_FIELD_DEF> seven;
  for (const char* n : {"F1", "F2", "F3", "F4", "F5", "F6", "F7"}) seven.push_back(def(n, 'N', 5));
  int32_t made = gen(seven, "NEW.DBF");  // its header alone is too long
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_handler);

  EXPECT_EQ(add, RDB_IO);
  EXPECT_EQ(qortest::read_file(file), before);
  EXPECT_EQ(count(b), 3);
  EXPECT_EQ(seek(b, "   77"), RDB_NOT_FOUND);
  EXPECT_EQ(made, RDB_IO);
  EXPECT_FALSE(fs::exists(ws.drive('B') / "NEW.DBF"));
  for (const auto& e : fs::directory_iterator(ws.drive('B')))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();

  // The table goes on normally afterwards.
  ASSERT_EQ(put(b, 77, 7.5), 0);
  EXPECT_EQ(seek(b, "   77"), 0);

  // A failed add right after an add of this process (the end of the file
  // then taken as that add left it) is put back the same way.
  const std::string after = qortest::read_file(file);
  signal(SIGXFSZ, SIG_IGN);
  small.rlim_cur = fs::file_size(file) + 5;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  add = put(b, 78, 7.5);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(add, RDB_IO);
  EXPECT_EQ(qortest::read_file(file), after);
  ASSERT_EQ(put(b, 78, 7.5), 0);

  close(b);
  ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
  EXPECT_EQ(count(b), 5);
  close(b);
}

TEST_F(Small, BuffersAreFilledOnlyAsFarAsTheirSize) {
  make(2);
  ASSERT_EQ(top(b), 0);
  const int32_t reclen = 5 + 12 + 6;
  uint8_t rec[600];
  std::memset(rec, 0xEE, sizeof rec);
  int32_t st;
  RDB_GET(&b, rec, &st);
  ASSERT_EQ(st, 0);
  for (int i = reclen; i < 600; ++i) ASSERT_EQ(rec[i], 0xEE) << i;

  // A text field wider than a text value: 80 characters at most, never a
  // half character.
  RDB_TABLE_BLOCK w{};
  ASSERT_EQ(gen({def("長い", 'C', 200)}, "LONG.DBF"), 0);
  ASSERT_EQ(opn(w, "LONG.DBF"), 0);
  uint8_t r2[512];
  std::memset(r2, ' ', sizeof r2);
  std::string text = "a";
  while (text.size() < 199) text += "測";
  std::memcpy(r2, text.data(), text.size());
  uint8_t got[100];
  std::memset(got, 0xEE, sizeof got);
  RDB_FIELD_GET(&w, r2, 1, got, &st);
  EXPECT_EQ(got[0], 79);  // 80 would cut the last character in two
  EXPECT_EQ(got[81], 0xEE);
  // Keys over 80 characters are cut the same way and reported.
  uint8_t key[100];
  std::memset(key, 0xEE, sizeof key);
  RDB_FIELD_CT2(&w, r2, PStr("長い").raw(), key, &st);
  EXPECT_EQ(st, RDB_RANGE);
  EXPECT_EQ(key[0], 79);
  EXPECT_EQ(key[81], 0xEE);
  // A length byte beyond the text capacity reads no further than it.
  uint8_t wild[81];
  std::memset(wild, 'x', sizeof wild);
  wild[0] = 250;
  RDB_FIELD_PUT(&w, r2, 1, wild, &st);
  EXPECT_EQ(st, 0);
  close(w);
}

TEST_F(Small, BlocksThatHoldNoTable) {
  make(2);
  RDB_TABLE_BLOCK copy = b;
  close(b);
  int32_t st = 0, n = -1;
  RDB_TOP(&copy, &st);
  EXPECT_EQ(st, RDB_NO_TABLE);
  RDB_KEY_COUNT(&copy, &n, &st);
  EXPECT_EQ(st, RDB_NO_TABLE);
  EXPECT_EQ(n, 0);
  RDB_TABLE_BLOCK junk;
  std::memset(junk.bytes, 0x5A, sizeof junk.bytes);
  uint8_t rec[512] = {};
  RDB_GET(&junk, rec, &st);
  EXPECT_EQ(st, RDB_NO_TABLE);
  RDB_ADD(&junk, rec, &st);
  EXPECT_EQ(st, RDB_NO_TABLE);
  RDB_ADD(nullptr, rec, &st);
  EXPECT_EQ(st, RDB_NO_TABLE);
  // A wild order selector is refused.
  ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
  qor::st_i16(b.bytes + kRdbOrderAt, 999);
  RDB_SKP(&b, &st);
  EXPECT_EQ(st, RDB_NO_ORDER);
  qor::st_i16(b.bytes + kRdbOrderAt, 0);
  RDB_SKP(&b, &st);
  EXPECT_EQ(st, 0);
  close(b);
}

// Another process writes the table while this one has it open.
TEST_F(Small, WritesOfAnotherProcessAreSeen) {
  make(5);
  ASSERT_EQ(seek(b, "   14"), 0);
  ASSERT_TRUE(in_another_process([](RDB_TABLE_BLOCK& c) {
    return put(c, 15, 1.0) == 0 && seek(c, "   21") == 0 && del(c);
  }));
  EXPECT_EQ(count(b), 5);
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(current_key(b, "点ＮＯ"), "   15");
  EXPECT_EQ(skip(b), 0);
  EXPECT_EQ(current_key(b, "点ＮＯ"), "   28");
  EXPECT_EQ(seek(b, "   21"), RDB_NOT_FOUND);
  // Its add went after the records this process knew of.
  ASSERT_EQ(put(b, 16, 2.0), 0);
  EXPECT_EQ(recno(b), 7);
  close(b);
}

// A table and its index closed here and opened again: what another process
// wrote in between is seen (a closed table's orders and deletion marks are
// kept only while neither file changes), and what nobody wrote is the same.
TEST_F(Small, ReopenedTablesShowWhatAnotherProcessWroteMeanwhile) {
  make(5);
  close(b);
  ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
  ASSERT_EQ(index(b, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ"), 0);
  EXPECT_EQ(count(b), 5);
  EXPECT_EQ(seek(b, "   21"), 0);
  close(b);
  ASSERT_TRUE(in_another_process([](RDB_TABLE_BLOCK& c) {
    return seek(c, "   21") == 0 && del(c) && put(c, 3, 4.5) == 0;
  }));
  ASSERT_EQ(opn(b, "点ＤＢ２.DBF"), 0);
  ASSERT_EQ(index(b, "B:\\WORK\\点ＤＢ２.IDX", "点ＮＯ"), 0);
  EXPECT_EQ(count(b), 5);
  EXPECT_EQ(seek(b, "   21"), RDB_NOT_FOUND);
  EXPECT_EQ(seek(b, "    3"), 0);
  close(b);
}

}  // namespace

// A number field wider than dBASE makes them (a table written elsewhere):
// its value is written and read back whole.
TEST_F(Small, WideNumberFieldsOfOtherWritersRoundTrip) {
  ASSERT_EQ(gen({def("WIDE", 'C', 90), def("REAL", 'C', 90)}, "WIDE.DBF"), 0);
  fs::path p = ws.drive('B') / "WIDE.DBF";
  {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(32 + 11);
    f.put('N');
    f.seekp(64 + 11);
    f.put('F');
    f.seekp(64 + 17);
    f.put(3);
  }
  RDB_TABLE_BLOCK w{};
  ASSERT_EQ(opn(w, "WIDE.DBF"), 0);
  uint8_t rec[512];
  std::memset(rec, 'x', sizeof rec);
  int32_t st = -1, v = 12345, got = 0;
  double x = -2.5, gx = 0;
  RDB_FIELD_PUT(&w, rec, 1, &v, &st);
  ASSERT_EQ(st, 0);
  RDB_FIELD_PUT(&w, rec, 2, &x, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(rec[180], 'x');  // nothing past the record
  RDB_FIELD_GET(&w, rec, 1, &got, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(got, 12345);
  RDB_FIELD_GET(&w, rec, 2, &gx, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(gx, -2.5);
  close(w);
}
