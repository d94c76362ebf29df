// The main window driven on the offscreen platform: type switches, the
// columns of a parameter file, in-place editing, and pictures of the window
// (build/test-output/sxfbatch_window_test).
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "main_window.h"
#include "progress_dialog.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "qortest_qt/grab.h"
#include "qortest_qt/modal.h"
#include "qcore/run_log.h"

#include <cstdlib>
#include <filesystem>

using namespace sxfbatch;

namespace {

// This source's literals are UTF-8; the core's texts are code page 932.
std::string cp(const char* utf8) { return qor::utf8_to_cp932(utf8); }

// Stands in for the user: it records each question and message, answers questions with `yes`, and
// selects no files. The hooks capture this object, so it must be alive whenever the window asks or
// tells something.
struct Answers {
  QStringList asked, told;
  bool yes = true;
  void hook(MainWindow& w) {
    w.ask_hook = [this](const QString& t, bool) {
      asked << t;
      return yes;
    };
    w.tell_hook = [this](const QString& t) { told << t; };
    w.open_hook = [] { return QStringList(); };
  }
};

// Joins the texts of one row so that a single comparison covers every column shown. The row must
// exist, since topLevelItem gives null beyond the end.
QStringList row(QTreeWidget* list, int r) {
  QStringList out;
  for (int c = 0; c < list->columnCount(); ++c) out << list->topLevelItem(r)->text(c);
  return out;
}

// Makes an entry that already carries a result, so a finished list can be shown without running a
// conversion. The texts go in unconverted, so anything beyond ASCII would have to pass through
// cp() first.
Entry entry(const char* src, const char* dst, int32_t result, int32_t code = 0) {
  Entry e;
  e.source = src;
  e.destination = dst;
  e.destination_title = dst;
  e.result = result;
  e.error_code = code;
  return e;
}

}  // namespace

// Qt Test runs each private slot as one test. Each slot opens its own TempWorkspace before
// anything else, so the files and settings of one test do not reach the next, and the workspace
// outlives the window that uses it.
class WindowTest : public QObject {
  Q_OBJECT
 private slots:
  void typeSwitches() {
    qortest::TempWorkspace ws;
    ParamAnalyze p;
    MainWindow w(p);
    Answers a;
    a.hook(w);
    w.show();
    QCOMPARE(w.types().current(), 1);
    // No destination is given; the list derives it from the source name and the current type, so
    // a.001 becomes a.sfc under type 1. The list object does not redraw the widget, hence the
    // rebuild_list call.
    QVERIFY(w.list().add_file("B:\\IN\\a.001"));
    w.rebuild_list();
    QCOMPARE(row(w.data_list(), 0), (QStringList{"a.001", "a.sfc", ""}));
    // Same source kind: the destinations take the new extension, no question.
    w.switch_type(2);
    QCOMPARE(row(w.data_list(), 0), (QStringList{"a.001", "a.p21", ""}));
    QCOMPARE(a.asked.size(), 0);
    QVERIFY(w.type_box()->currentText().contains("P21"));
    // Another source kind asks; No keeps the type and the list.
    a.yes = false;
    w.switch_type(3);
    QCOMPARE(a.asked.size(), 1);
    QVERIFY(a.asked[0].startsWith(QStringLiteral("変換元・変換先指定の変換元を切り替えると")));
    QCOMPARE(w.types().current(), 2);
    QCOMPARE(w.data_list()->topLevelItemCount(), 1);
    a.yes = true;
    // The same switch answered with Yes goes through, and it empties the list because the old
    // sources do not fit the new type.
    w.switch_type(3);
    QCOMPARE(w.types().current(), 3);
    QCOMPARE(w.data_list()->topLevelItemCount(), 0);
    QVERIFY(w.type_box()->currentText().startsWith("SXF"));
    QCOMPARE(w.findChild<QLabel*>("StatusText")->text(), QStringLiteral("変換元ファイルを選択してください"));
  }

