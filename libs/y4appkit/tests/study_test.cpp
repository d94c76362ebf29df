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
#include "qcore/text.h"
#include "qortest/plain_io.h"
#include "y4appkit/study.h"
#include "y4conlib/console.h"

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

namespace {

bool logged(const std::string& text) {
  for (const std::string& l : qor::con::call_log())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// A store that cannot be written answers which file failed and leaves
// both files as they were (a new record the index could not take is taken
// back); keep_study says it in the error window, naming the file.
TEST_F(Study, AFailedStoreAnswersItAndLeavesTheFilesAsTheyWere) {
  put(7, 0x11);
  struct {
    const char* what;
    const char* blocked;  // made a folder in place of its file; none: id 0
    int16_t id;
    int32_t want;
    const char* named;
  } cases[] = {
      {"records not writable, stored study", "APSTUDYS.BIN", 7, 1, "APSTUDYS.BIN"},
      {"records not writable, new study", "APSTUDYS.BIN", 8, 1, "APSTUDYS.BIN"},
      {"index not readable, stored study", "APSTUDYS.IDX", 7, 2, "APSTUDYS.IDX"},
      {"index not readable, new study", "APSTUDYS.IDX", 8, 2, "APSTUDYS.IDX"},
      {"id 0", nullptr, 0, 1, "APSTUDYS.BIN"},
  };
  for (const auto& c : cases) {
    const std::string idx = file("APSTUDYS.IDX"), bin = file("APSTUDYS.BIN");
    fs::path moved;
    if (c.blocked) {
      const fs::path p = qor::host_path(c.blocked).path;
      moved = p.string() + ".kept";
      fs::rename(p, moved);
      fs::create_directory(p);
    }
    STUDY_ENTRY e{};
    OPN_STUDY(&e, c.id);
    auto r = record_of(c.id, 0x22);
    EXPECT_EQ(PUT_STUDY(&e, r.data()), c.want) << c.what;
    qor::con::clear_log();
    EXPECT_FALSE(appkit::keep_study(c.id, r.data())) << c.what;
    EXPECT_TRUE(logged(qor::cp932_to_utf8(("条件ファイル " + std::string(c.named) + " が書き込めません。").c_str())))
        << c.what << ::testing::PrintToString(qor::con::call_log());
    if (c.blocked) {
      const fs::path p = qor::host_path(c.blocked).path;
      EXPECT_TRUE(fs::is_directory(p)) << c.what;
      fs::remove(p);
      fs::rename(moved, p);
    }
    EXPECT_EQ(file("APSTUDYS.IDX"), idx) << c.what;
    EXPECT_EQ(file("APSTUDYS.BIN"), bin) << c.what;
  }
  EXPECT_EQ(get(7), record_of(7, 0x11));
  EXPECT_TRUE(get(8).empty());
}
