// The relational-database server: one request suite over a link, against
// the server in process and against the program "A:RELSTOR.EXE" started by
// the link; a second client working on while the first unlinks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <cstdio>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using namespace relstor;

void put_str(uint8_t* at, const std::string& s) {
  at[0] = uint8_t(s.size());
  std::memcpy(at + 1, s.data(), s.size());
}

void put_desc(uint8_t* at, const std::string& name, char type, uint8_t width, uint8_t decimals) {
  std::memset(at, ' ', 11);
  put_str(at, name);
  at[11] = uint8_t(type);
  at[12] = width;
  at[13] = decimals;
}

struct Link {
  TCB tcb{};
  RDB_REQUEST r{};
  RDB_REQUEST& call(int16_t code) {
    qor::st_i16(r.b, code);
    EXPECT_EQ(P_SEND(&tcb, r.b, int32_t(sizeof r)), 0);
    EXPECT_EQ(P_RECV(&tcb, r.b, int32_t(sizeof r)), 0);
    return r;
  }
  void clear() { std::memset(r.b, 0, sizeof r.b); }
};

// A row of the test table: name (C 10), number (N 5), height (N 8.3).
std::string row(const char* name, int no, const char* height) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%-10s%5d%8s", name, no, height);
  return buf;
}

int16_t st16(const Link& l, size_t at) { return qor::ld_i16(l.r.b + at); }
int32_t i32(const Link& l, size_t at) { return qor::ld_i32(l.r.b + at); }

// create, open, index, append, read, write, delete, seek, top, skip past
// the end, count, structure.
void request_suite(Link& l, const std::string& table, const std::string& index) {
  l.clear();
  l.call(kStart);
  l.clear();
  qor::st_i16(l.r.b + 2, 3);
  put_desc(l.r.b + 4, "NAME", 'C', 10, 0);
  put_desc(l.r.b + 18, "NO", 'N', 5, 0);
  put_desc(l.r.b + 32, "HEIGHT", 'N', 8, 3);
  put_str(l.r.b + 452, table);
  l.call(kCreate);
  ASSERT_EQ(st16(l, 533), 0);

  l.clear();
  put_str(l.r.b + 2, table);
  l.call(kOpen);
  ASSERT_EQ(st16(l, 85), 0);
  const int16_t t = st16(l, 83);
  ASSERT_GT(t, 0);

  for (auto [name, no, h] : {std::tuple{"C", 30, "1.500"}, std::tuple{"A", 10, "-0.050"},
                             std::tuple{"B", 20, "2.250"}}) {
    l.clear();
    qor::st_i16(l.r.b + 2, t);
    const std::string rw = row(name, no, h);
    std::memcpy(l.r.b + 8, rw.data(), rw.size());
    l.call(kAppend);
    ASSERT_EQ(st16(l, 520), 0);
  }
  EXPECT_EQ(i32(l, 4), 3);

  l.clear();
  qor::st_i16(l.r.b + 2, t);
  put_str(l.r.b + 4, index);
  put_str(l.r.b + 85, "2,");
  l.call(kIdxCreate);
  ASSERT_EQ(st16(l, 166), 0);
  l.clear();
  qor::st_i16(l.r.b + 2, t);
  put_str(l.r.b + 4, index);
  l.call(kIdxOpen);
  ASSERT_EQ(st16(l, 87), 0);
  const int16_t ix = st16(l, 85);
  ASSERT_GT(ix, 0);

  // Read and rewrite record 2.
  l.clear();
  qor::st_i16(l.r.b + 2, t);
  qor::st_i32(l.r.b + 4, 2);
  l.call(kRead);
  ASSERT_EQ(st16(l, 520), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(l.r.b + 8), 23), row("A", 10, "-0.050"));
  const std::string changed = row("A", 15, "-0.050");
  std::memcpy(l.r.b + 8, changed.data(), changed.size());
  l.call(kWrite);
  EXPECT_EQ(st16(l, 520), 0);

  // Seek on the number key, right-justified in its width.
  l.clear();
  qor::st_i16(l.r.b + 2, t);
  qor::st_i16(l.r.b + 4, ix);
  put_str(l.r.b + 6, "   15");
  l.call(kSeek);
  EXPECT_EQ(st16(l, 91), 0);
  EXPECT_EQ(i32(l, 87), 2);
  put_str(l.r.b + 6, "   99");
  l.call(kSeek);
  EXPECT_NE(st16(l, 91), 0);

  // Key order 15 (2), 20 (3), 30 (1) from the top, then past the end: 9.
  auto walk = [&](int16_t index_handle) {
    std::string order;
    l.clear();
    qor::st_i16(l.r.b + 2, t);
    qor::st_i16(l.r.b + 4, index_handle);
    l.call(kTop);
    int32_t rec = i32(l, 6);
    int16_t st = st16(l, 10);
    while (st == 0) {
      order += std::to_string(rec);
      qor::st_i32(l.r.b + 6, 1);
      qor::st_i32(l.r.b + 10, rec);
      l.call(kSkip);
      rec = i32(l, 10);
      st = st16(l, 14);
    }
    EXPECT_EQ(st, kPastEnd);
    return order;
  };
  EXPECT_EQ(walk(ix), "231");
  EXPECT_EQ(walk(0), "123");  // record order

  // Delete record 1: it leaves both walks; the count keeps it, so count + 1
  // stays past the last record number.
  l.clear();
  qor::st_i16(l.r.b + 2, t);
  qor::st_i32(l.r.b + 4, 1);
  l.call(kDelete);
  EXPECT_EQ(st16(l, 8), 0);
  EXPECT_EQ(walk(ix), "23");
  EXPECT_EQ(walk(0), "23");
  l.clear();
  qor::st_i16(l.r.b + 2, t);
  l.call(kCount);
  EXPECT_EQ(st16(l, 8), 0);
  EXPECT_EQ(i32(l, 4), 3);

  // The structure read back.
  l.clear();
  qor::st_i16(l.r.b + 2, t);
  l.call(kStructure);
  EXPECT_EQ(st16(l, 454), 0);
  ASSERT_EQ(st16(l, 4), 3);
  EXPECT_EQ(l.r.b[6 + 14 + 11], 'N');
  EXPECT_EQ(l.r.b[6 + 28 + 12], 8);
  EXPECT_EQ(l.r.b[6 + 28 + 13], 3);

  l.clear();
  qor::st_i16(l.r.b + 2, t);
  qor::st_i16(l.r.b + 4, ix);
  l.call(kIdxClose);
  EXPECT_EQ(st16(l, 6), 0);
  l.call(kClose);
  EXPECT_EQ(st16(l, 4), 0);
  l.call(kClose);
  EXPECT_NE(st16(l, 4), 0);  // already closed
}

