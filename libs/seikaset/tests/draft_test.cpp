// Layout drawings: a fresh base name from the file service within a
// bounded number of tries, the deletion of a whole result set that touches
// no file of another base, the reordering of target files and the work
// table of the entities in an area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "framework/framework.h"
#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

bool exists(const std::string& name) { return L_FSTAT(qor::PStr(name).raw()); }
std::string base() {
  uint8_t b[81] = {};
  GET_SEIKA_BASE(b);
  return std::string(qor::pstr_view(b));
}

// The file service, except that every user name it hands out is "SAME".
class SameNameSession : public nubex::RequestSession {
 protected:
  void handle(std::vector<nubex::Bytes>& request, nubex::Reply& reply) override {
    uint8_t block[flsvc::kBlockSize] = {};
    std::memcpy(block, request[0].data(), std::min(request[0].size(), flsvc::kBlockSize));
    if (qor::ld_i16(block) == 99) qor::pstr_set(block + 4, "SAME", 80);
    else flsvc::serve(block);
    reply.send(block, flsvc::kBlockSize);
  }
};

class Draft : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::string(1, qor::current_drive()) + ":\\OPER";
    flsvc::set_folder(5, folder_);
    std::filesystem::create_directories(qor::host_path(folder_).path);
  }
  void TearDown() override { nubex::unregister_server("FLSVC"); }
  void touch(const std::string& name) { qortest::write_suite_file(name.c_str(), "x"); }
  qortest::TempWorkspace ws_;
  std::string folder_;
};

TEST_F(Draft, NewDraftTakesAFreshNameWithoutALayout) {
  nubex::register_server("FLSVC", flsvc::make_server());
  touch(folder_ + "\\QU000001.ZTL");  // the first name is taken
  ASSERT_EQ(OPN_MKDRAFT(-1), 0);
  EXPECT_EQ(base(), folder_ + "\\QU000002");
  EXPECT_EQ(qortest::read_file(qor::host_path("SEIKA_DB.CTL").path), folder_ + "\\QU000002\r\n");
  CLS_MKDRAFT3();
  EXPECT_FALSE(exists("SEIKA_DB.CTL"));
}

// A service that hands out one name again and again: the names get the
// number of the try, and the search ends after a bounded number of tries.
TEST_F(Draft, RepeatedNamesAreNumberedAndTheSearchEnds) {
  nubex::register_server("FLSVC", nubex::make_server([](const nubex::ClientInfo&) {
                           return std::unique_ptr<nubex::Session>(new SameNameSession);
                         }));
  touch(folder_ + "\\SAME.ZTL");
  for (int i = 1; i <= 5; ++i) touch(folder_ + "\\SAME" + std::to_string(i) + ".ZTL");
  ASSERT_EQ(OPN_MKDRAFT2(-1), 0);
  EXPECT_EQ(base(), folder_ + "\\SAME6");

  for (int i = 6; i < 100; ++i) touch(folder_ + "\\SAME" + std::to_string(i) + ".ZTL");
  DEL_SEIKA_FNAME();
  EXPECT_EQ(OPN_MKDRAFT(-1), 1);
  EXPECT_FALSE(exists("SEIKA_DB.CTL"));
}

