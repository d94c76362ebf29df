// The main window on the offscreen platform: the commands enabled by the
// active window, the tool buttons, the editing mode's toolbars, closing
// with changed documents, five documents at most, a second start handing
// its document over, and printing to a file printer.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "main_window.h"
#include "qcore/process.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "qortest_qt/grab.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"

using namespace shteditr;
namespace fs = std::filesystem;

namespace {

std::string bin(const char* name) { return qortest::bin_program(name); }
using qortest::run_to;

// The path is a drive path such as B:\FORM.CSF, which lies in the workspace of the running test. A
// failed QCOMPARE marks the test as failed but returns only from this helper.
void make_form(const char* path) {
  QCOMPARE(qortest::csftool({"create", std::string(SHTEDITR_TEST_DIR) + "/form.desc", path}), 0);
}

// Answers the next modal widgets in turn, each once it shows. The next
// one is watched for before an answer runs, since an answer can open the
// next modal widget inside its own event loop.
void on_modals(std::vector<std::function<void(QWidget*)>> acts, size_t i = 0, QPointer<QWidget> previous = {}) {
  // No timer is armed once every answer has been used, so a later modal widget gets no reply from
  // this chain.
  if (i >= acts.size()) return;
  // The zero timer also fires inside a modal widget's own event loop, which is how an answer gets
  // in while the call under test is blocked. The list is captured by value and outlives the
  // caller's temporary; variables the answers hold by reference must still exist when they run.
  QTimer::singleShot(0, [acts, i, previous] {
    QWidget* w = QApplication::activeModalWidget();
    // An answered widget can still be the active one for a turn, and without the comparison the
    // second answer would go to the first box. The QPointer becomes null when that widget is
    // destroyed, so a new one at the same address still counts as new.
    if (w && w->isVisible() && w != previous.data()) {
      on_modals(acts, i + 1, QPointer<QWidget>(w));
      acts[i](w);
      return;
    }
    // Nothing new has shown yet, so the same answer waits for the next turn.
    on_modals(acts, i, previous);
  });
}

// Clicks the given button and returns the box's text. A widget that is not a message box is left
// untouched and gives a null string, which then fails the caller's comparison.
QString box_answer(QWidget* d, QMessageBox::StandardButton b) {
  auto* box = qobject_cast<QMessageBox*>(d);
  if (!box) return {};
  // The text is taken before the click, since the click closes the box.
  const QString text = box->text();
  box->button(b)->click();
  return text;
}

// The action is looked up through the window first and then by object name among its children. A
// name found by neither gives false, so the negative checks depend on correct spelling.
bool on_toolbar(MainWindow& m, const char* bar, const char* action) {
  QAction* a = m.action(QString::fromLatin1(action));
  if (!a) a = m.findChild<QAction*>(QString::fromLatin1(action));
  return m.toolbar(QString::fromLatin1(bar))->actions().contains(a);
}

}  // namespace

// QtTest runs init() before and cleanup() after each test slot, so each test starts with its own
// empty drives and settings. A test prepares its files, opens a MainWindow on them and triggers
// actions; answers to modal boxes must be queued with on_modals beforehand, because the triggering
// call returns only after the box has closed.
class MainWindowTest : public QObject {
  Q_OBJECT
  std::unique_ptr<qortest::TempWorkspace> ws_;

 private slots:
  void init() { ws_ = std::make_unique<qortest::TempWorkspace>(); }
  // The window is a local of the test slot and is already destroyed here, so the workspace
  // outlasts it.
  void cleanup() { ws_.reset(); }

