// The task EKINDTSK opens the relational table of an entity kind through
// the servers qorhost serves over the session's socket: the kind and its
// table definition from ELMSRV, the folders from FLSVC.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/kind_table.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

class EkindE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
  }
  bool serve() { return host_.serve({"ELMSRV", flsvc::kServerName}, {{"QOR_LENT_DRAWING", ""}}); }
  qortest::Run run_task(const char* kind) { return host_.run({host_.bin() + "/EKINDTSK", kind}); }

  qortest::HostWorkspace host_;
};

}  // namespace

TEST_F(EkindE2e, TaskOpensTheKindsTableOverTheHostsSocket) {
  flsvc::set_folder(12, "B:\\ENV");
  flsvc::set_folder(10, "B:\\SHEET");
  flsvc::set_folder(16, "B:\\WORK");
  qortest::write_suite_file("B:\\ENV\\KINDNAME.INF", "F_KND,37,面\r\nE_KND,204,画地,3\r\nE_KND,101,測点\r\n"
                               "E_TBL,3,画地情報,KAKUCHI.DEF\r\n");
  qortest::write_suite_file("B:\\SHEET\\KAKUCHI.DEF", "SELECT->1\r\n画地情報.DBZ,\"Ｎｏ\"\r\n");
  fs::create_directories(qor::host_path("B:\\WORK").path);
  // The table with two records, where the task opens it by its bare name:
  // the root of drive C, the current folder a task starts in.
  ASSERT_EQ(qortest::make_kind_table({3, 1}), 0);

  ASSERT_TRUE(serve());
  qortest::Run r = run_task("204");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "open 0 keys 2 close 0\n");
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\WORK\\画地情報.IDX").path));
  // A kind without a table opens nothing.
  r = run_task("101");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "open 1 keys -1 close -1\n");
}
