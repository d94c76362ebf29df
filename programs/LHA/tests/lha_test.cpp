#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "lzh/lzh.h"
#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

int RunLha(const fs::path& folder, const std::string& args) {
  const std::string cmd = "cd '" + folder.string() + "' && '" + std::string(LHA_EXE) + "' " + args + " >/dev/null 2>&1";
  const int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(Lha, PacksTheFolderAndUnpacksIt) {
  qortest::TempDir tmp;
  const fs::path stage = tmp.path() / "stage";
  fs::create_directories(stage / u8"図面" / "SUB");
  qortest::write_file(stage / "A.INI", "[x]\r\n");
  qortest::write_file(stage / fs::path(u8"図面") / "SUB" / "B.DAT", "bee");
  fs::create_symlink("/etc/passwd", stage / "LINK");
  ASSERT_EQ(RunLha(stage, "a -rxcmn BACK.LZH *"), 0);

  std::vector<lzh::Member> members;
  ASSERT_EQ(lzh::ListArchive(stage / "BACK.LZH", members), lzh::Result::Ok);
  std::vector<std::string> names;
  for (const auto& m : members) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.INI", "図面", "図面\\SUB", "図面\\SUB\\B.DAT"}))
      << "the link and the archive itself stay out";

  const fs::path out = tmp.path() / "out";
  fs::create_directories(out);
  ASSERT_EQ(RunLha(out, "x -rxcmn ../stage/BACK.LZH"), 0);
  EXPECT_EQ(qortest::read_file(out / "A.INI"), "[x]\r\n");
  EXPECT_EQ(qortest::read_file(out / fs::path(u8"図面") / "SUB" / "B.DAT"), "bee");
  EXPECT_FALSE(fs::exists(out / "LINK"));

  // An archive named by an absolute host path is not taken for a switch.
  const fs::path abs = tmp.path() / "ABS.LZH";
  ASSERT_EQ(RunLha(out, "a /rxcmn '" + abs.string() + "' '*'"), 0);
  EXPECT_TRUE(fs::is_regular_file(abs));
  EXPECT_FALSE(fs::exists(out / "*"));

  EXPECT_EQ(RunLha(out, "x -rxcmn ../missing.lzh"), 2);
  EXPECT_EQ(RunLha(out, "q"), 1);
}

// Runs of "a" killed at moments spread over a run leave their temporaries
// beside the archive; the next run removes them, packs none of them and
// leaves a whole archive. QOR_LHA_KILLS sets the number of kills (8 by
// default).
TEST(Lha, TheNextRunRemovesWhatKilledRunsLeft) {
  qortest::TempDir tmp;
  const fs::path stage = tmp.path() / "stage";
  fs::create_directories(stage);
  std::string big;
  for (int64_t i = 0; i < 400000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  qortest::write_file(stage / "BIG.DAT", big);
  qortest::write_file(stage / "SMALL.INI", "[x]\r\n");
  const int64_t t0 = qor::now_ns();
  ASSERT_EQ(RunLha(stage, "a -rxcmn BACK.LZH *"), 0);
  const int64_t run_us = (qor::now_ns() - t0) / 1000;
  const char* env = std::getenv("QOR_LHA_KILLS");
  const int kills = env ? std::atoi(env) : 8;
  for (int k = 0; k < kills; ++k) {
    qor::proc::SpawnOptions o;
    o.cwd = stage.string();
    const pid_t pid = qor::proc::spawn({LHA_EXE, "a", "-rxcmn", "BACK.LZH", "*"}, o);
    ASSERT_GT(pid, 0);
    ::usleep(useconds_t(run_us * (k % 10 + 1) / 11));
    ::kill(pid, SIGKILL);
    qor::proc::wait(pid);
  }
  ASSERT_EQ(RunLha(stage, "a -rxcmn BACK.LZH *"), 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(stage)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"BACK.LZH", "BIG.DAT", "SMALL.INI"}));
  std::vector<lzh::Member> members;
  ASSERT_EQ(lzh::ListArchive(stage / "BACK.LZH", members), lzh::Result::Ok);
  ASSERT_EQ(members.size(), 2u);
  const fs::path out = tmp.path() / "out";
  fs::create_directories(out);
  ASSERT_EQ(RunLha(out, "x -rxcmn ../stage/BACK.LZH"), 0);
  EXPECT_EQ(qortest::read_file(out / "BIG.DAT"), big);
}

