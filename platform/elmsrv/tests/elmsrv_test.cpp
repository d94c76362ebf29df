#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "elmsrv/elmsrv.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

using namespace qor::edb;

namespace {

std::vector<uint8_t> pstr(const std::string& s, size_t cap = 41) {
  std::vector<uint8_t> v(cap);
  pstr_put(v.data(), cap, s);
  return v;
}

class ElmsrvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
    dir = ws.root() / "drawing.qdb";
  }
  void TearDown() override {
    if (linked) {
      request(12);
      SRVUNLNK(link());
    }
    nubex::unregister_server("ELMSRV");
    nubex::reset_process_state();
  }
  TCB* link() { return reinterpret_cast<TCB*>(edb); }
  // One exchange as the library makes it; `args` are written at 1538.
  uint8_t* request(int16_t code, const std::vector<std::pair<size_t, std::vector<uint8_t>>>& args = {}) {
    std::memset(req, 0, sizeof req);
    std::memcpy(req, edb, kEdbSize);
    qor::st_i16(req + 1536, code);
    for (const auto& [off, bytes] : args) std::memcpy(req + off, bytes.data(), bytes.size());
    SRVLCK(link());
    P_SEND(link(), req, 2050);
    P_RECV(link(), req, 2050);
    SRVUNLCK(link());
    std::memcpy(edb, req, kEdbSize);
    return req;
  }
  void start(std::shared_ptr<nubex::Server> server) {
    nubex::register_server("ELMSRV", std::move(server));
    ASSERT_EQ(SRVLNK2(link(), "ELMSRV  "), 0);
    linked = true;
    request(11);
    EDB_BLK_ALC(edb);
  }
  static std::vector<uint8_t> i32(int32_t v) {
    std::vector<uint8_t> b(4);
    qor::st_i32(b.data(), v);
    return b;
  }
  int32_t append(int jk, int fk, int32_t fip, const std::string& name) {
    EREC r{};
    r.JK = int16_t(jk);
    r.FK = int8_t(fk);
    r.FIP = fip;
    r.OPRC_ID = -1;
    pstr_put(r.ENM, sizeof r.ENM, name);
    EDB_EOD(edb);
    std::vector<uint8_t> rec(sizeof r);
    std::memcpy(rec.data(), &r, sizeof r);
    request(32, {{1544, rec}});
    int32_t id = 0;
    return EDB_RTN(edb, &id) == 0 ? id : 0;
  }

  qortest::TempWorkspace ws;
  fs::path dir;
  uint8_t edb[kEdbSize] = {};
  uint8_t req[2050] = {};
  bool linked = false;
};

}  // namespace

