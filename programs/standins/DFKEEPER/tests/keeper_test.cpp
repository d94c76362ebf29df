#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "keeper.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace {

using dbpipe::DBPIPE_REQUEST;

DBPIPE_REQUEST req(int16_t code) {
  DBPIPE_REQUEST r{};
  r.code = code;
  return r;
}

// Opens `path` through the keeper: the open's result.
int32_t open_result(dfkeeper::Keeper& k, const char* path) {
  auto o = req(dbpipe::kOpen);
  o.args[0] = static_cast<uint8_t>(std::strlen(path));
  std::memcpy(o.args + 1, path, std::strlen(path));
  k.handle(o);
  return qor::ld_i32(reinterpret_cast<uint8_t*>(&o) + 550);
}

// Puts an element as the client does: head, attributes, data, next.
int32_t put(dfkeeper::Keeper& k, const uint8_t head[138], const std::vector<uint8_t>& data = {}) {
  auto r = req(dbpipe::kPutElement);
  std::memcpy(r.args, head, 138);
  k.handle(r);
  int16_t kind = qor::ld_i16(r.args);
  if (kind == 2 || kind == 6) {
    auto l = req(dbpipe::kLineAttr);
    qor::st_i16(l.args, qor::ld_i16(head + 6));
    qor::st_i16(l.args + 2, qor::ld_i16(head + 8));
    k.handle(l);
    EXPECT_EQ(l.code, dbpipe::kLineAttr);
  }
  if (kind == 6) {
    auto f = req(dbpipe::kFaceAttr);
    std::memcpy(f.args, head + 34, 4);
    k.handle(f);
  }
  for (size_t done = 0; done < data.size(); done += 256) {
    auto d = req(dbpipe::kElementData);
    size_t n = std::min<size_t>(256, data.size() - done);
    qor::st_i16(d.args, static_cast<int16_t>(n));
    std::memcpy(d.args + 2, data.data() + done, n);
    k.handle(d);
    EXPECT_EQ(d.code, dbpipe::kElementData);
  }
  auto n = req(dbpipe::kNextElement);
  k.handle(n);
  EXPECT_EQ(n.code, dbpipe::kNextElement);
  return dbpipe::element_number(n.context);
}

TEST(Keeper, WritesElementsAsADrawingFile) {
  qortest::TempWorkspace ws;
  dfkeeper::Keeper k;
  const char* path = "B:\\P.PDB";
  ASSERT_EQ(open_result(k, path), 0);

  uint8_t line[138] = {};
  qor::st_i16(line, -2);
  qor::st_i16(line + 2, 3);
  qor::st_i16(line + 6, 7);
  qor::st_i16(line + 8, 1);
  const double xy[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) qor::st_f64(line + 34 + 8 * i, xy[i]);
  EXPECT_EQ(put(k, line), 1);

  uint8_t poly[138] = {};
  qor::st_i16(poly, 6);
  qor::st_i16(poly + 2, 1);
  qor::st_i16(poly + 6, 2);
  qor::st_i16(poly + 8, 1);
  std::vector<uint8_t> pts(16 * 40);
  for (int i = 0; i < 80; ++i) qor::st_f64(pts.data() + 8 * i, i);
  EXPECT_EQ(put(k, poly, pts), 2);

  // Data beyond what one element may carry is refused.
  auto big = req(dbpipe::kElementData);
  qor::st_i16(big.args, 300);
  k.handle(big);
  EXPECT_EQ(big.code, dfkeeper::kRefused);

  auto c = req(dbpipe::kClose);
  k.handle(c);
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<uint8_t*>(&c) + 294), 0);
  EXPECT_TRUE(k.closed_once());

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, path, 2, 1), 0);
  db_seek(&cb, 1);
  db_element_ex e{};
  db_read_ex2(&cb, &e);
  EXPECT_EQ(e.kind, -2);
  EXPECT_EQ(e.layno, 3);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&e);
  EXPECT_EQ(qor::ld_i16(b + 6), 7);
  EXPECT_EQ(qor::ld_f64(b + 307 + 24), 4.0);
  db_seek(&cb, 2);
  int16_t kind = 0, rest = 0;
  db_get(&cb, &kind, 2);
  EXPECT_EQ(kind, 6);
  uint8_t head[8];
  db_get(&cb, head, 8);
  db_rest_record(&cb, &rest);
  EXPECT_EQ(rest, 640);
  db_not_update();
  db_close(&cb);
}

