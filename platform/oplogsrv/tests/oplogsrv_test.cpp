#include "oplogsrv/oplogsrv.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/session.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"

namespace {

struct Req {
  uint8_t header[oplogsrv::kHeaderSize] = {};
  uint8_t body[oplogsrv::kBodySize] = {};
  explicit Req(int16_t code) { qor::st_i16(header, code); }
  Req& ocb(const uint8_t* o) { std::memcpy(body, o, 64); return *this; }
  void run() { oplogsrv::serve(header, body); }
};

std::string record(uint8_t kind, int32_t element, int32_t value) {
  std::string r(42, '\0');
  r[0] = char(kind);
  qor::st_i32(r.data() + 3, element);
  qor::st_i32(r.data() + 7, value);
  r[41] = 'Z';
  return r;
}

TEST(Oplogsrv, RecordsUnderIdsWithTheClientsBlock) {
  qortest::TempWorkspace ws;
  uint8_t ocb[64] = {};
  Req add(102);
  std::string r = record(1, 77, 1234);
  std::memcpy(add.body + 68, r.data(), 42);
  add.run();
  int32_t id = qor::ld_i32(add.body + 64);
  EXPECT_EQ(id, 1);
  std::memcpy(ocb, add.body, 64);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ocb), 8), "OPLOGSRV");

  Req get(101);
  get.ocb(ocb);
  qor::st_i32(get.body + 64, id);
  get.run();
  EXPECT_EQ(std::memcmp(get.body, ocb, 64), 0) << "a block the server issued is kept";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(get.body + 68), 42), r);

  // Put under an id of the caller's choice, then the id counters.
  Req put(103);
  put.ocb(ocb);
  qor::st_i32(put.body + 64, 40);
  std::memcpy(put.body + 68, record(0, 5, 6).data(), 42);
  put.run();
  Req max(105);
  max.ocb(ocb).run();
  EXPECT_EQ(qor::ld_i32(max.body + 64), 40);
  Req fresh(107);
  fresh.ocb(ocb).run();
  EXPECT_EQ(qor::ld_i32(fresh.body + 64), 41);
  Req now(106);
  now.ocb(ocb).run();
  EXPECT_EQ(qor::ld_i32(now.body + 64), 41);
  // 139 makes an id the current one (and back), handing out none.
  Req make_now(139);
  make_now.ocb(ocb);
  qor::st_i32(make_now.body + 64, 5);
  make_now.run();
  Req now5(106);
  now5.ocb(ocb).run();
  EXPECT_EQ(qor::ld_i32(now5.body + 64), 5);
  Req back(139);
  back.ocb(ocb);
  qor::st_i32(back.body + 64, 41);
  back.run();
  Req max2(105);
  max2.ocb(ocb).run();
  EXPECT_EQ(qor::ld_i32(max2.body + 64), 41);

  // Delete: 0 when a record went, 1 when there was none.
  Req del(140);
  del.ocb(ocb);
  qor::st_i32(del.body + 64, id);
  del.run();
  EXPECT_EQ(del.body[117], 0);
  Req again(140);
  again.ocb(ocb);
  qor::st_i32(again.body + 64, id);
  again.run();
  EXPECT_EQ(again.body[117], 1);
  Req gone(101);
  gone.ocb(ocb);
  qor::st_i32(gone.body + 64, id);
  std::memset(gone.body + 68, 0xAA, 42);
  gone.run();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(gone.body + 68), 42), std::string(42, '\0'));
}

TEST(Oplogsrv, OperationModeBelongsToEachClient) {
  qortest::TempWorkspace ws;
  Req a(112);
  a.body[110] = 2;
  a.run();
  uint8_t ocb_a[64];
  std::memcpy(ocb_a, a.body, 64);
  Req b(111);  // a second client: a block of zeros
  b.run();
  EXPECT_EQ(b.body[110], 0);
  EXPECT_NE(std::memcmp(b.body, ocb_a, 64), 0);
  Req a2(111);
  a2.ocb(ocb_a).run();
  EXPECT_EQ(a2.body[110], 2);
}

TEST(Oplogsrv, SelectionBuffersFilledByTheHost) {
  qortest::TempWorkspace ws;
  oplogsrv::fill_selection(7, {101, 202});
  Req cnt(32);
  cnt.body[0] = 7;
  cnt.run();
  EXPECT_EQ(qor::ld_i16(cnt.body + 1), 2);
  for (int16_t i : {1, 2}) {
    Req rep(35);
    rep.body[0] = 7;
    qor::st_i16(rep.body + 1, i);
    rep.run();
    EXPECT_EQ(qor::ld_i32(rep.body + 3 + 3), i == 1 ? 101 : 202);
  }
  // Index 0, past the end, and an empty buffer.
  Req past(35);
  past.body[0] = 7;
  qor::st_i16(past.body + 1, 3);
  std::memset(past.body + 3, 0xEE, 32);
  past.run();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(past.body + 3), 32), std::string(32, '\0'));
  Req none(32);
  none.body[0] = 2;
  qor::st_i16(none.body + 1, -1);
  none.run();
  EXPECT_EQ(qor::ld_i16(none.body + 1), 0);
}