  void commandsFollowTheActiveWindow() {
    make_form("B:\\FORM.CSF");
    MainWindow m;
    m.show();
    QVERIFY(!m.action("FileSaveButton")->isEnabled());
    QVERIFY(!m.action("UndoButton")->isEnabled());
    QCOMPARE(m.OpenDocument("B:\\FORM.CSF", "FORM"), 0);
    EditorWindow* w = m.active();
    QVERIFY(w);
    // The child's frame shows the caption, never the form's "MDI Child".
    QCOMPARE(m.area()->activeSubWindow()->windowTitle(), QStringLiteral("FORM"));
    // The same file opened again with an empty title gets a child of its own. That child is closed
    // below and the first one made active, so that the later checks on w concern the active
    // window.
    QCOMPARE(m.OpenDocument("B:\\FORM.CSF", ""), 0);
    QCOMPARE(m.area()->activeSubWindow()->windowTitle(), QString());
    m.area()->activeSubWindow()->close();
    m.area()->setActiveSubWindow(m.area()->subWindowList().front());
    shted::DocumentController& c = w->controller();
    QVERIFY(m.action("FileSaveButton")->isEnabled());
    QVERIFY(!m.action("FileOpenItem")->isEnabled());  // no binder
    // No undo step yet: Undo and Redo are off.
    QCOMPARE(c.UndoCount(), 0);
    QVERIFY(!m.action("UndoButton")->isEnabled());
    QVERIFY(!m.action("RedoButton")->isEnabled());
    // The free cell is selected: bold applies to it as one step.
    QCOMPARE(c.SelectionKind(), 1);
    QVERIFY(m.action("CutButton")->isEnabled());
    // One trigger must make exactly one step: a single Undo brings the count back to 0 and turns
    // Redo on.
    m.action("BorldButton")->trigger();
    QVERIFY(m.action("UndoButton")->isEnabled());
    m.action("UndoButton")->trigger();
    QCOMPARE(c.UndoCount(), 0);
    QVERIFY(!m.action("UndoButton")->isEnabled());
    QVERIFY(m.action("RedoButton")->isEnabled());
    QCOMPARE(m.panel(1)->text(), QStringLiteral("1/1ページ"));
    QCOMPARE(m.panel(0)->text(), QStringLiteral("A4縦(297×210mm)"));

    // Cell editing: the form tools sit on the hidden toolbar.
    QVERIFY(m.action("CellEditModeItem")->isChecked());
    // Each tool is checked on both bars, because an action that was merely hidden would still be
    // listed on ToolBar1.
    for (const char* a : {"HyoMakeButton", "VHLineButton", "VHLineDelButton", "TextButton"}) {
      QVERIFY(!on_toolbar(m, "ToolBar1", a));
      QVERIFY(on_toolbar(m, "TempToolBar", a));
    }
    QVERIFY(!on_toolbar(m, "ToolBar2", "VHLineComboAction"));
    QVERIFY(!m.findChild<QComboBox*>("VHLineCombo")->isVisible());
    QVERIFY(!m.toolbar("TempToolBar")->isVisible());
    QVERIFY(!m.action("ChartMakeItem")->isEnabled());
    qortest::save_grab(&m, "main_window_cell_mode");

    // Form editing: the tools back on the toolbars.
    m.action("FormEditModeItem")->trigger();
    QCOMPARE(c.FormEdit, uint8_t(1));
    QVERIFY(on_toolbar(m, "ToolBar1", "HyoMakeButton"));
    QVERIFY(on_toolbar(m, "ToolBar2", "VHLineWidthComboAction"));
    QVERIFY(m.findChild<QComboBox*>("VHLineCombo")->isVisible());
    QVERIFY(m.action("ChartMakeItem")->isEnabled());

    // The chart button pressed twice returns to selection.
    QAction* chart = m.action("HyoMakeButton");
    chart->trigger();
    QVERIFY(chart->isChecked());
    QCOMPARE(c.ToolMode, uint8_t(shted::kToolChart));
    QCOMPARE(m.panel(3)->text(), QStringLiteral("．．．表の範囲を指示して下さい"));
    chart->trigger();
    QVERIFY(!chart->isChecked());
    QCOMPARE(c.ToolMode, uint8_t(shted::kToolSelect));
    // A click on the paper ends the chart tool and releases its button;
    // the ruled-line tool stays.
    chart->trigger();
    QWidget* paper = reinterpret_cast<QWidget*>(w->paper());
    // Press and release fall on the same point, so no range is drawn, yet the click alone must end
    // the chart tool.
    QTest::mouseClick(paper, Qt::LeftButton, {}, QPoint(200, 300));
    QCOMPARE(c.ToolMode, uint8_t(shted::kToolSelect));
    QVERIFY(!chart->isChecked());
    // The tool is started from its menu item here, and the toolbar button has to follow.
    m.action("ChartPutVHLineItem")->trigger();
    QVERIFY(m.action("VHLineButton")->isChecked());
    QTest::mouseClick(paper, Qt::LeftButton, {}, QPoint(200, 300));
    QCOMPARE(c.ToolMode, uint8_t(shted::kToolRuleDraw));
    QVERIFY(m.action("VHLineButton")->isChecked());
    qortest::save_grab(&m, "main_window_form_mode");
    // Setting the mode directly, without any action, must release the button too.
    m.SetToolMode(shted::kToolSelect);
    QVERIFY(!m.action("VHLineButton")->isChecked());

    // The size combo shows the selection's size.
    QCOMPARE(m.findChild<QComboBox*>("FontSizeCombo")->currentText(), QStringLiteral("10pt"));
  }

