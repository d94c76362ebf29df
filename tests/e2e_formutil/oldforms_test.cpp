// Old-format forms converted through the converter stand-in OLDFMCNV:
// one argument vector per form, the templates taken into the user forms,
// and a conversion that makes nothing leaving the work folder as it was.
#include <gtest/gtest.h>

#include "fixture.h"  // the core tests' workspace of forms
#include "formutil_core/media.h"

using namespace formutest;

namespace {

std::set<std::string> folder_names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// The converter stand-in installed in the form folder.
void install_converter() {
  const fs::path to = Forms::host("A:\\FORM\\OLDFMCNV");
  fs::create_directories(to.parent_path());
  fs::create_symlink(OLDFMCNV_PATH, to);
}

void old_form(const std::string& name, const std::string& form_name) {
  qortest::write_file(Forms::host(std::string("E:\\帳票作成\\") + name + ".表"), "paper=14\nlandscape=1\n");
  qortest::write_file(Forms::host(std::string("E:\\帳票作成\\") + name + ".msg"), form_name + "\r\n");
}

}  // namespace

TEST(Operations, OldFormsConvertedOneByOne) {
  Forms w;
  install_converter();
  qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "FREE", "E", "1000");
  old_form("OLD1", sj("旧様式 /X"));
  old_form("OLD2", sj("第二"));
  RecordingUi ui;
  ASSERT_EQ(formu::ConvertOldForms(w.f, 'E', {sj("OLD1.表"), sj("OLD2.表")}, ui), 0);
  EXPECT_TRUE(ui.messages.empty());
  // The name from the medium is one argument, whatever it holds.
  const std::string log = qortest::read_file(qor::Workspace::run_dir() / "oldfmcnv.log");
  EXPECT_EQ(log, "[C:\\TEMP\\QorFORM\\OLD1][" + sj("旧様式 /X") + "][/G]\n[C:\\TEMP\\QorFORM\\OLD2][" + sj("第二") +
                     "][/G]\n");
  ASSERT_TRUE(formu::BuildFormList(w.f.user, w.f.user + "USERFORM.ini"));
  const auto list = formu::ReadFormList(w.f.user + "USERFORM.ini");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, sj("旧様式 /X"));
  EXPECT_EQ(list[0].paper, sj("A4横"));
  EXPECT_TRUE(folder_names(Forms::host(w.f.work)).empty());
}

TEST(Operations, ConversionThatMakesNothingLeavesNoTrace) {
  for (const char* mode : {"none", "fail"}) {
    Forms w;
    install_converter();
    qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "FREE", "E", "1000");
    qor::ini::write_string(qor::Workspace::settings_dir() / "oldfmcnv.ini", "OLDFMCNV", "Mode", mode);
    qortest::write_file(Forms::host(w.f.work + "KEEP.TXT"), "mine");
    old_form("OLD1", "A");
    const auto before = folder_names(Forms::host(w.f.work));
    RecordingUi ui;
    EXPECT_EQ(formu::ConvertOldForms(w.f, 'E', {sj("OLD1.表")}, ui), 13);
    EXPECT_EQ(ui.messages, std::vector<int>{13});
    EXPECT_EQ(folder_names(Forms::host(w.f.work)), before) << mode;
    EXPECT_FALSE(fs::exists(Forms::host(w.f.user + "OLD1.CFD")));
  }
}