// The drawing's pick buffer 2 names the picked entities at offset 1 of each
// item (no operation record behind them); the other buffers stay.
TEST(Oplogsrv, PicksFillBufferTwoWithEntityIds) {
  qortest::TempWorkspace ws;
  oplogsrv::fill_selection(7, {101});
  oplogsrv::fill_picks({22, 70000});
  for (auto [kind, count] : {std::pair{2, 2}, std::pair{7, 1}}) {
    Req cnt(32);
    cnt.body[0] = uint8_t(kind);
    cnt.run();
    EXPECT_EQ(qor::ld_i16(cnt.body + 1), count) << kind;
  }
  for (auto [i, id] : {std::pair{1, 22}, std::pair{2, 70000}}) {
    Req rep(35);
    rep.body[0] = 2;
    qor::st_i16(rep.body + 1, int16_t(i));
    rep.run();
    EXPECT_EQ(rep.body[3], 0);
    EXPECT_EQ(qor::ld_i32(rep.body + 3 + 1), id);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rep.body + 3 + 5), 27), std::string(27, '\0'));
  }
}

// Work sheets picked: buffer 7 names new operation records, in order, each
// holding its sheet number as the value a sheet program reads (request 101);
// ids keep counting from the records already there.
TEST(Oplogsrv, WorkSheetsFillBufferSevenWithNewRecords) {
  qortest::TempWorkspace ws;
  const int32_t before = oplogsrv::add_record(std::string(42, '\0'));
  const std::vector<int32_t> ids = oplogsrv::fill_work_sheets({20, 7});
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_GT(ids[0], before);
  EXPECT_NE(ids[0], ids[1]);
  Req cnt(32);
  cnt.body[0] = 7;
  cnt.run();
  EXPECT_EQ(qor::ld_i16(cnt.body + 1), 2);
  for (auto [i, sheet] : {std::pair{1, 20}, std::pair{2, 7}}) {
    Req rep(35);
    rep.body[0] = 7;
    qor::st_i16(rep.body + 1, int16_t(i));
    rep.run();
    const int32_t id = qor::ld_i32(rep.body + 3 + 3);
    EXPECT_EQ(id, ids[size_t(i - 1)]);
    Req get(101);
    qor::st_i32(get.body + 64, id);
    get.run();
    EXPECT_EQ(get.body[68], 2) << "not an element record";
    EXPECT_EQ(qor::ld_i32(get.body + 68 + 7), sheet);
  }
}

TEST(Oplogsrv, ModeItemIsAHeaderOnlyRequest) {
  qortest::TempWorkspace ws;
  EXPECT_FALSE(oplogsrv::has_body(4));
  EXPECT_TRUE(oplogsrv::has_body(32));
  oplogsrv::set_mode_item(16, -3);
  Req m(4);
  qor::st_i16(m.header + 258, 16);
  m.run();
  EXPECT_EQ(qor::ld_i16(m.header + 260), -3);
  Req other(4);
  qor::st_i16(other.header + 258, 17);
  qor::st_i16(other.header + 260, 99);
  other.run();
  EXPECT_EQ(qor::ld_i16(other.header + 260), 0);
}

TEST(Oplogsrv, UndoListWalk) {
  qortest::TempWorkspace ws;
  Req(134).run();
  for (int32_t id : {9, 8}) {
    Req add(135);
    qor::st_i32(add.body + 64, id);
    add.run();
  }
  std::vector<int32_t> seen;
  for (int16_t cur = 0; cur < 3; ++cur) {
    Req rd(136);
    qor::st_i16(rd.body + 111, cur);
    rd.run();
    seen.push_back(qor::ld_i32(rd.body + 64));
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{9, 8, -1}));
}

