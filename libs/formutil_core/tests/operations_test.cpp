/*
 * One test drives a single set of forms through deletion, name checks, renaming and the editor
 * command. The steps share the folders, so order counts: with TWO deleted and ONE renamed, the
 * rebuilt list holds exactly one entry.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "formutil_core/operations.h"

using namespace formutest;


TEST(Operations, DeleteRenameAndTheEditorCommand) {
  Forms w;
  ASSERT_TRUE(Forms::make(w.f.user + "ONE.CFD", "一", 14, true));
  ASSERT_TRUE(Forms::make(w.f.user + "TWO.CFD", "二", 14, true));
  ASSERT_TRUE(Forms::make("A:\\FORM\\CFD\\SUITE.CFD", "提供", 14, true));
  RecordingUi ui;
  EXPECT_EQ(formu::DeleteForms(w.f, {"NONE.CFD"}, ui), 5);
  // A missing name gives 4 here, yet TWO.CFD, listed beside it, is still deleted.
  EXPECT_EQ(formu::DeleteForms(w.f, {"TWO.CFD", "NONE.CFD"}, ui), 4);
  EXPECT_FALSE(fs::exists(Forms::host(w.f.user + "TWO.CFD")));

  std::string file;
  const struct {
    const char* entry;
    int result;
  } checks[] = {{"NEW 1", 9}, {"NEW.1", 9}, {"suite", 18}, {"one", 5}, {"新しい帳票様式名", 0}};
  // The accepted entry stands last because the check after the loop reads the file name that call
  // left. "suite" and "one" match existing upper-case files, so case is ignored.
  for (const auto& c : checks) EXPECT_EQ(formu::CheckNewFileName(w.f, c.entry, file), c.result) << c.entry;
  EXPECT_EQ(file, sj("新しい帳票様式名.CFD"));
  qortest::write_file(Forms::host(sj("B:\\HYO\\OLDNAME.表")), "old");
  EXPECT_EQ(formu::CheckNewFileName(w.f, "oldname", file), 11);

  ASSERT_EQ(formu::RenameForm(w.f, "ONE.CFD", sj("改名"), "RENAMED.CFD", ui), 0);
  ASSERT_TRUE(formu::BuildFormList(w.f.user, w.f.user + "USERFORM.ini"));
  const auto list = formu::ReadFormList(w.f.user + "USERFORM.ini");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].file, "RENAMED.CFD");
  EXPECT_EQ(list[0].name, sj("改名"));
  // ONE.CFD went away with the first rename, so a second one finds no source.
  EXPECT_EQ(formu::RenameForm(w.f, "ONE.CFD", "x", "", ui), 4);

  qortest::write_file(Forms::host("A:\\FORM\\SHTEDITR"), "#!/bin/sh\n");
  const auto cmd = formu::EditorCommand(w.f, "RENAMED.CFD");
  ASSERT_EQ(cmd.size(), 2u);
  EXPECT_EQ(cmd[0], Forms::host("A:\\FORM\\SHTEDITR").string());
  EXPECT_EQ(cmd[1], "B:\\SYSCAB\\KYOUYU\\USERFORM\\RENAMED.CFD");  // the full path, never the bare name
}
