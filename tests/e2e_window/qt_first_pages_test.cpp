// The Qt programs and the write-out command on a fresh workspace made by
// `qorhost --init` from the shipped one, as a new user starts them: each
// shows its first page with content and no message box (the installer the
// shipped media, the form utility the shipped forms, the form editor the
// sample sheet, the write-out the cabinet's sample drawing); a double click
// on a form in the utility opens it in the editor and ends the utility.
// Pictures of the screen in build/test-output/e2e_window_test.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "qcore/text.h"
#include "qt_window.h"
#include "window_driver.h"

namespace {

// A UTF-8 literal as a std::string (the window titles, the texts read back
// as UTF-8).
std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class QtFirstPages : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init(host_.shipped());
    ASSERT_EQ(init.code, 0) << init.out;
  }
  // The list file the utility writes when shown, as UTF-8.
  std::string form_list() const {
    return qor::cp932_to_utf8(
        qortest::read_file(host_.root() / "drives/C/QOR/KYOUYU/USERFORM/USERFORM.ini"));
  }
  qortest::HostWorkspace host_;
};

TEST_F(QtFirstPages, TheInstallerListsTheShippedMedia) {
  wintest::QtProgram p(host_);
  // The title names the media's version only once its contents are listed.
  ASSERT_TRUE(p.start("VERUPDTR", {"/DC:\\QOR\\VERUP"}, u8(u8"^Velmar Ver.1.10 インストール$"))) << p.out();
  qor::sleep_ms(300);
  p.picture("first-page-verupdtr");
  EXPECT_TRUE(p.running()) << p.out();
  EXPECT_TRUE(wintest::no_message_box());
  // Without a media the disk selection asks for one (no error first).
  wintest::QtProgram ask(host_);
  ASSERT_TRUE(ask.start("VERUPDTR", {}, u8(u8"^VelmarUP\\(インストールディスク選択\\)$"))) << ask.out();
  EXPECT_TRUE(wintest::no_message_box());
}

TEST_F(QtFirstPages, TheFormUtilityListsTheShippedForms) {
  wintest::QtProgram p(host_);
  ASSERT_TRUE(p.start("FORMUTIL", {}, u8(u8"帳票フォームユーティリティ"))) << p.out();
  qor::sleep_ms(300);
  p.picture("first-page-formutil");
  EXPECT_TRUE(p.running()) << p.out();
  EXPECT_TRUE(wintest::no_message_box());
  const std::string list = form_list();
  EXPECT_NE(list.find(u8(u8"MENSEKI.CFD=面積一覧表,A4縦,")), std::string::npos) << list;
  EXPECT_NE(list.find(u8(u8"TACHIAI.CFD=境界立会記録,A4横,")), std::string::npos) << list;
}

TEST_F(QtFirstPages, TheFormEditorShowsTheSampleSheet) {
  wintest::QtProgram p(host_);
  ASSERT_TRUE(p.start("SHTEDITR", {"B:\\DATA\\SITE.CSF", "SITE"}, u8(u8"^帳票編集$"))) << p.out();
  qor::sleep_ms(500);
  p.picture("first-page-shteditr");
  EXPECT_TRUE(p.running()) << p.out();
  EXPECT_TRUE(wintest::no_message_box());
  // A number typed into the first lot's cell, then 終了: the editor asks
  // whether to save (its buttons in Japanese, the picture shows them).
  p.click(285, 408);
  wintest::shell("xdotool type --delay 30 9 && xdotool key Return");
  qor::sleep_ms(200);
  p.click(38, 35);
  const std::string box = wintest::find_window("^SHTEDITR$", 4);
  ASSERT_FALSE(box.empty()) << p.out();
  qor::sleep_ms(300);
  p.picture("shteditr-save-question");
}

TEST_F(QtFirstPages, TheWriteOutListsTheCabinetsDrawing) {
  ASSERT_TRUE(host_.open());
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "DRWEXPRT"})) << w.out();
  qor::sleep_ms(200);
  w.screenshot("first-page-drwexprt");
  const std::string rec = w.record();
  EXPECT_NE(rec.find(qor::cp932_to_utf8("サンプル図面")), std::string::npos) << rec.substr(0, 3000);
  EXPECT_EQ(rec.find(qor::cp932_to_utf8("図面がありません")), std::string::npos);
}

TEST_F(QtFirstPages, AFormDoubleClickedInTheUtilityOpensInTheEditor) {
  wintest::QtProgram util(host_);
  ASSERT_TRUE(util.start("FORMUTIL", {}, u8(u8"帳票フォームユーティリティ"))) << util.out();
  qor::sleep_ms(300);
  // The first row of the list (面積一覧表), below the list's header.
  util.double_click(100, 37);
  const std::string editor = wintest::find_window(u8(u8"^帳票編集$"), 8);
  ASSERT_FALSE(editor.empty()) << util.out();
  const pid_t pid = wintest::window_pid(editor);
  ASSERT_GT(pid, 0);
  qor::sleep_ms(500);
  util.picture("formutil-opens-shteditr");
  const std::string args = wintest::command_line(pid);
  ::kill(pid, SIGTERM);
  EXPECT_NE(args.find("SHTEDITR\nC:\\QOR\\KYOUYU\\USERFORM\\MENSEKI.CFD\n"), std::string::npos) << args;
  EXPECT_EQ(util.finish(3000), 0) << util.out();
  EXPECT_TRUE(wintest::no_message_box());
}

}  // namespace