  void closingTwoChangedDocumentsCancelOnTheSecond() {
    make_form("B:\\ONE.CSF");
    make_form("B:\\TWO.CSF");
    MainWindow m;
    m.show();
    QCOMPARE(m.OpenDocument("B:\\ONE.CSF", "ONE"), 0);
    QCOMPARE(m.OpenDocument("B:\\TWO.CSF", "TWO"), 0);
    // The inserted page marks each document as changed, which makes closing ask about it, and
    // gives each file the second page looked for at the end.
    for (EditorWindow* w : m.documents()) w->controller().InsertPage(1);
    QStringList asked;
    on_modals({[&](QWidget* d) { asked << box_answer(d, QMessageBox::No); },
               [&](QWidget* d) { asked << box_answer(d, QMessageBox::Cancel); }});
    // No for ONE and Cancel for TWO must leave both open: a document answered with No may not be
    // closed before the last question is settled.
    QVERIFY(!m.close());
    QCOMPARE(asked, QStringList({QStringLiteral("ONEはデータが更新されています。データを保存しますか？"),
                                 QStringLiteral("TWOはデータが更新されています。データを保存しますか？")}));
    QCOMPARE(m.documents().size(), size_t(2));
    for (EditorWindow* w : m.documents()) QVERIFY(w->controller().DocOpen);
    // The second time Yes on both saves them and closes.
    on_modals({[](QWidget* d) { box_answer(d, QMessageBox::Yes); },
               [](QWidget* d) { box_answer(d, QMessageBox::Yes); }});
    QVERIFY(m.close());
    std::string dump;
    QCOMPARE(qortest::csftool({"dump", "B:\\TWO.CSF"}, &dump), 0);
    // The first and last position differ only if the word occurs at least twice; a single
    // occurrence gives equal positions, and none gives npos for both.
    QVERIFY(dump.find("page") != dump.rfind("page"));  // two pages saved
  }

  void sixthDocumentRefusedAndBadDocumentsShown() {
    make_form("B:\\F1.CSF");
    // F2 to F6 are plain copies of F1, so the refusal of the sixth can only come from the number
    // of open documents.
    for (int i = 2; i <= 6; ++i)
      fs::copy_file(ws_->drive('B') / "F1.CSF", ws_->drive('B') / ("F" + std::to_string(i) + ".CSF"));
    qortest::write_file(ws_->drive('B') / "JUNK.CSF", "not a sheet document");
    MainWindow m;
    m.show();
    for (int i = 1; i <= 5; ++i) QCOMPARE(m.OpenDocument("B:\\F" + std::to_string(i) + ".CSF", "F"), 0);
    QString asked;
    on_modals({[&](QWidget* d) { asked = box_answer(d, QMessageBox::Ok); }});
    // Five opens returned 0 and the sixth returns 1, with the message shown and the count still at
    // 5.
    QCOMPARE(m.OpenDocument("B:\\F6.CSF", "F"), 1);
    QCOMPARE(asked, QStringLiteral("一度に作業できる帳票は５枚までです"));
    QCOMPARE(m.documents().size(), size_t(5));
    for (QMdiSubWindow* s : m.area()->subWindowList()) s->close();
    // A closed child may leave the list only once the event loop has run, so the count is polled
    // rather than read once.
    QTRY_COMPARE(m.documents().size(), size_t(0));
    QVERIFY(!m.action("FileSaveButton")->isEnabled());
    for (const char* bad : {"B:\\MISSING.CSF", "B:\\JUNK.CSF"}) {
      // Cleared on each round, so the message for the missing file cannot pass for that of the
      // junk file. The answer is queued anew as well, since each chain ends after its single
      // reply.
      asked.clear();
      on_modals({[&](QWidget* d) { asked = box_answer(d, QMessageBox::Ok); }});
      QVERIFY(m.OpenDocument(bad, "X") != 0);
      QVERIFY(!asked.isEmpty());
      QCOMPARE(m.documents().size(), size_t(0));
    }
  }