TEST_F(ElmsrvTest, ChangesThroughTheServerAreReadByTheLibrary) {
  start(elmsrv::make_server(dir));
  EXPECT_EQ(store_ref(edb), fs::weakly_canonical(dir));
  int32_t e = append(101, 1, 5, "     3#KUI");
  ASSERT_GT(e, 0);
  auto name = pstr("3");
  EDB_NSEEK(edb, 1, name.data());
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_EQ(id, e);

  // The server's own position and result requests on the same block.
  request(27, {{1540, i32(e)}});
  uint8_t* r = request(21);
  EXPECT_EQ(qor::ld_i16(r + 1538), 0);
  EXPECT_EQ(qor::ld_i32(r + 1540), e);
  r = request(31);
  EREC got{};
  std::memcpy(&got, r + 1544, sizeof got);
  EXPECT_EQ(got.FIP, 5);

  // A child: added, changed, read by the library, found from its id.
  GREC g{204, 0, e, -1};
  std::vector<uint8_t> gb(sizeof g);
  std::memcpy(gb.data(), &g, sizeof g);
  r = request(42, {{1542, gb}});
  int32_t child = qor::ld_i32(r + 1538);
  EXPECT_GT(child, e);
  EXPECT_EQ(r[1554], 0);
  g.MEN_INF = 2;
  std::memcpy(gb.data(), &g, sizeof g);
  r = request(43, {{1538, i32(child)}, {1542, gb}});
  EXPECT_EQ(r[1554], 0);
  GREC back{};
  uint8_t flag = 0;
  EDB_GREP(edb, child, &back, &flag);
  EXPECT_EQ(back.MEN_INF, 2);
  r = request(71, {{1538, i32(child)}});
  EXPECT_EQ(qor::ld_i32(r + 1542), e);

  // The read request answers the record's fields at their offsets.
  r = request(49, {{1538, i32(child)}});
  EXPECT_EQ(qor::ld_i16(r + 1542), 101);
  EXPECT_EQ(qor::ld_i32(r + 1546), -1);
  EXPECT_EQ(pstr_text(r + 1551, 41), "     3#KUI");
  EXPECT_EQ(r[1592], 1);
  EXPECT_EQ(qor::ld_i32(r + 1593), 5);
  EXPECT_EQ(r[1597] & 1, 0);

  // Names and numbers.
  r = request(61, {{1538, {1}}, {1539, i32(3)}});
  EXPECT_EQ(pstr_text(r + 1560, 41), "     3#KUI");
  r = request(90, {{1538, {1}}});
  EXPECT_EQ(qor::ld_i32(r + 1539), 4);
  r = request(91, {{1538, {1}}, {1539, i32(3)}});
  EXPECT_EQ(qor::ld_i32(r + 1539), 4);

  // The delete takes the children along.
  request(33, {{1540, i32(e)}});
  EDB_GREP(edb, child, &back, &flag);
  EXPECT_EQ(flag & 1, 1);
  EDB_NSEEK(edb, 1, name.data());
  EXPECT_NE(EDB_RTN(edb, &id), 0);
  r = request(44, {{1538, i32(child)}});
  EXPECT_EQ(r[1554], 1);
}

TEST_F(ElmsrvTest, SearchRequestsMoveTheBlockOnlyForTheirSender) {
  start(elmsrv::make_server(dir));
  int32_t a = append(101, 1, 7, "     1#A");
  append(104, 37, 7, "     1#A");
  uint8_t copy[kEdbSize];
  EDB_POS(edb, a);
  std::memcpy(copy, edb, kEdbSize);
  request(51, {{1538, {37}}, {1539, i32(-7)}});
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_NE(id, a);
  EXPECT_EQ(EDB_RTN(copy, &id), 0);
  EXPECT_EQ(id, a);
  request(54, {{1538, {1}}, {1539, pstr("     1#A")}});
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_EQ(id, a);
}

TEST_F(ElmsrvTest, RangeWalksVisitNumbersAndNamesInOrder) {
  start(elmsrv::make_server(dir));
  int32_t n9 = append(101, 1, 1, "     9#");
  int32_t n7 = append(101, 1, 2, "     7#X");
  append(104, 37, 1, "     8#");
  int32_t p1 = append(101, 1, 3, "    20#P1");
  int32_t p3 = append(101, 1, 4, "    21#P3");
  auto walk = [&] {
    std::vector<int32_t> ids;
    for (int i = 0; i < 10; ++i) {
      int32_t id = qor::ld_i32(request(147) + 1538 + 45);
      if (id <= 0) break;
      ids.push_back(id);
    }
    return ids;
  };
  std::vector<uint8_t> fk1 = {1, 0};
  request(145, {{1538, fk1}, {1540, {0}}, {1541, i32(9)}, {1545, i32(7)}});
  EXPECT_EQ(walk(), (std::vector<int32_t>{n9, n7}));
  request(146, {{1538, fk1}, {1540, {0}}, {1549, pstr("P01", 17)}, {1566, pstr("P3", 17)}});
  EXPECT_EQ(walk(), (std::vector<int32_t>{p1, p3}));
  request(146, {{1538, fk1}, {1540, {0}}, {1549, pstr("P1", 17)}, {1566, pstr("Q3", 17)}});
  EXPECT_TRUE(walk().empty());
}

