// "GR_STUDY.FIL": stores, reads, deletes, damaged files, and two processes
// storing at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "roadcmn/study.h"

namespace {

// Exercises the keyed record file through its store, read, seek and delete calls, and checks the
// raw bytes on disk beside the returned status. Records are 256 bytes and begin with a signed
// 16-bit key; GET_SEEK_NO answers a position counted from 1, or 0 when the key is absent.
std::vector<uint8_t> data(uint8_t fill) { return std::vector<uint8_t>(road::kStudyData, fill); }

std::string file() { return qortest::read_file(qor::host_path("GR_STUDY.FIL").path); }

}  // namespace

TEST(Study, StoreOverwriteAppendGet) {
  qortest::TempWorkspace ws;
  EXPECT_FALSE(road::GR_STUDY_ARI());
  int32_t status = -1;
  // The fill pattern shows that a failed read leaves the caller's buffer as it was.
  auto got = data(0x55);
  road::GR_STUDY_GET(7, got.data(), status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(got, data(0x55));

  road::GR_STUDY_PUT(7, data(1).data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(file().size(), 256u);
  road::GR_STUDY_PUT(7, data(2).data(), status);
  EXPECT_EQ(file().size(), 256u);
  road::GR_STUDY_PUT(-3, data(3).data(), status);
  EXPECT_EQ(file().size(), 512u);
  EXPECT_EQ(road::GET_SEEK_NO(-3), 2);
  EXPECT_EQ(road::GET_SEEK_NO(8), 0);
  road::GR_STUDY_GET(7, got.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(got, data(2));
  EXPECT_EQ(qor::ld_i16(file().data() + 256), -3);
}

TEST(Study, DeleteRemovesEveryRecordOfTheKey) {
  qortest::TempWorkspace ws;
  std::string bytes;
  // Key 5 stands on both sides of key 6, so a delete that stopped at the first match would leave
  // 512 bytes, not 256.
  for (int16_t key : {5, 6, 5}) {
    std::string r(256, static_cast<char>(key));
    qor::st_i16(r.data(), key);
    bytes += r;
  }
  qortest::write_suite_file("GR_STUDY.FIL", bytes);
  int32_t status = -1;
  road::GR_STUDY_DEL(5, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(file(), bytes.substr(256, 256));
  road::GR_STUDY_DEL(5, status);
  EXPECT_EQ(status, 1);
}

TEST(Study, PieceOfARecordIsNeverRead) {
  qortest::TempWorkspace ws;
  std::string bytes(256 + 100, '\0');
  qor::st_i16(bytes.data(), 1);
  qor::st_i16(bytes.data() + 256, 2);  // key of a record cut short
  qortest::write_suite_file("GR_STUDY.FIL", bytes);
  EXPECT_EQ(road::GET_SEEK_NO(2), 0);
  int32_t status = -1;
  // The new record takes the place of the 100-byte piece: 512 bytes in all, not 356 + 256 = 612,
  // which would put later records off their 256-byte steps.
  road::GR_STUDY_PUT(2, data(9).data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(file().size(), 512u);
  EXPECT_EQ(road::GET_SEEK_NO(2), 2);
}

TEST(Study, TwoProcessesStoringAtOnceLoseNoKey) {
  qortest::TempWorkspace ws;
  constexpr int kKeys = 20;
  const pid_t child = ::fork();
  if (child == 0) {
    int32_t s = 0;
    // The child leaves by _exit, so neither the destructor of ws nor the rest of the test run
    // happens twice.
    for (int16_t k = 0; k < kKeys; ++k) road::GR_STUDY_PUT(static_cast<int16_t>(100 + k), data(1).data(), s);
    ::_exit(0);
  }
  int32_t s = 0;
  for (int16_t k = 0; k < kKeys; ++k) road::GR_STUDY_PUT(static_cast<int16_t>(200 + k), data(2).data(), s);
  // The child must have ended before the file is measured: 2 * 20 * 256 = 10240 bytes.
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  EXPECT_EQ(file().size(), static_cast<size_t>(2 * kKeys * 256));
  for (int16_t k = 0; k < kKeys; ++k) {
    EXPECT_GT(road::GET_SEEK_NO(100 + k), 0);
    EXPECT_GT(road::GET_SEEK_NO(200 + k), 0);
  }
}
