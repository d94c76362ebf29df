// The main window on the offscreen platform over a workspace of fixture
// templates: the list, a rename through the dialog, the double click that
// starts the editor (what the runner is asked to start) and ends the
// window. Pictures in build/test-output/formutil_qt_test.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "fixture.h"  // the core tests' workspace of forms
#include "main_window.h"
#include "qortest_qt/grab.h"
#include "qortest_qt/modal.h"

using formutest::Forms;

namespace {

using qortest::on_modal;

std::string sj(const char* utf8) { return qor::utf8_to_cp932(utf8); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void listsRenamesAndOpens() {
    Forms w;
    QVERIFY(Forms::make(w.f.user + "ALPHA.CFD", sj("見積書").c_str(), 14, true));
    QVERIFY(Forms::make(w.f.user + "BETA.CFD", sj("請求書").c_str(), 1, false));
    qortest::write_file(Forms::host("A:\\FORM\\SHTEDITR"), "#!/bin/sh\n");
    std::vector<std::vector<std::string>> started;
    formqt::UsfmUtilDlg dlg(w.f, [&](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
    dlg.show();
    QTreeWidget* list = dlg.list();
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("見積書"));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("A4横"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("11x10"));
    QCOMPARE(dlg.findChild<QLabel*>("CountText")->text(), QStringLiteral("2件 "));
    QVERIFY(dlg.findChild<QLabel*>("EmptyHint")->isHidden());
    QVERIFY(!dlg.findChild<QPushButton*>("RenameButton")->isEnabled());
    qortest::save_grab(&dlg, "main_window");

    // Rename ALPHA: a name with a blank is refused (message 9), then both
    // names change.
    list->setCurrentItem(list->topLevelItem(0));
    QVERIFY(dlg.findChild<QPushButton*>("RenameButton")->isEnabled());
    QStringList seen;
    on_modal([&](QWidget* m) {
      auto* r = qobject_cast<formqt::RenameDlg*>(m);
      QVERIFY(r);
      r->findChild<QCheckBox*>("FormNameBox")->setChecked(true);
      r->findChild<QLineEdit*>("FormNameEdit")->setText(QStringLiteral("御見積書"));
      r->findChild<QCheckBox*>("FileNameBox")->setChecked(true);
      r->findChild<QLineEdit*>("FileNameEdit")->setText(QStringLiteral("NEW 1"));
      qortest::save_grab(r, "rename_dialog");
      on_modal([&, r](QWidget* box) {
        seen << qobject_cast<QMessageBox*>(box)->text();
        qobject_cast<QMessageBox*>(box)->accept();
        QTimer::singleShot(0, [r] {
          r->findChild<QLineEdit*>("FileNameEdit")->setText(QStringLiteral("見積"));
          r->findChild<QPushButton*>("OkButton")->click();
        });
      });
      r->findChild<QPushButton*>("OkButton")->click();
    });
    dlg.OnRename();
    QCOMPARE(seen, QStringList{QStringLiteral("ファイル名が正しくありません。")});
    QCOMPARE(list->topLevelItemCount(), 2);
    QTreeWidgetItem* renamed = list->findItems(QStringLiteral("御見積書"), Qt::MatchExactly, 0).value(0);
    QVERIFY(renamed);
    QCOMPARE(renamed->text(2), QStringLiteral("見積.CFD"));
    const std::string ini =
        qortest::read_file(Forms::host(w.f.user + "USERFORM.ini"));
    QVERIFY(ini.find(sj("見積.CFD=御見積書,A4横,")) != std::string::npos);
    qortest::save_grab(&dlg, "main_window_renamed");

    // A double click starts the editor on the template's full path and
    // ends the window.
    emit list->itemDoubleClicked(renamed, 0);
    QCOMPARE(started.size(), size_t(1));
    QCOMPARE(started[0].at(0), Forms::host("A:\\FORM\\SHTEDITR").string());
    QCOMPARE(started[0].at(1), "B:\\SYSCAB\\KYOUYU\\USERFORM\\" + sj("見積.CFD"));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  // No form in the user-form folder: the empty list says what to add and
  // where.
  void anEmptyListSaysWhatToAdd() {
    Forms w;
    formqt::UsfmUtilDlg dlg(w.f, [](const std::vector<std::string>&) { return true; });
    dlg.show();
    QCOMPARE(dlg.list()->topLevelItemCount(), 0);
    QCOMPARE(dlg.findChild<QLabel*>("CountText")->text(), QStringLiteral("0件 "));
    auto* hint = dlg.findChild<QLabel*>("EmptyHint");
    QVERIFY(hint->isVisible());
    QVERIFY2(hint->text().contains(QString::fromStdString(qor::cp932_to_utf8(w.f.user))), qPrintable(hint->text()));
    QVERIFY(hint->text().contains(QStringLiteral("「読み込み」")));
    qortest::save_grab(&dlg, "main_window_empty");
  }

  // Saving the checked templates through the saving dialog to a removable
  // drive, then the reading dialog listing them (its list file gone).
  void savesAndListsAMedium() {
    Forms w;
    QVERIFY(Forms::make(w.f.user + "ALPHA.CFD", sj("見積書").c_str(), 14, true));
    const auto drives = qor::Workspace::settings_dir() / "drives.ini";
    qor::ini::write_string(drives, "DISKS", "E", "drives/E");
    qor::ini::write_string(drives, "FREE", "E", "1440");
    formqt::UsfmUtilDlg dlg(w.f, [](const std::vector<std::string>&) { return true; });
    dlg.show();
    dlg.findChild<QPushButton*>("AllButton")->click();
    auto* save = dlg.findChild<QPushButton*>("SaveButton");
    QVERIFY(save->isEnabled());
    on_modal([&](QWidget* m) {
      auto* d = qobject_cast<formqt::FilesendDlg*>(m);
      QVERIFY(d);
      QCOMPARE(d->findChild<QComboBox*>("DriveBox")->currentText(), QStringLiteral("E: ﾘﾑｰﾊﾞﾌﾞﾙ ﾃﾞｨｽｸ"));
      QCOMPARE(d->findChild<QLabel*>("NeededSpace")->text(), QStringLiteral("1 UNIT"));
      QCOMPARE(d->findChild<QLabel*>("FreeSpace")->text(), QStringLiteral("1430 UNIT"));
      qortest::save_grab(d, "save_dialog");
      on_modal([](QWidget* box) {
        auto* b = qobject_cast<QMessageBox*>(box);
        // Confirmation 1, with the suite's own Cancel text.
        QCOMPARE(b->windowTitle(), QStringLiteral("確認"));
        QCOMPARE(b->button(QMessageBox::Cancel)->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        b->button(QMessageBox::Ok)->click();
      });
      d->findChild<QPushButton*>("OkButton")->click();
    });
    save->click();
    QVERIFY(std::filesystem::exists(Forms::host("E:\\USERFORM\\ALPHA.CFD")));

    formqt::RecvfileDlg* r = dlg.receive_dialog();
    r->Load(false);
    QCOMPARE(r->list()->topLevelItemCount(), 1);
    QCOMPARE(r->list()->topLevelItem(0)->text(0), QStringLiteral("見積書"));
    QCOMPARE(r->windowTitle(), QStringLiteral("読み込み"));
    QVERIFY(!std::filesystem::exists(Forms::host(w.f.work + "USERFORM.ini")));
    r->show();
    qortest::save_grab(r, "read_dialog");
    r->hide();
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
