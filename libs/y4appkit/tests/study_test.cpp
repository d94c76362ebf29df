// Study files: the index and the records in the current folder, and the
// session's study lock.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "qcore/clock.h"
#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4appkit/study.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> record_of(int16_t id, uint8_t fill) {
  std::vector<uint8_t> r(kStudyRecordSize, fill);
  qor::st_i16(r.data(), id);
  return r;
}

void put(int16_t id, uint8_t fill) {
  STUDY_ENTRY e{};
  OPN_STUDY(&e, id);
  auto r = record_of(id, fill);
  PUT_STUDY(&e, r.data());
  CLS_STUDY(&e);
}

// The record of a study, or an empty vector when GET_STUDY answers 1.
std::vector<uint8_t> get(int16_t id) {
  STUDY_ENTRY e{};
  OPN_STUDY(&e, id);
  std::vector<uint8_t> r(kStudyRecordSize, 0xEE);
  int32_t result = -1;
  GET_STUDY(&e, r.data(), &result);
  if (result != 0) {
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r, std::vector<uint8_t>(kStudyRecordSize, 0xEE)) << "record left as it was";
    return {};
  }
  return r;
}

std::string file(const char* name) { return qortest::read_file(qor::host_path(name).path); }

int16_t slot(const std::string& idx, int n) { return qor::ld_i16(idx.data() + 2 * (n - 1)); }

class Study : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws_;
};

TEST_F(Study, FirstStoreMakesBothFilesAndReadsBack) {
  EXPECT_TRUE(get(7).empty()) << "no files: no record";
  put(7, 0x11);
  const std::string idx = file("APSTUDYS.IDX"), bin = file("APSTUDYS.BIN");
  ASSERT_EQ(idx.size(), 2048u);
  EXPECT_EQ(slot(idx, 1), 7);
  EXPECT_EQ(slot(idx, 2), 0);
  EXPECT_EQ(bin.size(), 128u);
  EXPECT_EQ(get(7), record_of(7, 0x11));
  EXPECT_TRUE(get(8).empty()) << "a study never stored";
}

TEST_F(Study, SecondStudyTakesSlotTwoAndAStoreAgainOverwrites) {
  put(7, 0x11);
  put(-3, 0x22);
  put(7, 0x33);
  const std::string idx = file("APSTUDYS.IDX"), bin = file("APSTUDYS.BIN");
  EXPECT_EQ(slot(idx, 1), 7);
  EXPECT_EQ(slot(idx, 2), -3);
  EXPECT_EQ(slot(idx, 3), 0);
  EXPECT_EQ(bin.size(), 256u);
  EXPECT_EQ(get(7), record_of(7, 0x33));
  EXPECT_EQ(get(-3), record_of(-3, 0x22));
  STUDY_ENTRY e{};
  OPN_STUDY(&e, -3);
  std::vector<uint8_t> r(128);
  int32_t result = 0;
  GET_STUDY(&e, r.data(), &result);
  EXPECT_EQ(e.recno, 2);
  EXPECT_EQ(e.block, 1);
}

TEST_F(Study, StudyPastTheFirstBlockOpensASecondBlock) {
  for (int id = 1; id <= 1025; ++id) put(int16_t(id), uint8_t(id));
  const std::string idx = file("APSTUDYS.IDX");
  ASSERT_EQ(idx.size(), 4096u);
  EXPECT_EQ(slot(idx, 1024), 1024);
  EXPECT_EQ(slot(idx, 1025), 1025);
  EXPECT_EQ(slot(idx, 1026), 0);
  EXPECT_EQ(file("APSTUDYS.BIN").size(), 1025u * 128);
  STUDY_ENTRY e{};
  OPN_STUDY(&e, 1025);
  std::vector<uint8_t> r(128);
  int32_t result = 1;
  GET_STUDY(&e, r.data(), &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(e.recno, 1025);
  EXPECT_EQ(e.block, 2);
  EXPECT_EQ(r, record_of(1025, uint8_t(1025)));
  EXPECT_EQ(get(1024), record_of(1024, uint8_t(1024)));
}

TEST_F(Study, IdZeroIsNeverStored) {
  put(0, 0x44);
  EXPECT_FALSE(fs::exists(qor::host_path("APSTUDYS.IDX").path));
  EXPECT_FALSE(fs::exists(qor::host_path("APSTUDYS.BIN").path));
}

// A record file shorter than its index gives no record, never another
// study's bytes.
TEST_F(Study, CutRecordFileGivesNoRecord) {
  put(1, 0x01);
  put(2, 0x02);
  fs::resize_file(qor::host_path("APSTUDYS.BIN").path, 128 + 60);
  EXPECT_EQ(get(1), record_of(1, 0x01));
  EXPECT_TRUE(get(2).empty());
}

// A store waits for the study lock another program holds, so two stores
// never take one slot.
TEST_F(Study, StoreWaitsForTheSessionLock) {
  put(1, 0x01);
  auto lock = std::make_unique<qor::FileLock>(qor::Workspace::run_dir() / "apstudys.lock");
  ASSERT_TRUE(lock->held());
  std::thread other([] { put(2, 0x02); });
  qor::sleep_ms(200);
  EXPECT_EQ(file("APSTUDYS.BIN").size(), 128u) << "nothing stored while the lock is held";
  lock.reset();
  other.join();
  EXPECT_EQ(get(2), record_of(2, 0x02));
}

// Many stores of two processes at once: every study keeps its own record.
TEST_F(Study, ParallelStoresOfTwoProcessesKeepEveryStudy) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int id = 1; id <= 200; id += 2) put(int16_t(id), uint8_t(id));
    ::_exit(0);
  }
  for (int id = 2; id <= 200; id += 2) put(int16_t(id), uint8_t(id));
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  for (int id = 1; id <= 200; ++id) EXPECT_EQ(get(int16_t(id)), record_of(int16_t(id), uint8_t(id))) << id;
  EXPECT_EQ(file("APSTUDYS.BIN").size(), 200u * 128);
}

}  // namespace
