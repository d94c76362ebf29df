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
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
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

}  // namespace