  void columnsOfAParameterFile() {
    qortest::TempWorkspace ws;
    // SRCDSP=0 removes the source column, so the destination is column 0 here and not column 1.
    // The titles are Japanese, so the file text goes through cp(); the ASCII files of the other
    // tests need no conversion.
    qortest::write_suite_file("B:\\P.INI",
                              cp("[COMMON]\r\nTYPE=3\r\nSRCCHG=1\r\nSRCDSP=0\r\nDSTCHG=2\r\nDSTDSP=2\r\nOUT=B:\\OUT\r\n"
                                 "COUNT=2\r\n[1]\r\nSOURCE=B:\\IN\\z.sfc\r\nDESTTTL=図面Ｂ\r\n"
                                 "[2]\r\nSOURCE=B:\\IN\\y.sfc\r\nDESTTTL=図面Ａ\r\n"));
    ParamAnalyze p;
    // The window keeps a reference to the parameters, so they are analysed before it is built and
    // must outlive it.
    QCOMPARE(p.analyse({"/pB:\\P.INI"}), 0);
    MainWindow w(p);
    Answers a;
    a.hook(w);
    w.show();
    QTreeWidget* list = w.data_list();
    QCOMPARE(list->columnCount(), 2);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("変換先"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("結果"));
    QCOMPARE(list->columnWidth(0), 270);
    QCOMPARE(list->columnWidth(1), 270);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("図面Ｂ"));
    // TYPE=3 fixes the type: the box holds that one choice and is locked.
    QVERIFY(!w.type_box()->isEnabled());
    QCOMPARE(w.type_box()->count(), 1);
    // A click on the destination column sorts by the titles shown.
    list->header()->sectionClicked(0);
    // The file lists z.sfc (図面Ｂ) before y.sfc (図面Ａ). Sorting by title puts y.sfc first in the
    // entries as well as in the widget, so a row number still finds its entry. The second click
    // turns the order round.
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("図面Ａ"));
    QCOMPARE(w.list().entries()[0].source, "B:\\IN\\y.sfc");
    list->header()->sectionClicked(0);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("図面Ｂ"));
    // Editing edits the title.
    w.edit_destination(0);
    QVERIFY(w.editor());
    w.editor()->setText(QStringLiteral("新しい図面"));
    // Escape drops the typed text: the title stays 図面Ｂ.
    QTest::keyClick(w.editor(), Qt::Key_Escape);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("図面Ｂ"));
    QCOMPARE(w.list().entries()[0].destination, "z.001");
    w.edit_destination(0);
    // The blanks around the new title are cut off when editing ends. The destination file stays
    // z.001, derived from z.sfc, because the edit changes the title alone.
    w.editor()->setText(QStringLiteral(" 新しい図面 "));
    w.end_editing();
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("新しい図面"));
    QCOMPARE(w.list().entries()[0].destination, "z.001");
    qortest::save_grab(&w, "parameter_columns");
  }

  void type4OffersTheExportTypesAndClearsResults() {
    qortest::TempWorkspace ws;
    qortest::write_suite_file("B:\\P.INI", "[COMMON]\r\nTYPE=4\r\nSRCCHG=1\r\nOUTCHG=1\r\nCOUNT=1\r\n"
                                             "[1]\r\nSOURCE=B:\\IN\\a.001\r\n");
    ParamAnalyze p;
    QCOMPARE(p.analyse({"/pB:\\P.INI"}), 0);
    MainWindow w(p);
    Answers a;
    a.hook(w);
    w.show();
    // TYPE=4 leaves a choice of two types, starting with type 1, so the box stays enabled, unlike
    // with TYPE=3.
    QCOMPARE(w.type_box()->count(), 2);
    QCOMPARE(w.types().current(), 1);
    QVERIFY(w.type_box()->isEnabled());
    QAction* clear = nullptr;
    // The window has no accessor for this action, so it is looked up by its menu text; a changed
    // caption would make the lookup fail.
    for (QAction* act : w.findChildren<QAction*>())
      if (act->text() == QStringLiteral("結果のクリア(&C)")) clear = act;
    QVERIFY(clear && clear->isVisible());
    QCOMPARE(w.list().entries()[0].destination, std::string("a.sfc"));
    // Puts a failed result straight into the entry. Clearing asks once, gets Yes, and sets the
    // result back to -1 and the error code to 0.
    w.list().entries()[0].result = -9;
    w.list().entries()[0].error_code = 3;
    clear->trigger();
    QCOMPARE(a.asked.size(), 1);
    QCOMPARE(w.list().entries()[0].result, -1);
    QCOMPARE(w.list().entries()[0].error_code, 0);
  }

  void enterMovesDownAndEndsOnTheLastRow() {
    qortest::TempWorkspace ws;
    ParamAnalyze p;
    MainWindow w(p);
    Answers a;
    a.hook(w);
    w.show();
    w.switch_type(3);
    w.list().add_file("B:\\IN\\a.sfc");
    w.list().add_file("B:\\IN\\b.sfc");
    w.rebuild_list();
    w.edit_destination(0);
    QVERIFY(w.editor());
    // The numeric extension .015 is accepted as typed. Return stores it and opens the editor on
    // the next row, which starts with that row's own destination, b.001.
    w.editor()->setText("plan.015");
    QTest::keyClick(w.editor(), Qt::Key_Return);
    QCOMPARE(w.list().entries()[0].destination, "plan.015");
    QVERIFY(w.editor());
    QCOMPARE(w.editor()->text(), QStringLiteral("b.001"));
    // .dwg does not fit a destination of this type, so the name is kept and the extension becomes
    // .001. There is no row below, so Return closes the editor.
    w.editor()->setText("longname.dwg");
    QTest::keyClick(w.editor(), Qt::Key_Return);
    QCOMPARE(w.list().entries()[1].destination, "longname.001");
    QVERIFY(!w.editor());
    QCOMPARE(w.data_list()->topLevelItem(1)->text(1), QStringLiteral("longname.001"));
    // A converted entry is not edited.
    w.list().entries()[0].result = 0;
    w.edit_destination(0);
    QVERIFY(!w.editor());
  }

  void finishedListPicture() {
    qortest::TempWorkspace ws;
    // The log has the name of the second entry's destination and lies in the output folder; that
    // match adds (ログ) to its result text.
    qortest::write_suite_file("B:\\OUT\\plan2.log", "[ERROR]\r\nMESSAGE=x\r\n");
    ParamAnalyze p;
    MainWindow w(p);
    Answers a;
    a.hook(w);
    w.switch_type(3);
    w.set_out_folder("B:\\OUT");
    // The five entries differ in their results so that the picture shows several result texts. The
    // second has result -9 with error code 12, and the code appears in the text as 変換エラー(12).
    w.list().add_entry(entry("B:\\IN\\plan1.sfc", "plan1.001", 0));
    w.list().add_entry(entry("B:\\IN\\plan2.sfc", "plan2.001", -9, 12));
    w.list().add_entry(entry("B:\\IN\\plan3.p21", "plan3.001", -5));
    w.list().add_entry(entry("B:\\IN\\plan4.sfc", "", -6));
    w.list().add_entry(entry("B:\\IN\\plan5.sfc", "plan5.001", -1));
    w.show();
    w.rebuild_list();
    QCOMPARE(row(w.data_list(), 1), (QStringList{"plan2.sfc", "plan2.001", QStringLiteral("変換エラー(12)(ログ)")}));
    QCOMPARE(w.findChild<QLabel*>("StatusText")->text(), QStringLiteral("1/5選択中"));
    QVERIFY(!qortest::save_grab(&w, "finished_list").isEmpty());

    ProgressDialog d(&w, w.windowTitle());
    // Index 1 is the second of three entries: the label counts from 1 and shows 2/3, while the bar
    // stands at 49.
    d.update_progress("plan2.sfc", "plan2.001", 1, 3);
    QCOMPARE(d.bar()->value(), 49);
    QCOMPARE(d.count_label()->text(), QStringLiteral("2/3"));
    d.show();
    qortest::save_grab(&d, "progress");
  }

  void droppedFilesAndTheShortenedFolder() {
    qortest::TempWorkspace ws;
    qortest::write_suite_file("B:\\IN\\a.sfc", "x");
    qortest::write_suite_file("B:\\IN\\b.txt", "x");
    ParamAnalyze p;
    MainWindow w(p);
    Answers a;
    a.hook(w);
    w.show();
    w.switch_type(3);
    // Of the three URLs one stays: b.txt has no matching extension and the last is not a local
    // file. The host path of a.sfc comes back as its suite path in the entry.
    w.drop_urls({QUrl::fromLocalFile(QString::fromStdString(qor::host_path("B:\\IN\\a.sfc").path.string())),
                 QUrl::fromLocalFile(QString::fromStdString(qor::host_path("B:\\IN\\b.txt").path.string())),
                 QUrl(QStringLiteral("https://example.invalid/c.sfc"))});
    QCOMPARE(w.list().entries().size(), size_t(1));
    QCOMPARE(w.list().entries()[0].source, std::string("B:\\IN\\a.sfc"));
    QCOMPARE(w.list().entries()[0].destination, std::string("a.001"));

    const std::string folder =
        "B:\\aaaaaaaaaaaaaaaaaaaa\\bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\\cccccccccccccccccccccccccccccc\\"
        "dddddddddddddddddddddddddddddddd\\eeeeeeeeeeeeeeeeeeeeeeeeeeeeee\\f";
    // The field shows a shortened folder, with "..." for the middle parts, that must fit its
    // width, while out_folder() keeps the full path for the run. The window is shown earlier so
    // that the field has its laid-out width.
    w.set_out_folder(folder);
    auto* edit = w.findChild<QLineEdit*>("OutDirEdit");
    QVERIFY(edit->text().startsWith(QStringLiteral("B:\\...\\")));
    QVERIFY(edit->text().endsWith(QStringLiteral("\\f")));
    QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->width());
    QCOMPARE(w.out_folder(), folder);
    qortest::save_grab(&w, "dropped_and_short_folder");
  }

  void unfinishedListLogViewerAndOptions() {
    namespace fs = std::filesystem;
    qortest::TempWorkspace ws;
    // Points the program folder at A:\PROG, where the viewer, the settings files and later the
    // dialog library are placed. This has to come before the window is built. The links need
    // QOR_BIN set in the environment.
    qor::reg::set_string(qor::reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "QorPROGS", "A:\\PROG");
    fs::create_directories(qor::host_path("A:\\PROG\\").path);
    fs::create_symlink(std::string(std::getenv("QOR_BIN")) + "/SXFMSGVW", qor::host_path("A:\\PROG\\SXFMSGVW").path);
    fs::create_directories(qor::host_path("B:\\OUT\\").path);
    qortest::write_suite_file("A:\\PROG\\SXFBATCH.ini",
                              "[SETTING]\r\nOUTDIR=B:\\OUT\r\nTYPE=3\r\n[ERROR]\r\nCOUNT=1\r\n"
                              "[ERROR_1]\r\nSRC=B:\\IN\\a.sfc\r\nDST=a.001\r\nRESULT=-9\r\nERRCODE=12\r\n");
    qortest::write_suite_file("B:\\OUT\\a.log", "[ERROR]\r\nMESSAGE=x\r\n");
    ParamAnalyze p;
    // Created on the heap so that it can be destroyed before the last checks, which read what the
    // session leaves on disk.
    auto* w = new MainWindow(p);
    Answers a;
    a.hook(*w);
    w->show();
    // The unfinished entry of the last session, offered and taken.
    QCOMPARE(a.asked.size(), 1);
    QVERIFY(a.asked[0].startsWith(QStringLiteral("前回正常終了しなかったデータが存在します。")));
    QCOMPARE(row(w->data_list(), 0), (QStringList{"a.sfc", "a.001", QStringLiteral("変換エラー(12)(ログ)")}));
    // Each log view starts the viewer with the window and the log; the
    // second ends the first.
    w->show_log();
    const fs::path runlog = qor::run_log_path("sxfmsgvw.log");
    QVERIFY(qortest::file_once_holding(runlog, "B:\\OUT\\a.log").find(" \"B:\\OUT\\a.log\"") != std::string::npos);
    w->show_log();
    // The text looked for runs from the end of one line into the start of the next, so it is found
    // once the second viewer start is recorded too. Two line ends then mean two starts.
    std::string lines = qortest::file_once_holding(runlog, "a.log\"\n\"");
    QCOMPARE(std::count(lines.begin(), lines.end(), '\n'), 2);
    w->stop_log_viewer();
    // No settings-dialog library in the program folder.
    w->options();
    QCOMPARE(a.told.value(0), QStringLiteral("変換設定の起動に失敗しました。"));
    // SXFOPTDL loaded by name: the read-settings dialog of type 3 over the
    // import settings file; then the write-settings dialog of type 1.
    fs::create_symlink(std::string(std::getenv("QOR_BIN")) + "/../lib/libsxfoptdl.so",
                       qor::host_path("A:\\PROG\\libsxfoptdl.so").path);
    // The library now loads, but the settings file of type 3 is not there yet, so a different
    // message follows.
    w->options();
    QCOMPARE(a.told.value(1), QStringLiteral("変換設定情報が見つかりません。"));
    qortest::write_suite_file("A:\\PROG\\SXFIMPRT.INI", "[SXF_LOG]\r\nDISP_LOG=0\r\n");
    qortest::write_suite_file("A:\\PROG\\SXFEXPT.INI", "[CADTOSXF]\r\nAUTHOR=\"A\"\r\n");
    QStringList titles;
    auto close_dialog = [&titles](QWidget* d) {
      // A deep copy: the title's text may live in the library, which is
      // unloaded after the call.
      titles << QString::fromUtf8(d->windowTitle().toUtf8());
      d->close();
    };
    // Set up before options(), because the modal dialog holds the call until something closes it.
    qortest::on_modal(close_dialog);
    w->options();
    // Sets the type directly, without the question and list change of switch_type, so the
    // unfinished entry survives. The saved TYPE is therefore 1 at the end.
    w->types().set_current(1);
    qortest::on_modal(close_dialog);
    w->options();
    QCOMPARE(titles, (QStringList{QStringLiteral("SXF読み込み設定"), QStringLiteral("SXF書き出し設定")}));
    // The end: the entry is still unfinished; the log was not this
    // session's and stays.
    w->close();
    w->write_back();
    delete w;
    const fs::path ini = qor::host_path("A:\\PROG\\SXFBATCH.ini").path;
    QCOMPARE(qor::ini::get_or(ini, "ERROR", "COUNT", ""), std::string("1"));
    QCOMPARE(qor::ini::get_or(ini, "SETTING", "TYPE", ""), std::string("1"));
    QVERIFY(fs::exists(qor::host_path("B:\\OUT\\a.log").path));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
