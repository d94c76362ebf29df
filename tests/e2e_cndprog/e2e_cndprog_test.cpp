// The DXF condition programs through the converter's call-out: each program
// started as a task under a console script, the exchange's byte counts as
// the programs log them, the control block back as it went, the valid flag
// reaching the DXF writer, the condition file read back by the converter;
// the input screen's "Mode" pick; programs that cannot be started, end
// without answering or answer too little.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "cnvrtr_testsupport.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;
using namespace cnvrtr;

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

constexpr const char* kCondFolder = "C:\\JOKEN\\";
constexpr const char* kDrawing = "B:\\CNDPROG.DRW";

class CndProgE2E : public ::testing::Test {
 protected:
  // The program folder "A:" is the build's, or `bin` when given.
  void start(const fs::path& bin = {}) {
    auto init = bin.empty() ? host_.init() : host_.host({"--init", "--bin", bin.string()});
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    ASSERT_TRUE(qor::dirs::set_folder(8, kCondFolder));
    fs::create_directories(qor::host_path(kCondFolder).path);
    ASSERT_NO_FATAL_FAILURE(cnvtest::open_fixture_drawing(dbcb_, kDrawing));
    opened_ = true;
    std::memcpy(sent_, dbcb_, sizeof sent_);
    qor::con::reset();
  }
  void TearDown() override {
    ::unsetenv("QOR_CALL_LOG");
    ::unsetenv("QOR_CONSOLE_SCRIPT");
    ::unsetenv("QOR_CONSOLE_RECORD");
    if (opened_) DB_CLOSE(dbcb_);
  }

  // The program's console script, call log and console record.
  void script(const std::string& text) {
    ::setenv("QOR_CALL_LOG", log_path().c_str(), 1);
    ::setenv("QOR_CONSOLE_SCRIPT", host_.write("cnd.script", text).c_str(), 1);
    ::setenv("QOR_CONSOLE_RECORD", (host_.dir() / "console.txt").c_str(), 1);
  }
  fs::path log_path() const { return host_.dir() / "calls.log"; }
  // The call log once it holds `last` (the program logs its answer after
  // the converter has it).
  std::string log_until(const std::string& last) const {
    std::string text;
    for (int i = 0; i < 200; ++i) {
      text = qortest::read_file(log_path());
      if (text.find(last) != std::string::npos) break;
      qor::sleep_ms(50);
    }
    return text;
  }
  std::string record() const { return qortest::read_file(host_.dir() / "console.txt"); }
  fs::path cond_file(const char* name) const { return qor::host_path(std::string(kCondFolder) + name).path; }

  // A DXF file name in a caller's buffer whose bytes after the text are not
  // zero.
  static void dxf_name(uint8_t* buffer, const char* text) {
    std::memset(buffer, 0xAA, 256);
    qor::pstr_set(buffer, text);
  }

  qortest::HostWorkspace host_;
  uint8_t dbcb_[kDbcalDbcbSize] = {};
  uint8_t sent_[kDbcalDbcbSize] = {};
  bool opened_ = false;
};