  void secondStartHandsItsDocumentOver() {
    make_form("B:\\FIRST.CSF");
    make_form("B:\\OTHER.CSF");
    MainWindow m;
    shted::HandOverServer server;
    // The server has to listen before the second program is started, or that program would find
    // nobody to hand its document to.
    QVERIFY(server.Listen());
    QSocketNotifier notifier(server.fd(), QSocketNotifier::Read);
    connect(&notifier, &QSocketNotifier::activated, this, [&] {
      // Opening a document can run an event loop of its own. With the notifier off during that
      // time, the same descriptor cannot call this handler again while a request is being served.
      notifier.setEnabled(false);
      server.ServePending(m);
      notifier.setEnabled(true);
    });
    m.show();
    QCOMPARE(m.OpenDocument("B:\\FIRST.CSF", "FIRST"), 0);
    qor::proc::SpawnOptions opt;
    // The real program is started with a document and its title; the window in this process plays
    // the part of the first start.
    const pid_t child = qor::proc::spawn({bin("SHTEDITR"), "B:\\OTHER.CSF", "ほか"}, opt);
    QVERIFY(child > 0);
    // The wait keeps the event loop running, and only there can the notifier fire and the
    // handed-over document open.
    QTRY_COMPARE_WITH_TIMEOUT(m.documents().size(), size_t(2), 10000);
    QCOMPARE(m.documents().back()->windowTitle(), QStringLiteral("ほか"));
    // The second start ended (someone in the process may have reaped it).
    int code = -1;
    QTRY_VERIFY_WITH_TIMEOUT((code = qor::proc::wait(child, 0)) != -1 || ::kill(child, 0) != 0, 10000);
    // A code of -1 is accepted because the process may have been reaped elsewhere, leaving no exit
    // code to read. If one was read, it must be 0.
    QVERIFY(code == -1 || code == 0);
    qortest::save_grab(&m, "main_window_two_documents");
  }

  void binderListsAndOpensItsDocuments() {
    fs::create_directories(ws_->drive('B') / "BIND");
    make_form("B:\\BIND\\ONE.CSF");
    // The index is written in code page 932, with names for two files. Only ONE.CSF is expected in
    // the dialog, and PLAN.001 must not appear.
    qortest::write_file(ws_->drive('B') / "BIND" / "IDX.INI",
                        qor::utf8_to_cp932("[BINDER]\r\nINDEX_NAME=工事成果\r\nINDEX_PATH=B:\\BIND\r\n"
                                           "[FILES]\r\nONE.CSF=見積書\r\nPLAN.001=平面図\r\n"));
    MainWindow m;
    m.show();
    QVERIFY(!m.action("FileOpenItem")->isEnabled());
    // An index file that does not exist must leave the command disabled.
    m.UseBinder("B:\\BIND\\NONE.INI");
    QVERIFY(!m.action("FileOpenItem")->isEnabled());
    m.UseBinder("B:\\BIND\\IDX.INI");
    QVERIFY(m.action("FileOpenItem")->isEnabled());
    QStringList row;
    on_modals({[&](QWidget* d) {
      auto* list = d->findChild<QTreeWidget*>("BinderList");
      // The texts are collected only if the list has exactly one row. The size check after the
      // trigger thus proves the row count too, without a QCOMPARE in the lambda, which would leave
      // only the lambda.
      if (list && list->topLevelItemCount() == 1)
        for (int i = 0; i < 3; ++i) row << list->topLevelItem(0)->text(i);
      qortest::save_grab(d, "binder_dialog");
      d->findChild<QPushButton*>("OKBtn")->click();
    }});
    // The call returns after the dialog has closed, so the row and the opened document can be
    // checked right away.
    m.action("FileOpenItem")->trigger();
    QCOMPARE(row.size(), 3);
    QCOMPARE(row[0], QStringLiteral("見積書"));
    QCOMPARE(row[1], QStringLiteral("A4縦"));
    QCOMPARE(m.documents().size(), size_t(1));
    QCOMPARE(m.documents()[0]->windowTitle(), QStringLiteral("見積書"));
    // Loading asks first; No loads nothing.
    QVERIFY(m.action("FileLoadItem")->isEnabled());
    QString asked;
    // Two modal widgets follow each other: the binder dialog, where the preselected row is
    // accepted, then the question.
    on_modals({[](QWidget* d) { d->findChild<QPushButton*>("OKBtn")->click(); },
               [&](QWidget* d) { asked = box_answer(d, QMessageBox::No); }});
    m.action("FileLoadItem")->trigger();
    QVERIFY(asked.contains(QStringLiteral("編集中の帳票の最終ﾍﾟｰｼﾞ以降に読み込みます")));
    QCOMPARE(m.documents()[0]->controller().PageCount(), 1);
    // Yes appends its pages.
    on_modals({[](QWidget* d) { d->findChild<QPushButton*>("OKBtn")->click(); },
               [&](QWidget* d) { box_answer(d, QMessageBox::Yes); }});
    m.action("FileLoadItem")->trigger();
    // One page of its own and one appended make 2, and the view moves to the appended page.
    QCOMPARE(m.documents()[0]->controller().PageCount(), 2);
    QCOMPARE(m.documents()[0]->controller().CurrentPage(), 2);
  }

