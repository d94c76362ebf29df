// SXFBATCH as a calling program uses it: a parameter file, the program run
// on the offscreen platform without a window system, the results read back
// from the file; the run's converters are the real SXFIMPRT and the
// SXFEXPT stand-in, installed in the workspace's program folder.
#include <qcore/clock.h>
#include <qcore/file_lock.h>
#include <qcore/paths.h>
#include <qcore/run_log.h>
#include <qcore/process.h>
#include <qcore/settings.h>
#include <sxfbatch/run.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using qor::reg::Hive;

namespace {

const std::string kBin = std::getenv("QOR_BIN");
const std::string kFixtures = std::string(std::getenv("QOR_SOURCE")) + "/platform/common_lib/tests/fixtures";

fs::path host(const char* p) { return qor::host_path(p).path; }

class SxfBatch : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(host("A:\\PROG"));
    for (const char* name : {"SXFIMPRT", "SXFEXPT", "SXFMSGVW"})
      fs::create_symlink(kBin + "/" + name, host("A:\\PROG") / name);
    qortest::write_suite_file("A:\\PROG\\SXFIMPRT.INI", "");
    qortest::write_suite_file("A:\\PROG\\SXFEXPT.INI", "[CADTOSXF]\r\n");
    qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "QorPROGS", "A:\\PROG");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
    qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
    qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
    fs::create_directories(host("B:\\OUT"));
    fs::create_directories(host("B:\\IN"));
  }

  // SXFBATCH with the arguments; its exit code.
  // `platform` "xcb" with no display: only what needs no window system
  // can answer.
  static int batch(const std::vector<std::string>& args, const char* platform = "offscreen") {
    std::vector<std::string> argv{kBin + "/SXFBATCH"};
    argv.insert(argv.end(), args.begin(), args.end());
    qor::proc::SpawnOptions opt;
    opt.env = {{"QT_QPA_PLATFORM", platform}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const pid_t pid = qor::proc::spawn(argv, opt);
    return qor::proc::wait(pid, 12000);
  }
  static std::string param(const char* section, const char* key) {
    return qor::ini::get_or(host("B:\\P.INI"), section, key, "<none>");
  }
  static void exporter(const char* mode, uint32_t code) {
    qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\SXFEXPT", "Mode", mode);
    qor::reg::set_dword(Hive::CurrentUser, "SOFTWARE\\Qor\\SXFEXPT", "ExitCode", code);
  }

  qortest::TempWorkspace ws;
};

}  // namespace

