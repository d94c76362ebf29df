// DWG output through a converter program: stub converter scripts in the
// program folder or named by the setting, the three command forms, the
// results that count, and what stays behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "core/dwg_convert.h"
#include "dxf/dxfout_cond.h"
#include "core/logfile.h"
#include "core/workfile.h"
#include "dxfout/driver.h"
#include "fixture.h"
#include "qcore/settings.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;

constexpr const char* kKey = "SOFTWARE\\Qor\\QorCNVRTR";

// A converter: records its arguments one a line in ARGS.TXT beside it,
// makes the file of its form (the target of DWGCONVEX, else the source
// with the extension of the type), then does `tail`.
std::string script(const std::string& tail, bool convex) {
  std::string s = "#!/bin/sh\n"
                  "here=$(dirname \"$0\")\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/ARGS.TXT\"\n";
  if (convex) {
    s += "printf 'dwg' > \"$2\"\n";
  } else {
    s += "printf 'dwg' > \"${1%.*}.$2\"\n";
  }
  return s + tail + "\n";
}

class DwgConvert : public cnvtest::CondDrawing {
 protected:
  void SetUp() override {
    CondDrawing::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\CONV\\"));
    std::filesystem::create_directories(host("A:\\CONV\\"));
    const dxfout::Param p{13, 1, 0, 5, 0, 0};
    DXFOUTCONVERTDATASAVE(&p);
  }
  std::filesystem::path put_program(const std::string& suite, const std::string& text) {
    const auto p = host(suite);
    qortest::write_file(p, text);
    ::chmod(p.c_str(), 0755);
    return p;
  }
  std::vector<std::string> args(const std::filesystem::path& program) {
    std::vector<std::string> a;
    std::string all = qortest::read_file(program.parent_path() / "ARGS.TXT"), l;
    for (char c : all) {
      if (c == '\n') {
        a.push_back(l);
        l.clear();
      } else {
        l += c;
      }
    }
    return a;
  }
  int32_t convert(const std::string& target) {
    const qor::PStr name(target);
    int32_t rtn = -1;
    DXFOUTCONVERTMAIN(dbcb, name.raw(), true, 0, &rtn);
    return rtn;
  }
  std::string log() { return qortest::read_file(host(log_name())); }
  // Nothing of the run in its work folder but the folder itself.
  void expect_no_temporaries() {
    qor::PStr dir;
    TEMPDIRECTORYGET(dir.raw());
    for (const char* n : {"########.DXF", "########.DWG"})
      EXPECT_FALSE(std::filesystem::exists(host(dir.str() + n))) << n;
  }
};

TEST_F(DwgConvert, TheThreeFormsOfTheProgramFolder) {
  // The temporary files lie in the run's own work folder.
  char own[16];
  std::snprintf(own, sizeof own, "XC%08X\\", static_cast<unsigned>(::getpid()));
  EXPECT_NE(dxfout::temp_dxf_name().find(own), std::string::npos) << dxfout::temp_dxf_name();
  const std::string tmp_dxf = host(dxfout::temp_dxf_name()).string();
  const std::string tmp_dwg = tmp_dxf.substr(0, tmp_dxf.size() - 3) + "DWG";
  const struct {
    const char* file;
    bool convex;
    std::vector<std::string> want;
  } cases[] = {
      {"DCONVERT", false, {tmp_dxf, "DWG"}},
      {"DWGCONV.EXE", false, {tmp_dxf, "DWG"}},
      {"DWGCONVEX.EXE", true, {tmp_dxf, tmp_dwg, "DWG", "INFILE", "NOSET"}},
  };
  // Each later program takes precedence over the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto prog = put_program(std::string("A:\\CONV\\") + c.file, script("exit 0", c.convex));
    EXPECT_EQ(convert("B:\\OUT.DWG"), 0);
    EXPECT_EQ(args(prog), c.want);
    EXPECT_EQ(qortest::read_file(host("B:\\OUT.DWG")), "dwg");
    expect_no_temporaries();
  }
}

