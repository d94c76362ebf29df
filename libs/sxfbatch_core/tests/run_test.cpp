// The checks before a run and the run itself, with converters that are
// small scripts in the program folder: each writes what the test's mode
// file asks (the destination and its log, nothing, an exit code, or the
// destination and log and then a wait until it is ended).
#include <qcore/clock.h>
#include <qcore/paths.h>
#include <qcore/settings.h>
#include <sxfbatch/run.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace sxfbatch;

namespace {

// The converter: $2 the destination, $5 or $6 "-l" and the log (import:
// $5, export: $6). The mode is read from B:\MODE.
const char kScript[] = R"SH(#!/bin/sh
ws=$QOR_WORKSPACE/drives/B
dest=$ws/OUT/$(basename "$(printf '%s' "$2" | tr '\\' '/')")
for a in "$@"; do case $a in -l*) log=$ws/OUT/$(basename "$(printf '%s' "${a#-l}" | tr '\\' '/')");; esac; done
printf '%s\n' "$*" >> "$ws/ARGS"
mode=$(cat "$ws/MODE")
case $mode in
write) echo drawing > "$dest"; printf '[USER]\r\nA=1\r\n' > "$log"; exit 0;;
nothing) exit 0;;
wait) echo partial > "$dest"; printf '[USER]\r\n' > "$log"; touch "$ws/STARTED"; exec sleep 30;;
*) printf '[ERROR]\r\nMESSAGE=x\r\n' > "$log"; exit "$mode";;
esac
)SH";

class SxfBatchRun : public testing::Test {
 protected:
  void SetUp() override {
    qor::reg::set_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "QorPROGS", "A:\\PROG");
    for (const char* name : {"A:\\PROG\\SXFIMPRT", "A:\\PROG\\SXFEXPT"}) {
      qortest::write_suite_file(name, kScript);
      fs::permissions(qor::host_path(name).path, fs::perms::owner_all);
    }
    qortest::write_suite_file("A:\\PROG\\SXFIMPRT.INI", "");
    qortest::write_suite_file("A:\\PROG\\SXFEXPT.INI", "");
    qortest::write_suite_file("B:\\IN\\a.sfc", "sxf");
    qortest::write_suite_file("B:\\IN\\b.sfc", "sxf");
    qortest::write_suite_file("B:\\IN\\c.sfc", "sxf");
    fs::create_directories(host("B:\\OUT"));
    types.set_current(3);
    cvt.setup({}, {});
  }
  static fs::path host(const char* p) { return qor::host_path(p).path; }
  static void mode(const char* m) { qortest::write_suite_file("B:\\MODE", m); }
  Dialogs answering(bool yes) {
    return {[this](const std::string& t) { told.push_back(t); },
            [this, yes](const std::string& t, bool) {
              asked.push_back(t);
              return yes;
            }};
  }

  qortest::TempWorkspace ws;
  TypeMng types;
  DataMng list{types};
  SxfCvtMng cvt;
  std::vector<std::string> told, asked;
};

}  // namespace

// The application key of the export settings: nothing to write without a
// version; a file that cannot be written (a folder stands in its place)
// answers false.
TEST_F(SxfBatchRun, ApplicationKeyThatCannotBeWrittenIsAnswered) {
  const auto file = qor::host_path(cvt.export_settings()).path;
  EXPECT_TRUE(cvt.set_application_key(""));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_FALSE(cvt.set_application_key("5.2"));
  std::filesystem::remove(file);
  ASSERT_TRUE(cvt.set_application_key("5.2"));
  EXPECT_EQ(qor::ini::get_or(file, "CADTOSXF", "APPLICATION", ""), "Tessara+ Ver5.2");
}