TEST_F(ElmsrvTest, KindRequestsAnswerFromTheDefinitionFile) {
  fs::path env = qor::Workspace::drive_root('B') / "ENV";
  fs::create_directories(env);
  flsvc::set_folder(12, "B:\\ENV");
  qortest::write_file(env / "KINDNAME.INF",
                      "! kinds of the survey\r\n"
                      "F_KND,1,測点\r\n"
                      "E_KND,101,測点,0\r\n"
                      "E_KND,204,\"画地 A,B\",3\r\n"
                      "E_KND,105,あいうえおかきくけX測点\r\n"
                      "E_TBL,3,画地情報,KAKUCHI.DEF\r\n"
                      "E_KND,0,零\r\n"
                      "##\r\n"
                      "E_KND,301,後,1\r\n");
  start(elmsrv::make_server(dir));
  auto i16 = [](int16_t v) {
    std::vector<uint8_t> b(2);
    qor::st_i16(b.data(), v);
    return b;
  };
  auto kind = [&](uint8_t* r) { return std::vector<uint8_t>(r + 1544, r + 1569); };
  const std::vector<uint8_t> none(25, 0);

  // A known kind: its code, its name (code page 932, quoted blanks and
  // commas kept) and its table; a long name loses the whole character that
  // would not fit in 20 bytes.
  auto k = kind(request(181, {{1538, i16(204)}}));
  EXPECT_EQ(qor::ld_i16(k.data()), 204);
  EXPECT_EQ(pstr_text(k.data() + 2, 21), "画地 A,B");
  EXPECT_EQ(qor::ld_i16(k.data() + 23), 3);
  k = kind(request(181, {{1538, i16(105)}}));
  EXPECT_EQ(pstr_text(k.data() + 2, 21), "あいうえおかきくけX");
  EXPECT_EQ(qor::ld_i16(k.data() + 23), 0);
  // Unknown kinds (also one after the end mark, and 0) answer a record of zeros.
  for (int16_t jk : {301, 999, 0, -101}) EXPECT_EQ(kind(request(181, {{1538, i16(jk)}})), none) << jk;

  // Count, kinds by position, table names, names by kind.
  EXPECT_EQ(qor::ld_i16(request(182) + 1540), 3);
  std::vector<int16_t> codes;
  for (int16_t n = 0; n <= 4; ++n) codes.push_back(qor::ld_i16(request(183, {{1540, i16(n)}}) + 1538));
  EXPECT_EQ(codes, (std::vector<int16_t>{0, 101, 105, 204, 0}));
  uint8_t* r = request(184, {{1540, i16(3)}});
  EXPECT_EQ(pstr_text(r + 1569, 17), "画地情報");
  EXPECT_EQ(pstr_text(r + 1586, 17), "KAKUCHI.DEF");
  r = request(184, {{1540, i16(4)}});
  EXPECT_EQ(pstr_text(r + 1569, 17), "");
  EXPECT_EQ(pstr_text(r + 1586, 17), "");
  r = request(185, {{1542, i16(101)}});
  EXPECT_EQ(pstr_text(r + 1569, 17), "測点");
  EXPECT_EQ(qor::ld_i16(r + 1540), 0);
  r = request(185, {{1542, i16(7)}});
  EXPECT_EQ(pstr_text(r + 1569, 17), "");
  EXPECT_EQ(qor::ld_i16(r + 1540), 1);
  r = request(186, {{1540, i16(3)}});
  EXPECT_EQ(qor::ld_i16(r + 1538), 0);
  EXPECT_EQ(kind(r), kind(request(181, {{1538, i16(204)}})));
  r = request(186, {{1540, i16(4)}});
  EXPECT_EQ(qor::ld_i16(r + 1538), 1);
  EXPECT_EQ(kind(r), none);

  // A changed file is read again at the next request; no file, no kinds.
  qortest::write_file(env / "KINDNAME.INF", "E_KND,101,点\n");
  k = kind(request(181, {{1538, i16(101)}}));
  EXPECT_EQ(pstr_text(k.data() + 2, 21), "点");
  EXPECT_EQ(qor::ld_i16(request(182) + 1540), 1);
  fs::remove(env / "KINDNAME.INF");
  EXPECT_EQ(kind(request(181, {{1538, i16(101)}})), none);
}