TEST(Keeper, RefusesWithoutAnOpenDatabase) {
  qortest::TempWorkspace ws;
  dfkeeper::Keeper k;
  for (int16_t code : {dbpipe::kPutElement, dbpipe::kWorkDatabase}) {
    auto r = req(code);
    k.handle(r);
    EXPECT_EQ(r.code, dfkeeper::kRefused) << code;
  }
  auto o = req(dbpipe::kOpen);
  o.args[0] = 3;
  std::memcpy(o.args + 1, "***", 3);
  k.handle(o);
  EXPECT_NE(qor::ld_i32(reinterpret_cast<uint8_t*>(&o) + 550), 0);
}

// A work database (its client syncs it when it puts it in place) is saved
// whole at its close all the same, renamed over its name: no temporary
// stays beside it.
TEST(Keeper, AWorkDatabaseIsSavedWholeAtItsClose) {
  qortest::TempWorkspace ws;
  dfkeeper::Keeper k;
  const char* path = "B:\\WORK.PDB";
  ASSERT_EQ(open_result(k, path), 0);
  auto w = req(dbpipe::kWorkDatabase);
  k.handle(w);
  EXPECT_EQ(w.code, dbpipe::kWorkDatabase);
  uint8_t line[138] = {};
  qor::st_i16(line, 2);
  qor::st_i16(line + 2, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(put(k, line), i + 1);
  auto c = req(dbpipe::kClose);
  k.handle(c);
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<uint8_t*>(&c) + 294), 0);

  const auto folder = qor::host_path(path).path.parent_path();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"WORK.PDB"});
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, path, 2, 1), 0);
  int32_t count = 0;
  db_head(&cb);
  for (int32_t n = 0; db_rtn(&cb, &n) != 1; db_skp(&cb)) ++count;
  EXPECT_EQ(count, 3);
  db_not_update();
  db_close(&cb);
}

}  // namespace

// A database whose client ended without closing it (killed, even before
// its open was served) is dropped unwritten and the next client served; a
// living client's database is not.
TEST(Keeper, ADatabaseOfAClientThatEndedIsDroppedForTheNext) {
  qortest::TempWorkspace ws;
  dfkeeper::Keeper k;
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(qor::proc::wait(ended), 0);
  for (bool started_first : {true, false}) {
    SCOPED_TRACE(started_first);
    const pid_t client = started_first ? ::fork() : ended;
    if (client == 0) ::_exit(0);
    k.set_client(client);
    ASSERT_EQ(open_result(k, "B:\\OLD.PDB"), 0);
    if (started_first) {
      ASSERT_EQ(qor::proc::wait(client), 0);
    }
    k.set_client(::getpid());
    EXPECT_EQ(open_result(k, "B:\\NEW.PDB"), 0) << "served";
    EXPECT_FALSE(k.drop_orphan()) << "this process runs";
    auto c = req(dbpipe::kClose);
    k.handle(c);
    EXPECT_EQ(qor::ld_i32(reinterpret_cast<uint8_t*>(&c) + 294), 0);
  }
  k.set_client(::getpid());
  ASSERT_EQ(open_result(k, "B:\\MINE.PDB"), 0);
  EXPECT_NE(open_result(k, "B:\\SECOND.PDB"), 0) << "one database at a time";
}

namespace {

// The manager is busy for every client but the one whose database is open,
// while that one runs; with no database open, or after its client ended,
// it is busy for nobody.
TEST(Keeper, BusyForOtherClientsWhileADatabaseIsOpen) {
  qortest::TempWorkspace ws;
  dfkeeper::Keeper k;
  const pid_t other = 1;  // init: a process that runs
  EXPECT_FALSE(k.busy_for(other));
  k.set_client(::getpid());
  ASSERT_EQ(open_result(k, "B:\\MINE.PDB"), 0);
  EXPECT_TRUE(k.busy_for(other));
  EXPECT_TRUE(k.busy_for(0));  // a client not known
  EXPECT_FALSE(k.busy_for(::getpid()));
  auto c = req(dbpipe::kClose);
  k.handle(c);
  EXPECT_FALSE(k.busy_for(other));
  // A client that has ended keeps nobody waiting.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(qor::proc::wait(ended), 0);
  k.set_client(ended);
  ASSERT_EQ(open_result(k, "B:\\ITS.PDB"), 0);
  EXPECT_FALSE(k.busy_for(other));
}

}  // namespace