TEST_F(DwgConvert, ResultsOfTheProgram) {
  const struct {
    const char* tail;
    bool leaves_file;
    int32_t want;
  } cases[] = {
      {"exit 3", true, 0},                 // a made file counts, whatever the code
      {"rm -f \"${1%.*}.$2\"; exit 3", false, 3},
      {"kill -9 $$", true, 128 + 9},       // killed: its file is not taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    std::filesystem::remove(host("B:\\OUT.DWG"));
    put_program("A:\\CONV\\DCONVERT", script(c.tail, false));
    LOGOUTINIT();
    EXPECT_EQ(convert("B:\\OUT.DWG"), c.want);
    EXPECT_EQ(std::filesystem::exists(host("B:\\OUT.DWG")), c.want == 0);
    if (c.want != 0) {
      EXPECT_NE(log().find("DWG変換に失敗しました。"), std::string::npos);
      EXPECT_NE(log().find("CODE,S080," + std::to_string(c.want)), std::string::npos);
    }
    expect_no_temporaries();
  }
  // A program that answers 0 without a file: the copy of the missing file
  // fails, and the old target stays.
  qortest::write_file(host("B:\\OUT.DWG"), "old");
  put_program("A:\\CONV\\DCONVERT", script("rm -f \"${1%.*}.$2\"; exit 0", false));
  EXPECT_NE(convert("B:\\OUT.DWG"), 0);
  EXPECT_EQ(qortest::read_file(host("B:\\OUT.DWG")), "old");
  expect_no_temporaries();
}

TEST_F(DwgConvert, TheSettingNamesAProgramWithBlanks) {
  const auto prog = put_program("A:\\MY TOOLS\\conv x.sh", script("exit 0", true));
  // The folder's program is not used while the setting names one.
  put_program("A:\\CONV\\DCONVERT", "#!/bin/sh\nexit 7\n");
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, kKey, kDwgSettingProgram, "A:\\MY TOOLS\\conv x.sh"));
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, kKey, kDwgSettingForm, "DWGCONVEX"));

  // A source whose name holds a blank stays one argument.
  std::filesystem::create_directories(host("B:\\A DIR\\"));
  qortest::write_file(host("B:\\A DIR\\PLAN 1.DXF"), "dxf");
  std::string made;
  EXPECT_EQ(dwg_convert("B:\\A DIR\\PLAN 1.DXF", DwgMake::Dwg, made), 0);
  EXPECT_EQ(made, "B:\\A DIR\\PLAN 1.DWG");
  EXPECT_EQ(args(prog), (std::vector<std::string>{host("B:\\A DIR\\PLAN 1.DXF").string(),
                                                  host("B:\\A DIR\\PLAN 1.DWG").string(), "DWG", "INFILE",
                                                  "NOSET"}));
  // And the other way, for the reader.
  EXPECT_EQ(dwg_convert("B:\\A DIR\\PLAN 1.DWG", DwgMake::Dxf, made), 0);
  EXPECT_EQ(made, "B:\\A DIR\\PLAN 1.DXF");
  EXPECT_EQ(args(prog)[2], "DXF");
}

TEST_F(DwgConvert, NothingConfigured) {
  qortest::write_file(host("B:\\OLD.DWG"), "old");
  EXPECT_EQ(convert("B:\\NEW.DWG"), kDwgNoConverter);
  EXPECT_FALSE(std::filesystem::exists(host("B:\\NEW.DWG")));
  expect_no_temporaries();
  const std::string l = log();
  EXPECT_NE(l.find("DWG変換に失敗しました。"), std::string::npos);
  EXPECT_NE(l.find("DWGCONVERTER"), std::string::npos);
  EXPECT_NE(l.find("DXFN,S080,"), std::string::npos);

  // A setting that names a program which does not start.
  ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::CurrentUser, kKey, kDwgSettingProgram, "/nonexistent/conv"));
  EXPECT_EQ(convert("B:\\OLD.DWG"), kDwgNoConverter);
  EXPECT_EQ(qortest::read_file(host("B:\\OLD.DWG")), "old");
  expect_no_temporaries();
}

}  // namespace