TEST(Oplogsrv, PageInformation) {
  qortest::TempWorkspace ws;
  Req add(24);
  qor::st_i16(add.body + 2, 3);
  qor::st_i16(add.body + 4, -4);
  qor::st_i32(add.body + 6, 70000);
  std::memcpy(add.body + 10, "    ", 4);
  add.body[14] = 5;
  std::memcpy(add.body + 15, "PAGE1", 5);
  add.body[35] = 3;
  std::memcpy(add.body + 36, "abc", 3);
  add.run();
  EXPECT_EQ(qor::ld_i16(add.body), 1);

  Req cnt(21);
  cnt.run();
  EXPECT_EQ(qor::ld_i16(cnt.body), 1);

  Req chg(26);
  std::memcpy(chg.body, add.body, 1024);
  qor::st_i16(chg.body, 1);
  qor::st_i32(chg.body + 6, -5);
  chg.run();

  Req info(22);
  qor::st_i16(info.body, 1);
  info.run();
  EXPECT_EQ(qor::ld_i16(info.body + 2), 3);
  EXPECT_EQ(qor::ld_i16(info.body + 4), -4);
  EXPECT_EQ(qor::ld_i32(info.body + 6), -5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info.body + 10), 4), "    ");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info.body + 14), 6), "\x05PAGE1");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info.body + 35), 4), "\x03" "abc");

  Req(25).run();
  Req cnt2(21);
  cnt2.run();
  EXPECT_EQ(qor::ld_i16(cnt2.body), 0);
}

TEST(Oplogsrv, NextRecordWalk) {
  qortest::TempWorkspace ws;
  int32_t a = oplogsrv::add_record(record(4, 1, 10));
  int32_t b = oplogsrv::add_record(record(1, 2, 20));
  auto next = [](int32_t id, int16_t kind, int32_t last) {
    Req r(131);
    qor::st_i32(r.body + 64, id);
    qor::st_i16(r.body + 111, kind);
    qor::st_i32(r.body + 113, last);
    r.run();
    return qor::ld_i32(r.body + 64);
  };
  EXPECT_EQ(next(0, 0, 0), a);
  EXPECT_EQ(next(0, 0, a), b);
  EXPECT_EQ(next(0, 0, b), 0);
  EXPECT_EQ(next(0, 1, 0), b);
  EXPECT_EQ(next(a, 1, 0), a) << "an id given names the record";
}

TEST(Oplogsrv, StateIsSharedThroughTheWorkspace) {
  qortest::TempWorkspace ws;
  oplogsrv::add_record(record(0, 1, 2));
  EXPECT_TRUE(std::filesystem::exists(qor::Workspace::run_dir() / "oplogsrv.dat"));
  EXPECT_EQ(oplogsrv::load().records.size(), 1u);
  // A damaged state file is read as an empty state, not trusted.
  qortest::write_file(qor::Workspace::run_dir() / "oplogsrv.dat", "OPLG\x01\x00\x00\x00garbage");
  EXPECT_TRUE(oplogsrv::load().records.empty());
  Req cnt(32);
  cnt.body[0] = 7;
  cnt.run();
  EXPECT_EQ(qor::ld_i16(cnt.body + 1), 0);
}

// A state that cannot be written whole (the file may not grow past a few
// bytes) leaves the one before it, and no temporary beside it.
TEST(Oplogsrv, AStateCutShortNeverReplacesTheWholeOne) {
  qortest::TempWorkspace ws;
  oplogsrv::add_record(record(0, 1, 2));
  const auto file = qor::Workspace::run_dir() / "oplogsrv.dat";
  const std::string before = qortest::read_file(file);
  ASSERT_GT(before.size(), 8u);
  qortest::with_file_size_limit(8, [] {
    oplogsrv::add_record(record(0, 3, 4));
    return 0;
  });
  EXPECT_EQ(qortest::read_file(file), before);
  EXPECT_EQ(oplogsrv::load().records.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(qor::Workspace::run_dir() / "oplogsrv.dat.tmp"));
}

}  // namespace

namespace {

// A state file whose stored record and selection item are shorter than
// their fixed sizes (a damaged or foreign file).
void write_short_state(const qor::fs::path& file) {
  std::string b;
  auto i32 = [&](int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  auto str = [&](const std::string& s) { i32(int32_t(s.size())); b += s; };
  i32(0x474C504F);  // magic
  i32(1);           // version
  i32(1); i32(0); i32(0);
  i32(1); i32(1); str("ABCDE");          // one record of 5 bytes
  i32(1); b += char(2); i32(1); str("S");  // selection buffer 2: one item of 1 byte
  i32(0); i32(0); i32(0); i32(0);
  b.append(2, '\0');  // current page
  i32(0);
  qortest::write_file(file, b);
}

}  // namespace

TEST(Oplogsrv, ShortStoredRecordsAnswerWithinTheirFixedSize) {
  qortest::TempWorkspace ws;
  write_short_state(qor::Workspace::run_dir() / "oplogsrv.dat");
  Req get(101);
  qor::st_i32(get.body + 64, 1);
  std::memset(get.body + 68, 0x55, 42);
  get.run();
  std::string rec(reinterpret_cast<char*>(get.body + 68), 42);
  EXPECT_EQ(rec, std::string("ABCDE") + std::string(37, '\0'));
  Req next(131);
  qor::st_i32(next.body + 64, 1);
  next.run();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(next.body + 68), 42), rec);
  Req item(35);
  item.body[0] = 2;
  qor::st_i16(item.body + 1, 1);
  item.run();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(item.body + 3), 32), std::string("S") + std::string(31, '\0'));
}

