/*
 * Checks the rules behind the settings dialogs without any window, by setting model fields and
 * calling confirm() as the dialogs do. Settings are read from an INI text or built in place,
 * changed in a model, and then compared with the whole file, so an unwanted change anywhere in it
 * fails the test. The line-kind and font models take their selections from a settings record and
 * write them back on their own confirm(); the file changes when the main model is confirmed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "qortest/tempdir.h"
#include "sxfoptdl/read_model.h"
#include "sxfoptdl/write_model.h"

namespace {

namespace fs = std::filesystem;
using sxfoptdl::LineKindModel;
using sxfoptdl::ReadSettingsModel;
using sxfoptdl::WriteSettingsModel;

const std::string kImport =
    "[SXF_FONT]\r\nADD=0\r\nSUBSTITUTION=10\r\n[SXF_TEXT]\r\nADJUST=0\r\n"
    "[SXF_RASTER]\r\nRASTER_COPY=0\r\nCOPY_DIR=\"C:\\\"\r\nCOPY_MODE=1\r\n"
    "[SXF_CONVERT]\r\nBEZIER_CVT=0\r\n[SXF_LOG]\r\nDISP_LOG=0\r\n";

const std::string kExport =
    "[CADTOSXF]\r\nAUTHOR = \"\"\r\nORGANIZATION = \"\"\r\nEASY_MODE = 0\r\nZAHYOKEI = 2\r\n"
    "[CAD_LINE]\r\n0 = \"continuous\"\r\n1 = \"dotted\"\r\n2 = \"dashed spaced\"\r\n"
    "[CAD_FONT]\r\n0 = \"ＭＳ 明朝\"\r\n99 = \"IPAGothic\"\r\n";

// GoogleTest builds a new fixture object for each test, so every test starts with an empty
// workspace.
class Dialogs : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  fs::path file(const char* name) { return ws.drive('B') / name; }
};

TEST_F(Dialogs, SubstitutionSelectsTheItemHoldingItsCode) {
  const auto& items = sxfoptdl::substitution_items();
  ASSERT_EQ(items.size(), 8u);
  // The label takes 12 columns, counting each Japanese character as two, so 37 spaces bring it to
  // 49 and the code follows. In this UTF-8 source the label has more bytes than that, which is why
  // the 12 is written out.
  EXPECT_EQ(items[3], std::string("標準体(半角)") + std::string(49 - 12, ' ') + ":010");
  // Pairs of stored code and list index. Code 98 has no item, so the index is -1, and saving must
  // give 98 back and not a default.
  const std::pair<int, int> cases[] = {{10, 3}, {1, 1}, {0, 0}, {101, 7}, {98, -1}};
  for (auto [code, item] : cases) {
    sxfini::ImportSettings s;
    s.substitution = code;
    ReadSettingsModel m("B:\\SXFIMPRT.INI", s);
    EXPECT_EQ(m.substitution, item) << code;
    // Saved as the selected item's code; a code no item shows stays.
    EXPECT_EQ(m.values().substitution, code) << code;
  }
  sxfini::ImportSettings s;
  s.add = 1;
  ReadSettingsModel m("B:\\X.INI", s);
  EXPECT_FALSE(m.substitution_enabled());
  m.add = false;
  EXPECT_TRUE(m.substitution_enabled());
  m.substitution = 7;
  EXPECT_EQ(m.values().substitution, 101);
}

// With copying off, a missing folder raises no question: confirm() saves straight away and blanks
// the path.
TEST_F(Dialogs, RasterCopyOffWithAMissingFolderSavesAnEmptyFolder) {
  qortest::write_file(file("SXFIMPRT.INI"), kImport);
  ReadSettingsModel m("B:\\SXFIMPRT.INI", sxfini::read_import_file("B:\\SXFIMPRT.INI"));
  EXPECT_FALSE(m.copy_enabled());
  m.copy_dir = "C:\\NONE\\";
  EXPECT_EQ(m.confirm(), ReadSettingsModel::Confirm::Saved);
  std::string want = kImport;
  // A save rewrites each "KEY=" as "KEY = ", also for unchanged values; the replaced length is the
  // key plus its equals sign.
  for (const char* key : {"ADD", "SUBSTITUTION", "ADJUST", "RASTER_COPY", "COPY_MODE", "BEZIER_CVT", "DISP_LOG"})
    want.replace(want.find(std::string(key) + "="), std::string(key).size() + 1, std::string(key) + " = ");
  want.replace(want.find("COPY_DIR=\"C:\\\""), 14, "COPY_DIR = \"\"");
  EXPECT_EQ(qortest::read_file(file("SXFIMPRT.INI")), want);
}

// The first confirm() asks, create_folder() makes both missing levels, and neither writes the
// settings file. The second confirm() finds the folder and saves.
TEST_F(Dialogs, CreatingTheFolderKeepsTheDialogOpen) {
  qortest::write_file(file("SXFIMPRT.INI"), kImport);
  ReadSettingsModel m("B:\\SXFIMPRT.INI", sxfini::read_import_file("B:\\SXFIMPRT.INI"));
  m.raster_copy = true;
  m.copy_dir = "C:\\RAS\\TER\\";
  EXPECT_EQ(m.confirm(), ReadSettingsModel::Confirm::AskCreate);
  EXPECT_EQ(m.create_question(), "指示されたフォルダは存在しません\n\"C:\\RAS\\TER\\\" を作成しますか");
  EXPECT_EQ(qortest::read_file(file("SXFIMPRT.INI")), kImport);
  ASSERT_TRUE(m.create_folder());
  EXPECT_TRUE(fs::is_directory(ws.drive('C') / "RAS" / "TER"));
  EXPECT_EQ(qortest::read_file(file("SXFIMPRT.INI")), kImport);
  EXPECT_EQ(m.confirm(), ReadSettingsModel::Confirm::Saved);
  EXPECT_EQ(sxfini::read_import_file("B:\\SXFIMPRT.INI").copy_dir, "C:\\RAS\\TER\\");
  // A name that is no folder of the workspace cannot be made.
  m.copy_dir = "C:\\..\\..\\X\x81";
  EXPECT_FALSE(m.create_folder());
  // A missing settings file: the error, the dialog stays.
  ReadSettingsModel missing("B:\\NONE.INI", {});
  EXPECT_EQ(missing.confirm(), ReadSettingsModel::Confirm::WriteFailed);
  EXPECT_FALSE(fs::exists(file("NONE.INI")));
  // A chosen folder gets a closing backslash if it has none.
  m.folder_chosen("D:\\PIC");
  EXPECT_EQ(m.copy_dir, "D:\\PIC\\");
}

TEST_F(Dialogs, LineKindCancelAndWriteCancelLeaveTheFile) {
  qortest::write_file(file("SXFEXPT.INI"), kExport);
  WriteSettingsModel m("B:\\SXFEXPT.INI", sxfini::read_export_file("B:\\SXFEXPT.INI"));
  EXPECT_FALSE(m.line_kind_button_enabled());  // EASY_MODE 0
  m.sxf_line_types = true;
  EXPECT_TRUE(m.line_kind_button_enabled());
  {
    LineKindModel lk(m.record());
    // Selection 0 belongs to line kind 1, since kind 0, the continuous line, has no selection.
    // "dotted" is item 1 and "dashed spaced" item 3.
    EXPECT_EQ(lk.selection[0], 1);
    EXPECT_EQ(lk.selection[1], 3);
    lk.selection[0] = 14;  // and "取り消し": the record keeps its value
  }
  EXPECT_EQ(m.record().line_kinds[1], 1);
  LineKindModel lk(m.record());
  lk.selection[0] = 2;
  lk.confirm(m.record());
  EXPECT_EQ(m.record().line_kinds[1], 2);
  // The write-settings dialog cancelled: nothing reaches the file.
  EXPECT_EQ(qortest::read_file(file("SXFEXPT.INI")), kExport);
  EXPECT_EQ(LineKindModel::items()[14], "３点２短鎖線(double-dashed triplicate-dotted)");
  EXPECT_EQ(LineKindModel::items()[0], "実線(continuous)");
}

TEST_F(Dialogs, CoordinateSystemTickedByZahyokeiAndUntickedWritesZero) {
  qortest::write_file(file("SXFEXPT.INI"), kExport);
  WriteSettingsModel m("B:\\SXFEXPT.INI", sxfini::read_export_file("B:\\SXFEXPT.INI"));
  EXPECT_TRUE(m.force_system);
  EXPECT_EQ(m.system, 1);
  EXPECT_TRUE(m.system_list_enabled());
  m.force_system = false;
  LineKindModel lk(m.record());
  lk.selection[0] = 4;
  lk.confirm(m.record());
  EXPECT_EQ(m.confirm(), WriteSettingsModel::Confirm::Saved);
  std::string want = kExport;
  // Old and new texts differ in one place each: ZAHYOKEI falls to 0 because the system is no
  // longer forced. The line kind is saved although EASY_MODE is 0.
  want.replace(want.find("ZAHYOKEI = 2"), 12, "ZAHYOKEI = 0");
  want.replace(want.find("1 = \"dotted\""), 12, "1 = \"chain\"");
  EXPECT_EQ(qortest::read_file(file("SXFEXPT.INI")), want);
  // No file: nothing written, the dialog closes; no name: it stays.
  EXPECT_EQ(WriteSettingsModel("B:\\NONE.INI", {}).confirm(), WriteSettingsModel::Confirm::Saved);
  EXPECT_FALSE(fs::exists(file("NONE.INI")));
  EXPECT_EQ(WriteSettingsModel("", {}).confirm(), WriteSettingsModel::Confirm::NoName);
}

TEST_F(Dialogs, FontListsStartWithTheDesignItem) {
  sxfini::ExportSettings s = sxfini::parse_export(kExport);
  // Four installed fonts give four items: the design font is put first, the name beginning with
  // "@" is left out, and the 40-character name is cut to 32.
  sxfoptdl::FontModel f(s, {"IPAMincho", "@IPAMincho", "IPAGothic", std::string(40, 'F')});
  ASSERT_EQ(f.items.size(), 4u);
  EXPECT_EQ(f.items[0], "ＭＳ 明朝");
  EXPECT_EQ(f.items[3], std::string(32, 'F'));
  EXPECT_EQ(f.selection[0], 0);
  EXPECT_EQ(f.selection[2], 0);  // "ＭＳ ゴシック" is no item: item 0
  EXPECT_EQ(f.selection[7], 2);  // 99: IPAGothic
  f.selection[1] = 1;
  f.confirm(s);
  EXPECT_EQ(s.fonts[1], "IPAMincho");
  // Confirming writes every selection back, so the name that matched no item is replaced by item
  // 0, even though the user did not touch that list.
  EXPECT_EQ(s.fonts[2], "ＭＳ 明朝");
}

}  // namespace
