// The run of the drawing-writer task: the real SECLNDRW (from the build's
// program folder) logs each request it is sent. No drawing is lent here, so
// it writes nothing; the library's entity block is not linked, so every id
// queued is 0 (the ids themselves are checked under the host, in
// tests/e2e_drawlink).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4appkit/drawlink.h"

namespace {

namespace fs = std::filesystem;

class DrawLink : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
    log_ = ws_.root() / "calls.log";
    ::setenv("QOR_CALL_LOG", log_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("QOR_CALL_LOG"); }

  // The requests SECLNDRW saw, one per line ("11 500 0 0", "99").
  std::vector<std::string> seen() {
    std::istringstream in(qortest::read_file(log_));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
      if (l.rfind("SECLNDRW ", 0) == 0 && l != "SECLNDRW no drawing") lines.push_back(l.substr(9));
    return lines;
  }

  qortest::TempWorkspace ws_;
  fs::path log_;
};

using Lines = std::vector<std::string>;

TEST_F(DrawLink, IdsGoInBatchesOfAtMost500BeforeTheEnd) {
  STT_DRF();
  for (int i = 0; i < 1200; ++i) WRT_DRF(1, i + 1);
  END_DRF();
  EXPECT_EQ(seen(), (Lines{"11 500 0 0", "11 500 0 0", "11 200 0 0", "99"}));
  END_DRF();  // a second end does nothing
  EXPECT_EQ(seen().size(), 4u);
}

TEST_F(DrawLink, UndoBracketsKeepTheQueueInOrder) {
  STT_DRF();
  for (int i = 0; i < 3; ++i) WRT_DRF(1, -(i + 1));
  UNDOE_DRF();  // the queue goes before the end of the block
  for (int i = 0; i < 3; ++i) WRT_DRF(1, i + 1);
  UNDOS_DRF();  // the start of a block goes first, the ids later
  END_DRF();
  EXPECT_EQ(seen(), (Lines{"11 3 0 0", "4", "3", "11 3 0 0", "99"}));
}

TEST_F(DrawLink, EmptyRunAndCallsOutsideARun) {
  WRT_DRF(1, 5);  // nothing runs yet: no task is started
  UNDOS_DRF();
  UNDOE_DRF();
  END_DRF();
  EXPECT_EQ(seen(), Lines{});
  STT_DRF();
  END_DRF();
  EXPECT_EQ(seen(), Lines{"99"});
}

}  // namespace