TEST_F(SxfBatchRun, ExitCodesBecomeResultsAndProgressRuns) {
  list.add_file("B:\\IN\\a.sfc");
  list.add_file("B:\\IN\\b.sfc");
  list.add_file("B:\\IN\\c.sfc");
  ASSERT_TRUE(start_check(list, cvt, "B:\\OUT", false, answering(true)));
  EXPECT_TRUE(told.empty());
  std::vector<int> percents;
  std::vector<std::string> shown;
  std::atomic<bool> terminate{false};
  RunHooks hooks;
  hooks.progress = [&](const std::string& s, const std::string& d, int i, int n) {
    percents.push_back(progress_percent(i, n));
    shown.push_back(s + ">" + d);
    mode(i == 0 ? "write" : i == 1 ? "12" : "nothing");
  };
  hooks.terminate = &terminate;
  EXPECT_FALSE(run_list(list, types, cvt, "B:\\OUT", hooks));
  EXPECT_EQ(percents, (std::vector<int>{16, 49, 82}));
  EXPECT_EQ(progress_percent(3, 3), 100);
  EXPECT_EQ(progress_percent(0, 0), 0);
  EXPECT_EQ(shown[0], "a.sfc>a.001");
  const auto& e = list.entries();
  EXPECT_EQ(e[0].result, 0);
  EXPECT_EQ(e[1].result, -9);
  EXPECT_EQ(e[1].error_code, 12);
  EXPECT_EQ(e[2].result, -5);
  EXPECT_EQ(list.result_text(e[0], "B:\\OUT"), "正常終了(ログ)");
  EXPECT_EQ(qor::ini::get_or(host("B:\\OUT\\a.log"), "FILE", "SXFFILE", ""), "B:\\IN\\a.sfc");
  const std::string args = qortest::read_file(host("B:\\ARGS"));
  EXPECT_EQ(args.substr(0, args.find('\n')),
            "B:\\IN\\a.sfc B:\\OUT\\a.001 -pA:\\PROG\\SXFIMPRT.INI -lB:\\OUT\\a.log -NT");

  // A second run converts nothing: every entry keeps its result or is
  // converted again only when it is not 0.
  percents.clear();
  list.entries()[1].result = 0;
  list.entries()[2].result = 0;
  EXPECT_FALSE(run_list(list, types, cvt, "B:\\OUT", hooks));
  EXPECT_EQ(percents.size(), 3u);
  EXPECT_EQ(list.entries()[0].result, 0);
}

TEST_F(SxfBatchRun, ChecksAndQuestionsBeforeARun) {
  // Empty list, no output folder, a file as output folder.
  EXPECT_FALSE(start_check(list, cvt, "B:\\OUT", false, answering(true)));
  list.add_file("B:\\IN\\a.sfc");
  EXPECT_FALSE(start_check(list, cvt, "", false, answering(true)));
  qortest::write_suite_file("B:\\FILE", "x");
  EXPECT_FALSE(start_check(list, cvt, "B:\\FILE", false, answering(true)));
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0], "変換するファイルを指定してください。");
  EXPECT_EQ(told[1], "保存先を指定してください。");
  EXPECT_EQ(told[2], "［B:\\FILE］の名前のファイルが既に存在します。\n保存先フォルダ名を変更してください。");
  // A missing folder: No leaves it missing, Yes makes it with its parents.
  EXPECT_FALSE(start_check(list, cvt, "B:\\NEW\\SUB", false, answering(false)));
  EXPECT_FALSE(fs::exists(host("B:\\NEW")));
  EXPECT_TRUE(start_check(list, cvt, "B:\\NEW\\SUB", false, answering(true)));
  EXPECT_TRUE(fs::is_directory(host("B:\\NEW\\SUB")));
  // No destination: asked; Yes runs the others.
  list.add_file("B:\\IN\\b.sfc");
  list.entries()[1].destination.clear();
  asked.clear();
  EXPECT_TRUE(start_check(list, cvt, "B:\\OUT", false, answering(true)));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(list.entries()[1].result, -6);
  mode("write");
  run_list(list, types, cvt, "B:\\OUT", {});
  EXPECT_EQ(list.entries()[0].result, 0);
  EXPECT_EQ(list.entries()[1].result, -6);
  // An existing destination the user added is asked about; two equal ones
  // refuse the run.
  list.entries()[0].result = -1;
  list.entries()[1].destination = "b.001";
  asked.clear();
  EXPECT_FALSE(start_check(list, cvt, "B:\\OUT", false, answering(false)));
  EXPECT_EQ(asked.back(), "変換先ファイルが既に存在しているデータがあります。\nファイルを上書きしてもよろしいですか？");
  list.entries()[0].destination = "new.001";
  list.entries()[1].destination = "NEW.001";
  EXPECT_FALSE(start_check(list, cvt, "B:\\OUT", false, answering(true)));
  EXPECT_EQ(told.back(), "変換先ファイル名に同一ファイル名を設定しているデータがあります。\nファイル名を変更してください。");
  EXPECT_EQ(list.entries()[0].result, -7);
  EXPECT_EQ(list.entries()[1].result, -7);
  // Missing converters and settings.
  fs::remove(host("A:\\PROG\\SXFEXPT"));
  told.clear();
  EXPECT_FALSE(start_check(list, cvt, "B:\\OUT", false, answering(true)));
  EXPECT_EQ(told.back(), "変換モジュールの起動に失敗しました。");
}