TEST_F(CndProgE2E, OutputConditionsConfirmedAreWrittenAndTheValidFlagIsSet) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Version 15 is refused and asked again; then 13, made layer names,
  // placements 3 and 4, font 3 with big font 1 (which font 3 ignores).
  script("snapshot start\ntype 15\ntype 13\ntype 0\ntype 3\ntype 4\ntype 3\ntype 1\nkey 5\n");
  uint8_t name[256];
  dxf_name(name, "C:\\OUT\\PLAN.DXF");
  dxfout::SETVALIDFLG(false);
  int32_t rtn = 4711;
  DXFCNVJKNSETCALL(dbcb_, 0, name, &rtn);
  EXPECT_EQ(rtn, 4711);
  EXPECT_EQ(std::memcmp(dbcb_, sent_, sizeof sent_), 0);
  EXPECT_TRUE(dxfout::GETVALIDFLG());
  EXPECT_EQ(log_until("DXFOCND send 1"),
            "DXFOCND recv 284\nDXFOCND recv 81 \"C:\\OUT\\PLAN.DXF\" padding 0\n"
            "DXFOCND send 284\nDXFOCND send 1 1\n");

  const std::string shown = record();
  EXPECT_NE(shown.find(utf8(u8"title \"ＤＸＦ出力条件\"")), std::string::npos) << shown;
  EXPECT_NE(shown.find(utf8(u8"|バージョン      [12] 12-14        |")), std::string::npos) << shown;
  EXPECT_NE(shown.find(utf8(u8"|画層名(1:図面名)[1] 0-1           |")), std::string::npos) << shown;
  EXPECT_NE(shown.find(utf8(u8"|5:確認  7:取消                    |")), std::string::npos) << shown;
  EXPECT_NE(shown.find("GET_INT #1 2: type \"15\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("ERROR_DISP #1 0"), std::string::npos) << shown;

  // The file as the converter reads it for its next DXF output.
  ASSERT_TRUE(fs::exists(cond_file("DXFOUT.XXX")));
  DXFOUTCONVERTDATAINIT(dbcb_);
  dxfout::Base base{};
  GETDXFOUTCONVBASEREC(&base);
  dxfout::Font font{};
  GETDXFOUTCONVFONTREC(&font);
  DXFOUTCONVERTDATAFINISH();
  EXPECT_EQ(base.Version, 13);
  EXPECT_EQ(base.Keta, 6);
  ASSERT_GE(font.TblMax, 1);
  EXPECT_EQ(font.tbl[0].Haiti, 3);
  EXPECT_EQ(font.tbl[0].Kinto, 4);
  EXPECT_EQ(qor::pstr_view(font.tbl[0].Styl), std::string_view("MSP明朝"));
}

TEST_F(CndProgE2E, OutputConditionsCancelledWriteNothingAndClearTheValidFlag) {
  ASSERT_NO_FATAL_FAILURE(start());
  script("type 14\nkey 7\n");
  uint8_t name[256];
  dxf_name(name, "");
  dxfout::SETVALIDFLG(true);
  int32_t rtn = 0;
  DXFCNVJKNSETCALL(dbcb_, 0, name, &rtn);
  EXPECT_EQ(std::memcmp(dbcb_, sent_, sizeof sent_), 0);
  EXPECT_FALSE(dxfout::GETVALIDFLG());
  EXPECT_EQ(log_until("DXFOCND send 1"),
            "DXFOCND recv 284\nDXFOCND recv 81 \"\" padding 0\nDXFOCND send 284\nDXFOCND send 1 0\n");
  EXPECT_FALSE(fs::exists(cond_file("DXFOUT.XXX")));
}

TEST_F(CndProgE2E, InputConditionsConfirmedWriteAFreshFileAndNoValidFlag) {
  ASSERT_NO_FATAL_FAILURE(start());
  script("snapshot start\ntype 5\nkey 5\n");
  // A name of more than 80 characters reaches the program cut to 80.
  uint8_t name[256];
  dxf_name(name, (std::string("C:\\") + std::string(90, 'N')).c_str());
  dxfout::SETVALIDFLG(true);
  int32_t rtn = 0;
  DXFCNVJKNSETCALL(dbcb_, 1, name, &rtn);
  EXPECT_EQ(std::memcmp(dbcb_, sent_, sizeof sent_), 0);
  EXPECT_TRUE(dxfout::GETVALIDFLG());
  EXPECT_EQ(log_until("DXFICND send 284"), "DXFICND recv 284\nDXFICND recv 81 \"C:\\" + std::string(77, 'N') +
                                               "\" padding 0\nDXFICND send 284\n");
  const std::string shown = record();
  EXPECT_NE(shown.find(utf8(u8"title \"ＤＸＦ入力条件\"")), std::string::npos) << shown;
  EXPECT_NE(shown.find(utf8(u8"|フォント        [  0] 0-999       |")), std::string::npos) << shown;

  // A fresh file: the converter's next load finds empty tables in place of
  // its five default line types and its default font.
  ASSERT_EQ(fs::file_size(cond_file("DXFIN.XXX")), 61576u);
  DXFINCONVERTDATAINIT(dbcb_);
  dxfin::Lknd lknd{};
  GETDXFINCONVLKNDREC(&lknd);
  dxfin::Font font{};
  GETDXFINCONVFONTREC(&font);
  DXFINCONVERTDATAFINISH();
  EXPECT_EQ(lknd.TblMax, 0);
  EXPECT_EQ(font.TblMax, 0);
}

// The input condition screen's "Mode" pick runs DXFICND with the screen's
// drawing and no file name; the screen goes on afterwards (here: cancelled).
TEST_F(CndProgE2E, InputScreenModePickRunsTheInputConditionProgram) {
  ASSERT_NO_FATAL_FAILURE(start());
  qor::con::use_script("click 10 33\nkey 7\n");
  ::setenv("QOR_CALL_LOG", log_path().c_str(), 1);
  ::setenv("QOR_CONSOLE_SCRIPT", host_.write("cnd.script", "type 2\nkey 5\n").c_str(), 1);
  bool auto_size = false, auto_scale = false;
  double width = 420, height = 297, scale = 1;
  int32_t kei = 0, rtn = 0;
  DXFINCONVERTJOKENSET(dbcb_, &auto_size, &width, &height, &auto_scale, &scale, &kei, &rtn);
  EXPECT_EQ(rtn, -1);
  EXPECT_EQ(std::memcmp(dbcb_, sent_, sizeof sent_), 0);
  EXPECT_EQ(log_until("DXFICND send 284"),
            "DXFICND recv 284\nDXFICND recv 81 \"\" padding 0\nDXFICND send 284\n");
  bool picked = false;
  for (const std::string& line : qor::con::call_log()) picked = picked || line.find("-> -9001") != std::string::npos;
  EXPECT_TRUE(picked);
  EXPECT_EQ(fs::file_size(cond_file("DXFIN.XXX")), 61576u);
}

// Programs that cannot be started, that end without answering or that
// answer too little leave the caller's block and the valid flag as they
// were, and the call returns. `programs` are those of the program folder.
class CndProgFailures : public CndProgE2E {
 protected:
  void check_untouched(int32_t mode) {
    uint8_t name[256];
    dxf_name(name, "C:\\OUT\\PLAN.DXF");
    for (bool flag : {true, false}) {
      dxfout::SETVALIDFLG(flag);
      int32_t rtn = 7;
      DXFCNVJKNSETCALL(dbcb_, mode, name, &rtn);
      EXPECT_EQ(std::memcmp(dbcb_, sent_, sizeof sent_), 0) << mode;
      EXPECT_EQ(dxfout::GETVALIDFLG(), flag) << mode;
      EXPECT_EQ(rtn, 7);
    }
  }
  qortest::TempDir bin_;
};

TEST_F(CndProgFailures, MissingPrograms) {
  ASSERT_NO_FATAL_FAILURE(start(bin_.path()));
  check_untouched(0);
  check_untouched(1);
}

TEST_F(CndProgFailures, ProgramsEndingWithoutAWholeAnswer) {
  // "A:DXFOCND" answers 100 bytes and a flag; "A:DXFICND" ends at once.
  fs::copy_file(fs::path(host_.bin()) / "SHORTCND", bin_.path() / "DXFOCND");
  const fs::path silent = bin_.path() / "DXFICND";
  qortest::write_file(silent, "#!/bin/sh\nexit 0\n");
  ::chmod(silent.c_str(), 0755);
  ASSERT_NO_FATAL_FAILURE(start(bin_.path()));
  check_untouched(0);
  check_untouched(1);
}

}  // namespace
