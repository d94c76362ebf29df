// The result binder's index and its dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "fake_ui.h"
#include "qortest/tempdir.h"
#include "shteditr_core/binder.h"
#include "y4cdocio/y4cdocio.h"

using namespace shted;

namespace {

void save_document(const char* path, uint8_t paper, uint8_t landscape) {
  CdaDoc doc{};
  CdaDocInf inf{};
  std::strcpy(inf.title, "T");
  inf.paper = paper;
  inf.landscape = landscape;
  inf.paper_width = 2100;
  inf.paper_height = 2970;
  ASSERT_EQ(qor::cda::new_document(&doc, inf), 0);
  ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
  ASSERT_EQ(CdaSaveDoc(&doc, path), 0);
  CdaCloseDoc(&doc);
}

}  // namespace

TEST(Binder, IndexEntriesSizesAndModes) {
  qortest::TempWorkspace ws;
  const auto b = ws.drive('B');
  std::filesystem::create_directories(b / "BIND");
  save_document("B:\\BIND\\ONE.CSF", 14, 0);
  save_document("B:\\BIND\\two.csf", 25, 1);
  qortest::write_file(b / "BIND" / "SMALL.001", "x");
  qortest::write_file(b / "BIND" / "EXACT.002", std::string(1024, 'x'));
  qortest::write_file(b / "BIND" / "IDX.INI",
                      "[BINDER]\r\nINDEX_NAME=工事成果\r\nINDEX_PATH=B:\\BIND\r\n"
                      "[FILES]\r\nONE.CSF=見積書\r\ntwo.csf=請求書\r\nSMALL.001=平面図\r\n"
                      "EXACT.002=縦断図\r\nGONE.003=欠番\r\nNOTES.TXT=メモ\r\n");
  shtedtest::NotingUi ui;
  TOpenBinderDlg dlg;
  EXPECT_TRUE(TOpenBinderDlg::BinderExists("B:\\BIND\\IDX.INI"));
  EXPECT_FALSE(TOpenBinderDlg::BinderExists(""));
  EXPECT_FALSE(TOpenBinderDlg::BinderExists("B:\\BIND\\NONE.INI"));
  dlg.SetBinder(ui, "B:\\BIND\\IDX.INI");
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(dlg.GroupCaption, "工事成果");
  ASSERT_EQ(dlg.Documents().size(), 2u);  // either case of the extension
  EXPECT_EQ(dlg.Documents()[0].EntryPath, "B:\\BIND\\ONE.CSF");
  EXPECT_EQ(dlg.Documents()[0].EntryInfo, "A4縦");
  EXPECT_EQ(dlg.Documents()[1].EntryInfo, "B5横");
  EXPECT_EQ(dlg.Documents()[0].EntryDate.size(), 10u);
  ASSERT_EQ(dlg.Drawings().size(), 3u);
  EXPECT_EQ(dlg.Drawings()[0].EntryInfo, "1");
  EXPECT_EQ(dlg.Drawings()[1].EntryInfo, "2");
  EXPECT_EQ(dlg.Drawings()[2].EntryInfo, "0");
  EXPECT_EQ(dlg.Drawings()[2].EntryDate, "");

  dlg.SetMode(kBinderPicture);
  dlg.FormShow();
  EXPECT_EQ(dlg.Caption, "図形ファイル選択(成果ﾊﾞｲﾝﾀﾞ)");
  EXPECT_EQ(dlg.InfoColumnTitle, "ｻｲｽﾞ(unit)");
  EXPECT_EQ(dlg.CountLabel, "3 件");
  dlg.Selected = 1;
  EXPECT_EQ(dlg.ChosenPath(), "B:\\BIND\\EXACT.002");
  EXPECT_EQ(dlg.ChosenName(), "縦断図");

  // Load mode asks before the pages are loaded; No is Cancel.
  dlg.SetMode(kBinderLoad);
  dlg.FormShow();
  EXPECT_EQ(dlg.Caption, "帳票読み込み(成果ﾊﾞｲﾝﾀﾞ)");
  EXPECT_EQ(dlg.Selected, 0);
  ui.answer = Answer::kNo;
  EXPECT_FALSE(dlg.FormClose(ui, true));
  EXPECT_EQ(ui.shown.back(), "\"見積書\"を編集中の帳票の最終ﾍﾟｰｼﾞ以降に読み込みます");
  EXPECT_EQ(ui.beeps, 0);
  ui.answer = Answer::kYes;
  EXPECT_TRUE(dlg.FormClose(ui, true));
  // No row selected (a double click on the empty part): the dialog stays.
  dlg.Selected = -1;
  EXPECT_FALSE(dlg.BinderListDblClick());
  EXPECT_EQ(dlg.ChosenPath(), "");
}

TEST(Binder, IndexWithoutFilesAndEntriesBeyondTheSlots) {
  qortest::TempWorkspace ws;
  const auto b = ws.drive('B');
  qortest::write_file(b / "NOFILES.INI", "[BINDER]\r\nINDEX_NAME=空\r\nINDEX_PATH=B:\\\r\n");
  shtedtest::NotingUi ui;
  TOpenBinderDlg dlg;
  dlg.SetBinder(ui, "B:\\NOFILES.INI");
  dlg.FormShow();
  EXPECT_TRUE(dlg.Rows.empty());
  EXPECT_EQ(dlg.CountLabel, "0 件");
  EXPECT_EQ(dlg.Selected, -1);
  EXPECT_FALSE(dlg.BinderListDblClick());

  std::string index = "[BINDER]\r\nINDEX_PATH=B:\\X\r\n[FILES]\r\n";
  for (int i = 0; i < 205; ++i) index += "D" + std::to_string(i) + ".CSF=d\r\nP" + std::to_string(i) + ".001=p\r\n";
  qortest::write_file(b / "MANY.INI", index);
  dlg.SetBinder(ui, "B:\\MANY.INI");
  EXPECT_EQ(dlg.Documents().size(), 200u);
  EXPECT_EQ(dlg.Drawings().size(), 199u);
  EXPECT_EQ(dlg.Documents().back().EntryPath, "B:\\X\\D199.CSF");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_NE(ui.shown[0].find("11件は表示しません"), std::string::npos) << ui.shown[0];
  EXPECT_EQ(ui.beeps, 1);
}
