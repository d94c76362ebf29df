/*
 * Runs the media functions against a simulated drive E whose state is set through drives.ini. The
 * tests save templates to it, list it, and read them back into the user folder, with RecordingUi
 * supplying the answers and keeping the messages. Because that state and the files last for the
 * whole test, later steps build on earlier ones and their order matters. Both template folders and
 * old-format folders are covered, as are list files that cannot be written.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "formutil_core/media.h"

using namespace formutest;

namespace {

// Needs a live workspace, so a Forms object must exist first. A failed ASSERT here leaves this
// helper but not the calling test.
void mark(const char* section, const char* drive, const char* value) {
  ASSERT_TRUE(qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", section, drive, value));
}

}  // namespace

TEST(Media, SpaceMarginProtectionAndSaving) {
  Forms w;
  ASSERT_TRUE(Forms::make(w.f.user + "ONE.CFD", "一", 14, true));
  std::vector<std::string> files = {"ONE.CFD"};
  const int needed = formu::NeededSpaceKB(w.f.user, files);
  // The template is smaller than 1024 bytes, so it counts 0 whole KB plus one.
  EXPECT_EQ(needed, 1);
  RecordingUi ui;
  // 10 KB free less the margin of 10 leaves 0, below the need of 1; with 11 free, 1 is left and
  // the copy goes through.
  mark("FREE", "E", std::to_string(needed + 9).c_str());
  EXPECT_EQ(formu::SaveToMedium(w.f, 'E', files, ui), 3);
  EXPECT_FALSE(fs::exists(Forms::host("E:\\USERFORM\\ONE.CFD")));
  mark("FREE", "E", std::to_string(needed + 10).c_str());
  EXPECT_EQ(formu::SaveToMedium(w.f, 'E', files, ui), 0);
  EXPECT_TRUE(fs::exists(Forms::host("E:\\USERFORM\\ONE.CFD")));

  // Write-protected: refused for saving, still read.
  mark("PROTECT", "E", "1");
  // ONE.CFD is already on E by now, but protection is tested before CopySet could ask about
  // overwriting.
  EXPECT_EQ(formu::SaveToMedium(w.f, 'E', files, ui), 2);
  EXPECT_EQ(formu::ListMedium(w.f, 'E', false, ui).size(), 1u);
  // The protection mark is still set, so getting 1 and not 2 shows that readiness is tested first.
  mark("NOTREADY", "E", "1");
  EXPECT_EQ(formu::SaveToMedium(w.f, 'E', files, ui), 1);
  // The save that succeeded and the listing added no message.
  EXPECT_EQ(ui.messages, (std::vector<int>{3, 2, 1}));

  // Only removable drives are offered, named by their place.
  mark("DISKS", "E", "drives/E");
  // E is not ready at this point and is offered all the same: MediaDrives goes by the kind of
  // drive, not by its state.
  const auto drives = formu::MediaDrives();
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].text, "E: ﾘﾑｰﾊﾞﾌﾞﾙ ﾃﾞｨｽｸ");
  EXPECT_EQ(formu::FirstUsableDrive(drives), 'A');  // E is not ready
  mark("NOTREADY", "E", "0");
  EXPECT_EQ(formu::FirstUsableDrive(drives), 'E');
}

TEST(Media, ListFileGoneAndProvidedFormClash) {
  Forms w;
  mark("FREE", "E", "1000");
  ASSERT_TRUE(Forms::make("E:\\USERFORM\\SUITE.CFD", "取込", 14, true));
  ASSERT_TRUE(Forms::make("E:\\USERFORM\\MINE.CFD", "自分", 1, false));
  // A provided form of the same name is what makes SUITE.CFD clash; MINE.CFD has no counterpart
  // and goes through unasked.
  ASSERT_TRUE(Forms::make("A:\\FORM\\CFD\\SUITE.CFD", "提供", 14, true));
  RecordingUi ui;
  const auto list = formu::ListMedium(w.f, 'E', false, ui);
  ASSERT_EQ(list.size(), 2u);
  // The list in the work folder is temporary and is removed once it has been read.
  EXPECT_FALSE(fs::exists(Forms::host(w.f.work + "USERFORM.ini")));

  ui.other_name = "OTHER.CFD";
  EXPECT_EQ(formu::ReadTemplates(w.f, 'E', {"SUITE.CFD", "MINE.CFD"}, ui), 0);
  // A single question also shows that OTHER.CFD passed the second round of clash tests.
  EXPECT_EQ(ui.questions, std::vector<int>{19});
  EXPECT_TRUE(fs::exists(Forms::host(w.f.user + "OTHER.CFD")));
  EXPECT_FALSE(fs::exists(Forms::host(w.f.user + "SUITE.CFD")));
  EXPECT_TRUE(fs::exists(Forms::host(w.f.user + "MINE.CFD")));

  // Declining another name removes the copy again.
  ui.other_name.clear();
  // Declining is the person's choice and not an error, so the result is still 0.
  EXPECT_EQ(formu::ReadTemplates(w.f, 'E', {"SUITE.CFD"}, ui), 0);
  EXPECT_FALSE(fs::exists(Forms::host(w.f.user + "SUITE.CFD")));
}

TEST(Media, OldFormsListedWithTheirMessageFiles) {
  Forms w;
  qortest::write_file(Forms::host(sj("E:\\帳票作成\\OLD1.表")), "x");
  qortest::write_file(Forms::host(sj("E:\\帳票作成\\OLD1.msg")), sj("旧様式 /X\r\n"));
  // Has no .msg file beside it, so it must be left out of the list without a message.
  qortest::write_file(Forms::host(sj("E:\\帳票作成\\BARE.表")), "x");
  RecordingUi ui;
  const auto list = formu::ListMedium(w.f, 'E', true, ui);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
  // The line end is stripped, while the space and slash inside the name are kept.
  EXPECT_EQ(list[0].name, sj("旧様式 /X"));
  EXPECT_EQ(list[0].paper, "---------");
  EXPECT_FALSE(fs::exists(Forms::host(w.f.work + "HYOList.ini")));
  EXPECT_EQ(formu::MediumOldFolder('A'), "A:\\");
}

// A medium's list file that cannot be written into the work folder (the
// folder is missing, or the name is taken by a folder) is message 20 with
// its name and an empty list, in both modes; what stands under that name
// stays, and a list file left from before is not read.
TEST(Media, AListFileThatCannotBeWrittenIsSaid) {
  // Both list modes, each with both ways of making the write fail.
  struct {
    bool old_data;
    bool work_missing;
  } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const auto& c : cases) {
    Forms w;
    ASSERT_TRUE(Forms::make("E:\\USERFORM\\MINE.CFD", "自分", 1, false));
    qortest::write_file(Forms::host(sj("E:\\帳票作成\\OLD1.表")), "x");
    qortest::write_file(Forms::host(sj("E:\\帳票作成\\OLD1.msg")), sj("旧様式\r\n"));
    const std::string list = w.f.work + (c.old_data ? "HYOList.ini" : "USERFORM.ini");
    const fs::path host = Forms::host(list);
    if (c.work_missing) {
      fs::remove_all(host.parent_path());
    } else {
      // A folder with something in it cannot be replaced by a file, so the write fails although
      // the work folder exists.
      fs::create_directories(host / "kept");
    }
    RecordingUi ui;
    EXPECT_TRUE(formu::ListMedium(w.f, 'E', c.old_data, ui).empty()) << c.old_data << c.work_missing;
    EXPECT_EQ(ui.messages, std::vector<int>{20}) << c.old_data << c.work_missing;
    EXPECT_EQ(ui.names, std::vector<std::string>{list});
    if (c.work_missing) {
      // The failed write must not create the missing work folder.
      EXPECT_FALSE(fs::exists(host.parent_path()));
    } else {
      EXPECT_TRUE(fs::is_directory(host / "kept"));
    }
  }
}