namespace {

struct Stopper {
  SxfCvtMng* cvt;
  std::atomic<bool>* terminate;
  fs::path started;
};

void* stop_when_started(void* arg) {
  auto* s = static_cast<Stopper*>(arg);
  for (int i = 0; i < 400 && !fs::exists(s->started); ++i) qor::sleep_ms(10);
  s->terminate->store(true);
  s->cvt->stop();
  return nullptr;
}

}  // namespace

TEST_F(SxfBatchRun, AStopEndsTheConverterAndLeavesNothingOfIt) {
  for (int type : {3, 1}) {
    SCOPED_TRACE(type);
    types.set_current(type);
    list.clear();
    fs::remove(host("B:\\STARTED"));
    list.add_entry({"B:\\IN\\a.sfc", "", "x.out", "", "", -1, 0, false});
    list.add_entry({"B:\\IN\\b.sfc", "", "y.out", "", "", -1, 0, false});
    qortest::write_suite_file("B:\\OUT\\keep.log", "the user's");
    mode("wait");
    std::atomic<bool> terminate{false};
    Stopper s{&cvt, &terminate, host("B:\\STARTED")};
    pthread_t t;
    ASSERT_EQ(pthread_create(&t, nullptr, stop_when_started, &s), 0);
    RunHooks hooks;
    hooks.terminate = &terminate;
    EXPECT_TRUE(run_list(list, types, cvt, "B:\\OUT", hooks));
    pthread_join(t, nullptr);
    EXPECT_EQ(list.entries()[0].result, -5);
    EXPECT_EQ(list.entries()[1].result, -1) << "not reached";
    EXPECT_FALSE(fs::exists(host("B:\\OUT\\x.out")));
    EXPECT_FALSE(fs::exists(host("B:\\OUT\\x.log")));
    EXPECT_TRUE(fs::exists(host("B:\\OUT\\keep.log")));
  }
}

TEST_F(SxfBatchRun, ACrashedConverterFailsWithItsCode) {
  qortest::write_suite_file("A:\\PROG\\SXFIMPRT", "#!/bin/sh\nkill -SEGV $$\n");
  list.add_file("B:\\IN\\a.sfc");
  run_list(list, types, cvt, "B:\\OUT", {});
  EXPECT_EQ(list.entries()[0].result, -9);
  EXPECT_EQ(list.entries()[0].error_code, 128 + 11);
  // A converter that cannot be started leaves -5.
  fs::permissions(host("A:\\PROG\\SXFIMPRT"), fs::perms::owner_exec, fs::perm_options::remove);
  list.entries()[0].result = -1;
  run_list(list, types, cvt, "B:\\OUT", {});
  EXPECT_EQ(list.entries()[0].result, -5);
}
