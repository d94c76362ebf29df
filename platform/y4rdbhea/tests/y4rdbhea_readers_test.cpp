// Readers in one process while another process appends to the table or
// changes its records.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rdb_fixture.h"

using namespace rdbtest;

namespace {

constexpr int32_t kRecords = 10000;

// Record n holds n and a text made of n, so that a record read half
// written, or read from the wrong place, shows.
std::string text_for(int32_t no) {
  char b[32];
  std::snprintf(b, sizeof b, "%06d/%06d/%06d/", no, no, no);
  return b;
}

int32_t append(RDB_TABLE_BLOCK& b, int32_t no) {
  uint8_t rec[512];
  std::memset(rec, ' ', sizeof rec);
  int32_t st = -1;
  qor::PStr text(text_for(no));
  RDB_FIELD_PUT(&b, rec, 1, &no, &st);
  if (st != 0) return st;
  RDB_FIELD_PUT(&b, rec, 2, text.raw(), &st);
  if (st != 0) return st;
  RDB_ADD(&b, rec, &st);
  return st;
}

// Reads the current record; an empty answer when it is record `want`, whole.
std::string check_current(RDB_TABLE_BLOCK& b, int32_t want) {
  uint8_t rec[512];
  int32_t st = -1, no = 0;
  RDB_GET(&b, rec, &st);
  if (st != 0) return "RDB_GET of record " + std::to_string(want) + ": " + std::to_string(st);
  uint8_t text[256] = {};
  RDB_FIELD_GET(&b, rec, 1, &no, &st);
  RDB_FIELD_GET(&b, rec, 2, text, &st);
  if (no != want || qor::pstr_view(text) != text_for(want))
    return "record " + std::to_string(want) + " reads " + std::to_string(no) + " \"" +
           std::string(qor::pstr_view(text)) + "\"";
  return {};
}

TEST_F(Rdb, ReadersNeverSeeDamageWhileAnotherProcessAppends) {
  ASSERT_EQ(gen({def("NO", 'N', 6), def("TEXT", 'C', 21)}, "LOG.DBF"), 0);
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(60);
    ::close(go[1]);
    char c;
    bool ok = ::read(go[0], &c, 1) == 1;  // the reader is polling
    RDB_TABLE_BLOCK w{};
    ok = ok && opn(w, "LOG.DBF") == 0;
    for (int32_t i = 1; ok && i <= kRecords; ++i) ok = append(w, i) == 0;
    close(w);
    _exit(ok ? 0 : 1);
  }
  ::close(go[0]);

