// The task EKINDTSK opens the relational table of an entity kind through
// the servers qorhost serves over the session's socket: the kind and its
// table definition from ELMSRV, the folders from FLSVC.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> pstr(const std::string& s) {
  std::vector<uint8_t> v(256, 0);
  v[0] = uint8_t(s.size());
  std::memcpy(v.data() + 1, s.data(), s.size());
  return v;
}

void put(const char* suite_path, const std::string& text) {
  fs::path p = qor::host_path(suite_path).path;
  fs::create_directories(p.parent_path());
  qortest::write_file(p, text);
}

class EkindE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = std::getenv("QOR_BIN") ? std::getenv("QOR_BIN") : "";
    std::string src = std::getenv("QOR_SOURCE") ? std::getenv("QOR_SOURCE") : "";
    ASSERT_FALSE(bin_.empty());
    ws_ = dir_.path() / "ws";
    std::vector<std::string> init{"--init", "--bin", bin_};
    if (fs::is_directory(fs::path(src) / "share" / "workspace")) {
      init.push_back("--from");
      init.push_back(src + "/share/workspace");
    }
    ASSERT_EQ(qor::proc::run(argv(init)), 0);
    ASSERT_TRUE(qor::Workspace::open(ws_, false));
  }
  void TearDown() override {
    if (server_ > 0) qor::proc::terminate(server_, 2000);
    qor::Workspace::close();
  }
  std::vector<std::string> argv(std::vector<std::string> args) {
    std::vector<std::string> v{bin_ + "/qorhost", "--workspace", ws_.string()};
    v.insert(v.end(), args.begin(), args.end());
    return v;
  }
  bool serve() {
    qor::proc::SpawnOptions opt;
    opt.env = {{"QOR_LENT_DRAWING", ""}};
    server_ = qor::proc::spawn(argv({"serve"}), opt);
    for (int i = 0; i < 200; ++i) {
      if (nubex::server_running("ELMSRV") && nubex::server_running(flsvc::kServerName)) return true;
      ::usleep(50000);
    }
    return false;
  }
  struct Run {
    int code;
    std::string out;
  };
  Run run_task(const char* kind) {
    fs::path out = dir_.path() / "out.txt";
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    qor::proc::SpawnOptions opt;
    opt.stdout_fd = fd;
    pid_t pid = qor::proc::spawn({bin_ + "/EKINDTSK", kind}, opt);
    ::close(fd);
    int code = qor::proc::wait(pid, 30000);
    if (code < 0) qor::proc::terminate(pid);
    return {code, qortest::read_file(out)};
  }

  qortest::TempDir dir_;
  fs::path ws_;
  std::string bin_;
  pid_t server_ = -1;
};

}  // namespace

TEST_F(EkindE2e, TaskOpensTheKindsTableOverTheHostsSocket) {
  flsvc::set_folder(12, "B:\\ENV");
  flsvc::set_folder(10, "B:\\SHEET");
  flsvc::set_folder(16, "B:\\WORK");
  put("B:\\ENV\\KINDNAME.INF", "F_KND,37,面\r\nE_KND,204,画地,3\r\nE_KND,101,測点\r\n"
                               "E_TBL,3,画地情報,KAKUCHI.DEF\r\n");
  put("B:\\SHEET\\KAKUCHI.DEF", "SELECT->1\r\n画地情報.DBZ,\"Ｎｏ\"\r\n");
  fs::create_directories(qor::host_path("B:\\WORK").path);
  // The table with two records, where the task opens it by its bare name:
  // the root of drive C, the current folder a task starts in.
  RDB_FIELD_DEF f{};
  std::string name = "Ｎｏ";
  f.name[0] = uint8_t(name.size());
  std::memcpy(f.name + 1, name.data(), name.size());
  f.type = 'N';
  f.width = 5;
  int32_t st = -1;
  RDB_FULLNAME_GEN(1, &f, pstr("C:\\画地情報.DBZ").data(), &st);
  ASSERT_EQ(st, 0);
  RDB_TABLE_BLOCK t{};
  RDB_ACCESS_START(&t);
  RDB_FULLNAME_OPN(&t, pstr("C:\\画地情報.DBZ").data(), &st);
  ASSERT_EQ(st, 0);
  for (int32_t no : {3, 1}) {
    uint8_t rec[512];
    std::memset(rec, ' ', sizeof rec);
    RDB_FIELD_PUT(&t, rec, 1, &no, &st);
    RDB_ADD(&t, rec, &st);
    ASSERT_EQ(st, 0);
  }
  RDB_CLS(&t, &st);
  RDB_ACCESS_END(&t);

  ASSERT_TRUE(serve());
  Run r = run_task("204");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "open 0 keys 2 close 0\n");
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\WORK\\画地情報.IDX").path));
  // A kind without a table opens nothing.
  r = run_task("101");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "open 1 keys -1 close -1\n");
}