// Unpacks killed at moments spread over a run leave a member's temporary
// ("<file>.lzh.<process>.<n>") in the target folder; the next complete
// unpack removes every one of them, and never the temporary of an unpack
// under way (one that a replacement holds locked), nor a file of a name
// like a temporary's without its tail.
TEST(Lha, TheNextUnpackRemovesWhatKilledUnpacksLeft) {
  qortest::TempDir tmp;
  const fs::path stage = tmp.path() / "stage";
  fs::create_directories(stage / "SUB");
  std::string big;
  for (int64_t i = 0; i < 400000; ++i) big += std::to_string(i * 7919 % 100003) + ",";
  qortest::write_file(stage / "SUB" / "BIG.DAT", big);
  qortest::write_file(stage / "SMALL.INI", "[x]\r\n");
  ASSERT_EQ(RunLha(stage, "a -rxcmn ../BACK.LZH *"), 0);
  const fs::path out = tmp.path() / "out";
  fs::create_directories(out);
  const int64_t t0 = qor::now_ns();
  ASSERT_EQ(RunLha(out, "x -rxcmn ../BACK.LZH"), 0);
  const int64_t run_us = (qor::now_ns() - t0) / 1000;
  auto temporaries = [&] {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
      const std::string n = e.path().filename().string();
      if (n.find(".lzh") != std::string::npos) found.push_back(fs::relative(e.path(), out).string());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const char* env = std::getenv("QOR_LHA_KILLS");
  const int kills = env ? std::atoi(env) : 30;
  int left = 0;
  for (int k = 0; k < kills && left < 3; ++k) {
    qor::proc::SpawnOptions o;
    o.cwd = out.string();
    const pid_t pid = qor::proc::spawn({LHA_EXE, "x", "-rxcmn", "../BACK.LZH"}, o);
    ASSERT_GT(pid, 0);
    ::usleep(useconds_t(run_us * (k % 10 + 1) / 11));
    ::kill(pid, SIGKILL);
    qor::proc::wait(pid);
    if (!temporaries().empty()) ++left;
  }
  EXPECT_GT(left, 0) << "no kill met a member's temporary: the moments missed the runs";
  // An unpack under way holds its temporary; a file named as the old form
  // of a temporary is somebody's file.
  const fs::path held = out / "SUB" / "BIG.DAT.lzh.999999.1";
  qortest::write_file(held, "being written");
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  qortest::write_file(out / "SMALL.INI.lzh", "kept");
  ASSERT_EQ(RunLha(out, "x -rxcmn ../BACK.LZH"), 0);
  EXPECT_EQ(temporaries(), (std::vector<std::string>{"SMALL.INI.lzh", "SUB/BIG.DAT.lzh.999999.1"}));
  ::close(fd);
  EXPECT_EQ(qortest::read_file(out / "SUB" / "BIG.DAT"), big);
  EXPECT_EQ(qortest::read_file(out / "SMALL.INI"), "[x]\r\n");
}

// Host names that are not UTF-8 are packed by their bytes when they read
// as code page 932 (a 0x5C trail byte splits nothing) and come back whole;
// a name without a code page 932 form, bytes that are no text, or two
// host names of one member name are refused with a word naming the file,
// and no archive is made.
TEST(Lha, HostNamesAreStoredWholeOrRefused) {
  const std::string hyo = "\x95\x5C.TXT", so = "\x83\x5C";  // 表.TXT, ソ in code page 932 bytes
  {
    qortest::TempDir tmp;
    const fs::path stage = tmp.path() / "stage";
    qortest::write_file(stage / hyo, "hyo");
    qortest::write_file(stage / so / "X.TXT", "so");
    qortest::write_file(stage / fs::path(u8"能.TXT"), "no");
    ASSERT_EQ(RunLha(stage, "a -rxcmn ../N.LZH *"), 0);
    std::vector<lzh::Member> members;
    ASSERT_EQ(lzh::ListArchive(tmp.path() / "N.LZH", members), lzh::Result::Ok);
    std::vector<std::string> names;
    for (const auto& m : members) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ソ", "ソ\\X.TXT", "能.TXT", "表.TXT"}));
    const fs::path out = tmp.path() / "out";
    fs::create_directories(out);
    ASSERT_EQ(RunLha(out, "x -rxcmn ../N.LZH"), 0);
    EXPECT_EQ(qortest::read_file(out / fs::path(u8"表.TXT")), "hyo");
    EXPECT_EQ(qortest::read_file(out / fs::path(u8"ソ") / "X.TXT"), "so");
    EXPECT_EQ(qortest::read_file(out / fs::path(u8"能.TXT")), "no");
  }
  const struct {
    const char* what;
    std::vector<std::string> files;
    const char* says;
  } refused[] = {
      {"no code page 932 form", {"A.TXT", reinterpret_cast<const char*>(u8"\U0001F600.TXT")},
       ": the name has no code page 932 form"},
      {"two names without a form", {reinterpret_cast<const char*>(u8"\u00E9.TXT"), reinterpret_cast<const char*>(u8"\u00E8.TXT")},
       ": the name has no code page 932 form"},
      {"bytes that are no text", {"\xFF\xFE.TXT"}, "(bytes neither UTF-8 nor code page 932)"},
      {"a folder without a form", {reinterpret_cast<const char*>(u8"\u00E9/A.TXT")}, ": the name has no code page 932 form"},
      {"one name twice", {hyo, reinterpret_cast<const char*>(u8"表.TXT")}, "(a name in code page 932 bytes) are one name in the archive"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    qortest::TempDir tmp;
    const fs::path stage = tmp.path() / "stage";
    fs::create_directories(stage);
    for (const std::string& f : c.files) qortest::write_file(stage / f, "x");
    const std::string cmd = "cd '" + stage.string() + "' && '" + std::string(LHA_EXE) + "' a -rxcmn ../R.LZH '*' 2>&1";
    std::string said;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buf[512];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
      const int st = ::pclose(p);
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 2) << said;
    }
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("nothing was packed"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(tmp.path() / "R.LZH"));
  }
}

}  // namespace