TEST_F(SxfBatch, ParameterModeWritesEachResultBack) {
  // Export type 1 with the stand-in set to exit 0 (writing), to exit 12,
  // and to write nothing; section 2 has no SOURCE: skipped, and the three
  // entries are written back renumbered 1 to 3.
  qortest::write_suite_file("B:\\IN\\a.001", "drawing");
  qortest::write_suite_file("B:\\IN\\b.001", "drawing");
  qortest::write_suite_file("B:\\IN\\c.001", "drawing");
  struct Mode {
    const char* mode;
    uint32_t code;
    const char* result;
    const char* errcode;
  } modes[] = {{"write", 0, "0", "0"}, {"write", 12, "-9", "12"}, {"nothing", 0, "-5", "0"}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(std::string(m.mode) + " " + std::to_string(m.code));
    fs::remove_all(host("B:\\OUT"));
    fs::create_directories(host("B:\\OUT"));
    qortest::write_suite_file("B:\\P.INI",
                              "[COMMON]\r\nTYPE=1\r\nAUTOSTT=2\r\nOUT=B:\\OUT\r\nCOUNT=4\r\n"
                              "[1]\r\nSOURCE=B:\\IN\\a.001\r\n[2]\r\nSOURCE=\r\nDEST=skipped.sfc\r\n"
                              "[3]\r\nSOURCE=B:\\IN\\b.001\r\n[4]\r\nSOURCE=B:\\IN\\c.001\r\n");
    exporter(m.mode, m.code);
    ASSERT_EQ(batch({"/pB:\\P.INI"}), 0);
    EXPECT_EQ(param("COMMON", "COUNT"), "3");
    EXPECT_EQ(param("COMMON", "TYPE"), "1");
    EXPECT_EQ(param("COMMON", "OUT"), "B:\\OUT");
    const char* sources[] = {"B:\\IN\\a.001", "B:\\IN\\b.001", "B:\\IN\\c.001"};
    const char* dests[] = {"a.sfc", "b.sfc", "c.sfc"};
    for (int i = 0; i < 3; ++i) {
      const std::string s = std::to_string(i + 1);
      EXPECT_EQ(param(s.c_str(), "SOURCE"), sources[i]);
      EXPECT_EQ(param(s.c_str(), "DEST"), dests[i]);
      EXPECT_EQ(param(s.c_str(), "RESULT"), m.result);
      EXPECT_EQ(param(s.c_str(), "ERRCODE"), m.errcode);
    }
    EXPECT_EQ(param("4", "SOURCE"), "B:\\IN\\c.001") << "above COUNT: as it was";
    EXPECT_EQ(param("4", "RESULT"), "<none>");
    EXPECT_EQ(fs::exists(host("B:\\OUT\\a.sfc")), m.code == 0 && m.mode[0] == 'w');
  }
  // The stand-in had the front end's command line.
  const std::string args = qortest::read_file(qor::run_log_path("sxfexpt.log"));
  EXPECT_NE(args.find("\"B:\\IN\\a.001\" \"B:\\OUT\\a.sfc\" \"-pA:\\PROG\\SXFEXPT.INI\" \"-fSFC\" \"-lB:\\OUT\\a.log\" \"-NT\""),
            std::string::npos)
      << args;
}

TEST_F(SxfBatch, ImportsWithTheRealConverterAndRefusesBadCommandLines) {
  fs::copy_file(kFixtures + "/line.sfc", host("B:\\IN\\line.sfc"));
  qortest::write_suite_file("B:\\IN\\bad.sfc", "not an SXF file");
  qortest::write_suite_file("B:\\P.INI",
                            "[COMMON]\r\nTYPE=3\r\nAUTOSTT=2\r\nOUT=B:\\OUT\r\nCOUNT=3\r\n"
                            "[1]\r\nSOURCE=B:\\IN\\line.sfc\r\n[2]\r\nSOURCE=B:\\IN\\bad.sfc\r\n"
                            "[3]\r\nSOURCE=B:\\IN\\none.sfc\r\n");
  // A file that does not exist stops the run before it starts (-2).
  ASSERT_EQ(batch({"-PB:\\P.INI"}), 0);
  EXPECT_EQ(param("3", "RESULT"), "-2");
  EXPECT_EQ(param("1", "RESULT"), "-1");
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\line.001")));
  qor::ini::write_string(host("B:\\P.INI"), "COMMON", "COUNT", "2");
  ASSERT_EQ(batch({"-PB:\\P.INI"}), 0);
  EXPECT_EQ(param("1", "RESULT"), "0");
  EXPECT_EQ(param("1", "DEST"), "line.001");
  EXPECT_EQ(param("2", "RESULT"), "-9");
  EXPECT_NE(param("2", "ERRCODE"), "0");
  EXPECT_TRUE(fs::exists(host("B:\\OUT\\line.001")));
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\bad.001")));
  // The logs were this run's own: gone at the end.
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\line.log")));

  const std::string before = qortest::read_file(host("B:\\P.INI"));
  EXPECT_EQ(batch({"/p"}), 256 - 4);
  EXPECT_EQ(batch({"/p"}, "xcb"), 256 - 4) << "no display needed";
  EXPECT_EQ(batch({"/pB:\\NONE.INI"}), 256 - 4);
  {
    // Another front end holds the workspace: this one ends at once.
    qor::FileLock other(qor::Workspace::run_dir() / "sxfbatch.lock");
    EXPECT_EQ(batch({"/pB:\\P.INI"}), 1);
    EXPECT_EQ(batch({"/pB:\\P.INI"}, "xcb"), 1);
  }
  EXPECT_EQ(qortest::read_file(host("B:\\P.INI")), before);
}