  void pictureFromAnAbsentCabinetWarns() {
    make_form("B:\\FORM.CSF");
    MainWindow m;
    m.show();
    QCOMPARE(m.OpenDocument("B:\\FORM.CSF", "FORM"), 0);
    QVERIFY(!m.action("GraphicFileItem")->isEnabled());  // cell editing
    m.action("FormEditModeItem")->trigger();
    QVERIFY(m.action("GraphicFileItem")->isEnabled());
    QVERIFY(!m.action("GrpSizeSetItem")->isEnabled());  // no picture selected
    QString asked;
    on_modals({[&](QWidget* d) { asked = box_answer(d, QMessageBox::Ok); }});
    m.action("CabinetItem")->trigger();
    QCOMPARE(asked, QStringLiteral("現在の環境にはｷｬﾋﾞﾈｯﾄが在りません"));
    // The count comes from the open document in memory, so an item placed in spite of the warning
    // would show up here.
    int32_t items = 0;
    CdaGetPageDataCount(&m.active()->controller().Doc, &items);
    QCOMPARE(items, 3);
  }

  // The cell-display switch that cannot be kept (a folder stands in the
  // place of the settings file) says so after its notice.
  void cellDisplaySwitchThatCannotBeKeptIsTold() {
    MainWindow m;
    m.show();
    std::string root, cft, cfd, common, user;
    shted::GetFormFolders(root, cft, cfd, common, user);
    const fs::path ini = qor::host_path(root + "\\FORMTOOL.INI").path;
    // A settings file already there must go first, since a folder cannot be made over a regular
    // file; remove does not mind if there is none.
    fs::remove(ini);
    fs::create_directories(ini);
    QString told;
    // The first box is the notice of the switch and is only confirmed. The second one carries the
    // text to be checked.
    on_modals({[](QWidget* d) { box_answer(d, QMessageBox::Ok); },
               [&](QWidget* d) { told = box_answer(d, QMessageBox::Ok); }});
    m.action("CellDispCheckItem")->trigger();
    QVERIFY2(told.endsWith(QStringLiteral("FORMTOOL.INI に書き込めません。")), qPrintable(told));
    // The folder must still stand, so the failed write has not replaced it.
    QVERIFY(fs::is_directory(ini));
  }