TEST_F(ElmsrvTest, FigureCheckNamesTheOwningEntity) {
  start(elmsrv::make_server(dir));
  append(101, 1, 12, "     1#P");
  int32_t owner = append(107, 38, 12, "     1#S");
  EXPECT_EQ(qor::ld_i32(request(161, {{1538, {38}}, {1539, i32(12)}}) + 1543), owner);
  EXPECT_EQ(qor::ld_i32(request(161, {{1538, {38}}, {1539, i32(13)}}) + 1543), 0);
}

TEST_F(ElmsrvTest, PlainHandlerPadsShortRequests) {
  elmsrv::Handler h(dir);
  std::vector<uint8_t> reply;
  uint8_t start[1538] = {};
  qor::st_i16(start + 1536, 11);
  h.handle(start, sizeof start, reply);
  ASSERT_EQ(reply.size(), 2050u);
  EXPECT_EQ(store_ref(reply.data()), fs::weakly_canonical(dir));
  // The start request names the folder for the figure database too.
  FDB_STT(reply.data() + 512);
  int32_t n = 0;
  FDB_CODRSV(reply.data() + 512, &n);
  FDB_END(reply.data() + 512);
  EXPECT_TRUE(fs::exists(fs::weakly_canonical(dir) / "figure.jnl"));
}

TEST_F(ElmsrvTest, TaskAndHostSeeEachOthersCommittedChanges) {
  auto server = elmsrv::make_server(dir);
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("ELMSRV", server));
  // The host's side: its own entity, filed through the server it serves.
  elmsrv::Handler host(dir);
  std::vector<uint8_t> reply;
  uint8_t q[2050] = {};
  qor::st_i16(q + 1536, 11);
  host.handle(q, sizeof q, reply);
  std::memcpy(edb, reply.data(), kEdbSize);
  EDB_BLK_ALC(edb);
  EDB_EOD(edb);
  std::memcpy(q, edb, kEdbSize);
  qor::st_i16(q + 1536, 32);
  EREC r{};
  r.JK = 101;
  r.FK = 1;
  r.OPRC_ID = -1;
  pstr_put(r.ENM, sizeof r.ENM, "     1#HOST");
  std::memcpy(q + 1544, &r, sizeof r);
  host.handle(q, sizeof q, reply);

  pid_t pid = qor::proc::spawn({std::string(std::getenv("QOR_BIN")) + "/ELMPEER", "     2#TASK",
                                "     1#HOST"});
  ASSERT_GT(pid, 0);
  int rc = qor::proc::wait(pid, 20000);
  if (rc < 0) qor::proc::terminate(pid);
  EXPECT_EQ(rc, 0);  // the task found the host's entity

  // The host reads what the task committed: its entity and its point.
  auto name = pstr("     2#TASK");
  EDB_NSEEK(edb, 1, name.data());
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EREC task{};
  EDB_GET(edb, &task);
  ASSERT_GT(task.FIP, 0);
  FDB_STT(edb + 512);
  double cod[4] = {};
  FDB_CODREP(edb + 512, task.FIP, reinterpret_cast<COD_REC*>(cod));
  EXPECT_EQ(FDB_RTN(edb + 512), 0);
  EXPECT_EQ(cod[0], 12.5);
  FDB_END(edb + 512);
  listener.stop();
}