// The whole set of the base name goes, and nothing else: not the files of
// another base, not the target files, not the default set's files when
// the control file names a base that is refused.
TEST_F(Draft, DeletingASetRemovesOnlyItsOwnFiles) {
  const std::string b = folder_ + "\\B";
  ASSERT_EQ(DEF_SEIKA_FNAME(qor::PStr(b).raw()), 0);
  ASSERT_EQ(STT_MKDRAFT(), 0);
  uint8_t frame[ZKAKU_FRAME] = {}, extra[ZKAKU_EXTRA] = {}, place[ZKAKU_PLACE] = {};
  int32_t st = 0;
  PUT_ZUKAKU_INF(12, frame, extra, place, &st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(END_MKDRAFT(), 0);
  const std::vector<std::string> own = {".Z00", ".Z01", ".Z12", ".QLY", ".KH0", ".KH3", ".KH5"};
  const std::vector<std::string> others = {b + ".A01", b + ".KH6", folder_ + "\\C.Z01", "SEIKAWRK.QLY",
                                           "SEIKAWRK.ZTL"};
  for (const auto& e : own) touch(b + e);
  for (const auto& o : others) touch(o);
  ASSERT_EQ(DED_MKDRAFT(), 0);
  for (const auto& e : own) EXPECT_FALSE(exists(b + e)) << e;
  EXPECT_FALSE(exists(b + ".ZTL"));
  EXPECT_FALSE(exists("SEIKA_DB.CTL"));
  for (const auto& o : others) EXPECT_TRUE(exists(o)) << o;

  qortest::write_suite_file("SEIKA_DB.CTL", "..\\SEIKAWRK\r\n");
  EXPECT_EQ(DED_MKDRAFT(), 1);
  for (const auto& o : others) EXPECT_TRUE(exists(o)) << o;
  EXPECT_TRUE(exists("SEIKA_DB.CTL"));
}

// Pages reordered 1, 2, 3 -> 3, 1, 2: no file is overwritten on the way.
TEST_F(Draft, TargetFilesFollowReorderedPages) {
  const std::string b = folder_ + "\\R";
  ASSERT_EQ(DEF_SEIKA_FNAME(qor::PStr(b).raw()), 0);
  for (char c : {'A', 'B', 'C'}) qortest::write_suite_file((b + "." + c + "03").c_str(), std::string(1, c));
  RENS_MKF_TERGET_INF(3, 3);
  EXPECT_FALSE(exists(b + ".A03"));
  RENE_MKF_TERGET_INF(1, 3);
  RENE_MKF_TERGET_INF(2, 1);
  RENE_MKF_TERGET_INF(3, 2);
  EXPECT_EQ(qortest::read_file(qor::host_path(b + ".C03").path), "A");
  EXPECT_EQ(qortest::read_file(qor::host_path(b + ".A03").path), "B");
  EXPECT_EQ(qortest::read_file(qor::host_path(b + ".B03").path), "C");
}

// The entities of the elements met by an area, each once.
TEST_F(Draft, WorkTableOfTheEntitiesInAnArea) {
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "B:\\AREA.DRW"), 0);
  const double lines[4][4] = {{0, 0, 10, 0}, {1, 1, 5, 5}, {2, 2, 3, 3}, {100, 100, 110, 100}};
  for (const auto& l : lines) DB_LINE_APUT(dbcb, 0, 1, 0, 1, 1, 0, 0, 0, l[0], l[1], l[2], l[3]);
  const int32_t entity[4] = {7, 9, 7, 11};
  for (int32_t e = 1; e <= 4; ++e) {
    uint8_t block[736] = {};
    qor::st_i16(block, 47);
    qor::st_i32(block + 286, e);
    qor::st_i32(block + 290, entity[e - 1]);
    ASSERT_TRUE(y4dbcal::control(dbcb, block));
  }
  QDB_DBCB(dbcb);
  DBCAL_PICK_AREA area{0, -1, -1, 20, 20, 0};
  EXPECT_EQ(SET_ZUKAKU_KUKEI(reinterpret_cast<const uint8_t*>(&area)), 0);
  std::vector<int32_t> ids;
  RDS_WORK_EID();
  for (int32_t id = -1; ids.size() < 10;) {
    RDE_WORK_EID(&id);
    if (id == 0) break;
    ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 9}));
  QDB_DBCB(nullptr);
  DB_CLOSE(dbcb);
}

// A set closed without an operation is recorded in a "SEIKA_00" sheet and
// an operation record; opening that operation makes its base name current
// again, from the operation folder, and draws its frames.
class Recorded : public Draft {
 protected:
  void SetUp() override {
    Draft::SetUp();
    nubex::register_server("FLSVC", flsvc::make_server());
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    SDBM_LNK(&sdbm_);
    SET_SDBM(&sdbm_);
    nubex::register_server("OPLOGSRV", oplogsrv::make_server());
    SET_OCB(ocb_);
    std::memset(&PROGRAM_OCB, 0, sizeof PROGRAM_OCB);
    OPRC_LNK(&PROGRAM_OCB);
  }
  void TearDown() override {
    OPRC_UNLNK(&PROGRAM_OCB);
    DEL_OCB(ocb_);
    SDBM_UNLNK(&sdbm_);
    nubex::unregister_server("OPLOGSRV");
    nubex::unregister_server(shtdbmgr::kServerName);
    Draft::TearDown();
    nubex::reset_process_state();
  }
  TCB sdbm_{};
  uint8_t ocb_[64] = {};
};