class Relstor : public ::testing::Test {
 protected:
  void TearDown() override {
    nubex::unregister_server(kServerName);
    nubex::reset_process_state();
  }
  qortest::TempWorkspace ws;
};

TEST_F(Relstor, RequestSuiteInProcess) {
  nubex::register_server(kServerName, make_server());
  Link l;
  ASSERT_EQ(SRVLNK2(&l.tcb, kServerName), 0);
  request_suite(l, "B:\\FIELD01.DBF", "B:\\FIELD01.NDX");
  SRVUNLNK(&l.tcb);
}

TEST_F(Relstor, RequestSuiteAgainstTheProgram) {
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  Link l;
  ASSERT_EQ(SRVOPEN(&l.tcb, kServerName, kProgram), 0);
  request_suite(l, "B:\\FIELD02.DBF", "B:\\FIELD02.NDX");
  SRVCLS(&l.tcb);
  TCB probe{};
  EXPECT_EQ(SRVLNKC(&probe, kServerName), 2);
}

// One client unlinks with a table open; the other's table stays usable, and
// a message of another length is refused.
TEST_F(Relstor, SecondClientKeepsWorking) {
  nubex::register_server(kServerName, make_server());
  Link a, b;
  ASSERT_EQ(SRVLNK2(&a.tcb, kServerName), 0);
  ASSERT_EQ(SRVLNK2(&b.tcb, kServerName), 0);
  request_suite(a, "B:\\T3.DBF", "B:\\T3.NDX");
  for (Link* l : {&a, &b}) {
    l->clear();
    put_str(l->r.b + 2, "B:\\T3.DBF");
    l->call(kOpen);
    ASSERT_EQ(st16(*l, 85), 0);
  }
  SRVUNLNK(&a.tcb);
  b.clear();
  qor::st_i16(b.r.b + 2, st16(b, 83));
  qor::st_i16(b.r.b + 2, 1);
  b.call(kCount);
  EXPECT_EQ(st16(b, 8), 0);
  EXPECT_EQ(i32(b, 4), 3);

  uint8_t shortmsg[4] = {0xD3, 0, 0, 0};
  ASSERT_EQ(P_SEND(&b.tcb, shortmsg, 4), 0);
  RDB_REQUEST r{};
  ASSERT_EQ(P_RECV(&b.tcb, r.b, int32_t(sizeof r)), 0);
  EXPECT_EQ(qor::ld_i16(r.b), kRefusedCode);
  SRVUNLNK(&b.tcb);
}

}  // namespace