namespace {

struct Stopper {
  sxfbatch::SxfCvtMng* cvt;
  std::atomic<bool>* terminate;
  fs::path drawing;  // the file being written, or its folder
  bool seen = false;
  std::string prefix = {};  // with a folder: the name the file begins with
};

bool being_written(const Stopper& s) {
  if (s.prefix.empty()) return fs::exists(s.drawing);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(s.drawing, ec))
    if (e.path().filename().string().rfind(s.prefix, 0) == 0) return true;
  return false;
}

void* stop_when_writing(void* arg) {
  auto* s = static_cast<Stopper*>(arg);
  for (int i = 0; i < 2000 && !s->seen; ++i) {
    s->seen = being_written(*s);
    if (!s->seen) qor::sleep_ms(2);
  }
  s->terminate->store(true);
  s->cvt->stop();
  return nullptr;
}

}  // namespace

TEST_F(SxfBatch, AStopDuringAConversionLeavesNoOutput) {
  // A sheet of many lines: the converter is still writing when its work
  // drawing appears (the drawing itself is put in place only when whole).
  std::string sfc = qortest::read_file(kFixtures + "/line.sfc");
  const size_t at = sfc.rfind("/*SXF", sfc.find("#900"));
  ASSERT_NE(at, std::string::npos);
  std::string lines;
  for (int i = 0; i < 40000; ++i)
    lines += "/*SXF\r\n#" + std::to_string(1000 + i) + " = line_feature('1','1','1','1','0.0','" +
             std::to_string(i) + ".0','100.0','50.0')\r\nSXF*/\r\n";
  sfc.insert(at, lines);
  qortest::write_suite_file("B:\\IN\\big.sfc", sfc);
  sxfbatch::TypeMng types;
  types.set_current(3);
  sxfbatch::DataMng list(types);
  list.add_file("B:\\IN\\big.sfc");
  sxfbatch::SxfCvtMng cvt;
  std::atomic<bool> terminate{false};
  Stopper s{&cvt, &terminate, host("B:\\OUT"), false, "~SX"};
  pthread_t t;
  ASSERT_EQ(pthread_create(&t, nullptr, stop_when_writing, &s), 0);
  sxfbatch::RunHooks hooks;
  hooks.terminate = &terminate;
  EXPECT_TRUE(sxfbatch::run_list(list, types, cvt, "B:\\OUT", hooks));
  pthread_join(t, nullptr);
  EXPECT_TRUE(s.seen) << "stopped while the drawing was being written";
  EXPECT_EQ(list.entries()[0].result, -5);
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\big.001")));
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\big.log")));

  // The export converter stopped while it writes: neither its output nor
  // its log stays.
  exporter("wait", 0);
  qortest::write_suite_file("B:\\IN\\plan.001", "drawing");
  types.set_current(1);
  list.clear();
  list.add_file("B:\\IN\\plan.001");
  terminate = false;
  Stopper e{&cvt, &terminate, host("B:\\OUT") / "plan.sfc"};
  ASSERT_EQ(pthread_create(&t, nullptr, stop_when_writing, &e), 0);
  EXPECT_TRUE(sxfbatch::run_list(list, types, cvt, "B:\\OUT", hooks));
  pthread_join(t, nullptr);
  EXPECT_TRUE(e.seen);
  EXPECT_EQ(list.entries()[0].result, -5);
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\plan.sfc")));
  EXPECT_FALSE(fs::exists(host("B:\\OUT\\plan.log")));
}