TEST_F(Recorded, ClosedSetIsRecordedAndOpenedAgain) {
  flsvc::Form form;
  form.app_name = "AREAPLAN";
  flsvc::put_form(3, form);
  ASSERT_EQ(DEF_SEIKA_FNAME(qor::PStr(folder_ + "\\B").raw()), 0);
  ASSERT_EQ(STT_MKDRAFT(), 0);
  uint8_t paper[ZKAKU_PAPER] = {3};
  PUT_MKF_ZMN_INF(paper);
  uint8_t frame[ZKAKU_FRAME] = {}, extra[ZKAKU_EXTRA] = {}, place[ZKAKU_PLACE] = {};
  qor::st_f64(frame + 2, 100);
  qor::st_f64(frame + 10, 100);
  qor::st_f64(place + 40, 1000);
  ASSERT_EQ(PUT_MKF_ZUK_INF2(1, frame, extra, place), 0);
  ASSERT_EQ(END_MKDRAFT(), 0);

  ASSERT_EQ(CLS_MKDRAFT(7, -1), 0);
  EXPECT_FALSE(exists("SEIKA_DB.CTL"));
  int32_t id = 0;
  std::string rec;
  for (const auto& [i, r] : oplogsrv::load().records)
    if (!r.empty() && r[0] == 3) id = i, rec = r;
  ASSERT_GT(id, 0);
  ASSERT_EQ(rec.size(), 42u);
  const auto* b = reinterpret_cast<const uint8_t*>(rec.data());
  EXPECT_EQ(qor::ld_i16(b + 1), 7);
  EXPECT_EQ(qor::ld_i32(b + 3), 3);
  EXPECT_GT(qor::ld_i32(b + 7), 0);
  EXPECT_EQ(qor::pstr_view(b + 11), "AREAPLAN");
  EXPECT_EQ(b[20], 0);
  EXPECT_EQ(qor::pstr_view(b + 21), "平面図作成");

  // Opened again, with the frames drawn into the drawing (not by the "2"
  // form).
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "B:\\RECORDED.DRW"), 0);
  QDB_DBCB(dbcb);
  uint8_t name[17] = {};
  MKD_PNAME_FM_ZNO(1, name);
  int32_t set = -1;
  ASSERT_EQ(OPN_MKDRAFT2(id), 0);
  EXPECT_EQ(base(), folder_ + "\\B");
  SCH_SET_NAME(dbcb, name, &set);
  EXPECT_EQ(set, -1);
  DEL_SEIKA_FNAME();
  ASSERT_EQ(OPN_MKDRAFT(id), 0);
  EXPECT_EQ(base(), folder_ + "\\B");
  SCH_SET_NAME(dbcb, name, &set);
  EXPECT_GT(set, 0);
  // The second close form keeps the frames.
  EXPECT_EQ(CLS_MKDRAFT2(8, id), 0);
  SCH_SET_NAME(dbcb, name, &set);
  EXPECT_GT(set, 0);
  EXPECT_FALSE(exists("SEIKA_DB.CTL"));
  QDB_DBCB(nullptr);
  DB_CLOSE(dbcb);
}

}  // namespace

namespace {

// A base name ending in the byte 0x5C ("表") is recorded and opened again
// whole.
TEST_F(Recorded, ABaseNameEndingInByte5CIsOpenedAgainWhole) {
  flsvc::Form form;
  form.app_name = "AREAPLAN";
  flsvc::put_form(3, form);
  ASSERT_EQ(DEF_SEIKA_FNAME(qor::PStr(folder_ + "\\表").raw()), 0);
  ASSERT_EQ(STT_MKDRAFT(), 0);
  uint8_t paper[ZKAKU_PAPER] = {3};
  PUT_MKF_ZMN_INF(paper);
  ASSERT_EQ(END_MKDRAFT(), 0);
  ASSERT_EQ(CLS_MKDRAFT(7, -1), 0);
  int32_t id = 0;
  for (const auto& [i, r] : oplogsrv::load().records)
    if (!r.empty() && r[0] == 3) id = i;
  ASSERT_GT(id, 0);
  DEL_SEIKA_FNAME();
  ASSERT_EQ(OPN_MKDRAFT2(id), 0);
  EXPECT_EQ(base(), folder_ + "\\表");
}

}  // namespace