namespace {

// Clients in several processes adding records at once: none is lost and no
// id is given twice.
TEST(Oplogsrv, ConcurrentClientsInSeveralProcessesLoseNoRecord) {
  qortest::TempWorkspace ws;
  constexpr int kProcs = 4, kEach = 60;
  std::vector<pid_t> pids;
  for (int p = 0; p < kProcs; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kEach; ++i) {
        Req add(102);
        std::string r = record(1, p, i);
        std::memcpy(add.body + 68, r.data(), 42);
        add.run();
      }
      ::_exit(0);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int code = qor::proc::wait(pid, 20000);
    if (code < 0) qor::proc::terminate(pid);
    EXPECT_EQ(code, 0);
  }
  auto st = oplogsrv::load();
  EXPECT_EQ(st.records.size(), size_t(kProcs * kEach));
  EXPECT_EQ(st.last_id, kProcs * kEach);
}

}  // namespace

namespace {

// Work packages kept after everything else: a state written before them
// reads with none and keeps its records when they are added.
TEST(Oplogsrv, WorkPackagesAddedToAnOlderState) {
  qortest::TempWorkspace ws;
  write_short_state(qor::Workspace::run_dir() / "oplogsrv.dat");
  EXPECT_TRUE(oplogsrv::load().work_indexes.empty());
  oplogsrv::add_work_entry(2, 77, 7);
  oplogsrv::set_current_index(2);
  oplogsrv::set_command_name(8801, "YOTEN");
  const oplogsrv::State st = oplogsrv::load();
  EXPECT_EQ(st.records.size(), 1u);
  ASSERT_EQ(st.work_indexes.size(), 2u);
  EXPECT_TRUE(st.work_indexes[0].empty());
  ASSERT_EQ(st.work_indexes[1].size(), 1u);
  EXPECT_EQ(st.work_indexes[1][0].operation_id, 77);
  EXPECT_EQ(st.work_indexes[1][0].work_number, 7);
  EXPECT_EQ(st.current_index, 2);
  EXPECT_EQ(st.commands.at(8801), "YOTEN");
}

// Two host sessions start from what the workspace keeps; their new ids come
// from the workspace's counter, and each writes back only what it changed.
TEST(Oplogsrv, SessionsWriteBackTheirOwnChanges) {
  qortest::TempWorkspace ws;
  const int32_t kept = oplogsrv::add_record(record(1, 1, 1));  // outside any session
  const int32_t gone = oplogsrv::add_record(record(1, 2, 2));
  oplogsrv::set_mode_item(16, 1);
  struct Session {
    explicit Session(const char* key) { qor::set_session_key(key); }
    ~Session() { qor::set_session_key(nullptr); }
  };
  oplogsrv::State seed_a, seed_b;
  int32_t id_a = 0, id_b = 0;
  {
    Session a("100-1");
    seed_a = oplogsrv::load();
    EXPECT_EQ(seed_a.records.size(), 2u);
    id_a = oplogsrv::add_record(record(1, 3, 3));
    oplogsrv::set_mode_item(16, 2);
    oplogsrv::fill_selection(7, {id_a});
  }
  {
    Session b("200-2");
    seed_b = oplogsrv::load();
    EXPECT_TRUE(seed_b.sel.empty()) << "another session's selection is not seen";
    EXPECT_EQ(seed_b.modes.at(16), 1);
    id_b = oplogsrv::add_record(record(1, 4, 4));
    Req del(140);
    qor::st_i32(del.body + 64, gone);
    del.run();
  }
  EXPECT_NE(id_a, id_b);
  EXPECT_EQ(oplogsrv::load().records.size(), 2u) << "nothing written back yet";
  {
    Session a("100-1");
    oplogsrv::keep_session_changes(seed_a);
  }
  {
    Session b("200-2");
    oplogsrv::keep_session_changes(seed_b);
  }
  const oplogsrv::State after = oplogsrv::load();
  EXPECT_EQ(after.records.count(kept), 1u);
  EXPECT_EQ(after.records.count(gone), 0u);
  EXPECT_EQ(after.records.count(id_a), 1u);
  EXPECT_EQ(after.records.count(id_b), 1u);
  EXPECT_EQ(after.modes.at(16), 2);
  EXPECT_TRUE(after.sel.empty()) << "a session's selection goes with it";
  EXPECT_EQ(after.last_id, std::max(id_a, id_b));
}

}  // namespace