  // Each round opens the table (its header read fresh), then reads the count
  // and the newest record it names again and again (the header read on an
  // open table), and closes it.
  std::vector<std::string> faults;
  int32_t seen = 0;
  int wst = 0;
  bool started = false, done = false;
  while (!done && faults.size() < 5) {
    RDB_TABLE_BLOCK r{};
    int32_t st = opn(r, "LOG.DBF");
    if (!started) started = ::write(go[1], "g", 1) == 1;
    done = waitpid(pid, &wst, WNOHANG) == pid;
    if (st != 0) {
      faults.push_back("RDB_OPN: " + std::to_string(st));
      continue;
    }
    for (int k = 0; k < 20 && faults.size() < 5; ++k) {
      int32_t n = -1;
      RDB_KEY_COUNT(&r, &n, &st);
      if (st != 0 || n < seen) {
        faults.push_back("RDB_KEY_COUNT: " + std::to_string(st) + ", " + std::to_string(n) +
                         " records after " + std::to_string(seen));
        break;
      }
      seen = n;
      if (n == 0) continue;
      qor::st_i32(r.bytes + kRdbRecnoAt, n);
      if (std::string f = check_current(r, n); !f.empty()) faults.push_back(f);
    }
    close(r);
  }
  ::close(go[1]);
  if (!done) {
    ASSERT_EQ(waitpid(pid, &wst, 0), pid);  // without the go it stops at once
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
  ASSERT_TRUE(WIFEXITED(wst) && WEXITSTATUS(wst) == 0);

  // Every record arrived, in order and whole.
  RDB_TABLE_BLOCK r{};
  ASSERT_EQ(opn(r, "LOG.DBF"), 0);
  EXPECT_EQ(count(r), kRecords);
  int32_t rec = 0, st = top(r);
  while (st == 0 && faults.size() < 5) {
    if (std::string f = check_current(r, ++rec); !f.empty()) faults.push_back(f);
    st = skip(r);
  }
  EXPECT_EQ(rec, kRecords);
  EXPECT_EQ(faults, std::vector<std::string>{});
  close(r);
}

// A record holds NO = v and TEXT made of v, so that a record read while
// another process rewrites it shows a mix of two versions.
std::string whole_version(RDB_TABLE_BLOCK& b, int32_t rec) {
  qor::st_i32(b.bytes + kRdbRecnoAt, rec);
  uint8_t raw[512];
  int32_t st = -1, no = 0;
  RDB_GET(&b, raw, &st);
  if (st != 0) return "RDB_GET of record " + std::to_string(rec) + ": " + std::to_string(st);
  uint8_t text[256] = {};
  RDB_FIELD_GET(&b, raw, 1, &no, &st);
  RDB_FIELD_GET(&b, raw, 2, text, &st);
  if (qor::pstr_view(text) != text_for(no))
    return "record " + std::to_string(rec) + " reads " + std::to_string(no) + " \"" +
           std::string(qor::pstr_view(text)) + "\"";
  return {};
}

TEST_F(Rdb, ReadersSeeWholeRecordsWhileAnotherProcessChangesThem) {
  constexpr int32_t kRows = 300, kRounds = 40;
  ASSERT_EQ(gen({def("NO", 'N', 6), def("TEXT", 'C', 21)}, "CHG.DBF"), 0);
  {
    RDB_TABLE_BLOCK w{};
    ASSERT_EQ(opn(w, "CHG.DBF"), 0);
    for (int32_t i = 1; i <= kRows; ++i) ASSERT_EQ(append(w, i), 0);
    close(w);
  }
  // The writer is forked before the reader opens the table: a child that
  // inherited the reader's open file would share its file locks with it.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(60);
    ::close(go[1]);
    char c;
    bool ok = ::read(go[0], &c, 1) == 1;
    RDB_TABLE_BLOCK w{};
    ok = ok && opn(w, "CHG.DBF") == 0;
    for (int32_t round = 1; ok && round <= kRounds; ++round) {
      for (int32_t i = 1; ok && i <= kRows; ++i) {
        const int32_t v = round * 1000 + i;
        uint8_t rec[512];
        std::memset(rec, ' ', sizeof rec);
        int32_t st = -1;
        qor::PStr text(text_for(v));
        RDB_FIELD_PUT(&w, rec, 1, &v, &st);
        RDB_FIELD_PUT(&w, rec, 2, text.raw(), &st);
        qor::st_i32(w.bytes + kRdbRecnoAt, i);
        RDB_CHG(&w, rec, &st);
        ok = st == 0;
      }
    }
    close(w);
    _exit(ok ? 0 : 1);
  }
  ::close(go[0]);
  RDB_TABLE_BLOCK r{};
  ASSERT_EQ(opn(r, "CHG.DBF"), 0);
  for (int32_t i = 1; i <= kRows; ++i) ASSERT_EQ(whole_version(r, i), "");  // read before the changes
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  std::vector<std::string> faults;
  int wst = 0;
  bool done = false;
  while (!done && faults.size() < 5) {
    done = waitpid(pid, &wst, WNOHANG) == pid;
    for (int32_t i = 1; i <= kRows && faults.size() < 5; ++i)
      if (std::string f = whole_version(r, i); !f.empty()) faults.push_back(f);
  }
  ::close(go[1]);
  EXPECT_EQ(faults, std::vector<std::string>{});
  ASSERT_TRUE(WIFEXITED(wst) && WEXITSTATUS(wst) == 0);
  // The last round, as the reader sees it now.
  int32_t no = 0, st = -1;
  uint8_t raw[512];
  qor::st_i32(r.bytes + kRdbRecnoAt, kRows);
  RDB_GET(&r, raw, &st);
  RDB_FIELD_GET(&r, raw, 1, &no, &st);
  EXPECT_EQ(no, kRounds * 1000 + kRows);
  close(r);
}

}  // namespace