  void printsToAFilePrinter() {
    make_form("B:\\FORM.CSF");
    // Defines a printer named PDF whose output goes to a file. The star is replaced by the
    // document's name, so FORM is expected as C:\OUT\FORM.PDF.
    qortest::write_file(ws_->root() / "settings" / "print.ini", "[PRINTERS]\r\nPDF=C:\\OUT\\*.PDF\r\n");
    fs::create_directories(ws_->drive('C') / "OUT");
    MainWindow m;
    m.show();
    QCOMPARE(m.OpenDocument("B:\\FORM.CSF", "FORM"), 0);
    shted::DocumentController& c = m.active()->controller();
    c.InsertPage(1);
    c.InsertPage(1);
    QCOMPARE(c.PageCount(), 3);
    const int32_t shown = c.CurrentPage();
    // Starts as false, so the check below passes only if the answer really ran and found the
    // button enabled.
    bool property = false;
    on_modals({[&](QWidget* d) {
      auto* list = d->findChild<QComboBox*>("HardListCombo");
      // Selecting the entry by its text goes through the combo's signal to the model, which
      // decides whether the property button is enabled.
      list->setCurrentIndex(list->findText(QStringLiteral("PDF")));
      property = d->findChild<QPushButton*>("PropertyButton")->isEnabled();
      qortest::save_grab(d, "print_dialog");
      d->findChild<QPushButton*>("OKBtn")->click();
    }});
    m.action("FormPrintButton")->trigger();
    QVERIFY(property);
    const fs::path pdf = ws_->drive('C') / "OUT" / "FORM.PDF";
    QVERIFY(fs::exists(pdf));
    std::string info;
    // Needs the pdfinfo program on the machine running the tests.
    QCOMPARE(run_to({"pdfinfo", pdf.string()}, &info), 0);
    // The line end belongs to the pattern, so a count such as 30 would not match.
    QVERIFY2(info.find("Pages:           3\n") != std::string::npos, info.c_str());
    QCOMPARE(c.CurrentPage(), shown);  // the page shown stays
  }

  void printsThroughThePrintSystem() {
    make_form("B:\\FORM.CSF");
    const fs::path tqd = ws_->drive('C') / "TQD";
    fs::create_directories(tqd);
    // The print program is linked into a folder on drive C, and the registry value below names
    // that folder as its place.
    fs::create_symlink(bin("TQDMETRA"), tqd / "TQDMETRA");
    QVERIFY(qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "TQD", "C:\\TQD"));
    qortest::write_file(ws_->root() / "settings" / "print.ini",
                        "[PRINTSYSTEM_PRINTERS]\r\nLBP-A3=2\r\n[PRINTERS]\r\nPDF=C:\\OUT\\*.PDF\r\n");
    MainWindow m;
    m.show();
    QCOMPARE(m.OpenDocument("B:\\FORM.CSF", "FORM"), 0);
    shted::DocumentController& c = m.active()->controller();
    // Eight pages added to the first make 9.
    for (int i = 0; i < 8; ++i) c.InsertPage(1);
    // The argument is a kind of move, not a page number. From page 9 the loop below takes two
    // steps back, to 8 and then 7.
    c.GoToPage(3);  // the last page, then back page by page
    while (c.CurrentPage() > 7) c.GoToPage(0);
    QCOMPARE(c.CurrentPage(), 7);
    // Starts as true, the opposite of the expected result, so an answer that never ran would fail
    // the check.
    bool property = true;
    on_modals({[&](QWidget* d) {
      auto* list = d->findChild<QComboBox*>("HardListCombo");
      list->setCurrentIndex(list->findText(QStringLiteral("LBP-A3")));
      property = d->findChild<QPushButton*>("PropertyButton")->isEnabled();
      // The button's toggled signal passes the choice on to the model, as a user's click would.
      d->findChild<QRadioButton*>("ThispageBtn")->setChecked(true);
      d->findChild<QPushButton*>("OKBtn")->click();
    }});
    m.action("FormPrintButton")->trigger();
    QVERIFY(!property);
    const std::string log = qortest::read_file(ws_->root() / "run" / "tqdmetra.log");
    // Both 7s are the page shown, so neither the first page nor all 9 were sent.
    QVERIFY2(log.find("COVERPAGES    0 7 7\n") != std::string::npos, log.c_str());
    // The print program is given a work copy rather than the opened file, and that copy has to be
    // gone once printing returns.
    QVERIFY(log.find("QDML         C:\\TEMP\\PRINTWK.CSF") != std::string::npos);
    QVERIFY(!fs::exists(ws_->drive('C') / "TEMP" / "PRINTWK.CSF"));  // the copy removed
  }
};

// Creates the QApplication and runs the test slots in the order of their declaration. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
