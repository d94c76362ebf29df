// The dialogs driven by their controls on the offscreen platform; each
// dialog's picture is saved (build/test-output/sxfoptdl_dialogs_test).
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "browsefolder/folder_browser.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "qortest_qt/grab.h"
#include "sxfoptdl/dialogs.h"

namespace fs = std::filesystem;
using namespace sxfoptdl;

namespace {

// The keys stand without spaces around "=", whereas a save writes "KEY = value". Comparing the
// file with this text therefore shows a save even where no value changed. The leading comment line
// checks that saving keeps lines that are not settings.
const std::string kImport =
    "; import\r\n[SXF_FONT]\r\nADD=0\r\nSUBSTITUTION=1\r\n[SXF_TEXT]\r\nADJUST=0\r\n"
    "[SXF_RASTER]\r\nRASTER_COPY=0\r\nCOPY_DIR=\"C:\\\"\r\nCOPY_MODE=1\r\n"
    "[SXF_CONVERT]\r\nBEZIER_CVT=0\r\n[SXF_LOG]\r\nDISP_LOG=0\r\n";

// This source's literals are UTF-8; the files hold code page 932.
const std::string kExport = qor::utf8_to_cp932(
    "[CADTOSXF]\r\nAUTHOR = \"\"\r\nORGANIZATION = \"\"\r\nRASTER_LAYER = \"RASTER\"\r\n"
    "EASY_MODE = 1\r\nZAHYOKEI = 2\r\nCONTA_CVT = 0\r\n"
    "[CAD_LINE]\r\n0 = \"continuous\"\r\n1 = \"dotted\"\r\n2 = \"dashed spaced\"\r\n"
    "[CAD_FONT]\r\n0 = \"ＭＳ 明朝\"\r\n99 = \"ＭＳ ゴシック\"\r\n");

// Searches the whole tree below the dialog, hidden tabs included. A control of another type than W
// counts as missing, and qFatal then ends the whole run, so callers use the result without a null
// check.
template <class W>
W* find(QWidget* dialog, const char* name) {
  W* w = dialog->findChild<W*>(QString::fromLatin1(name));
  if (!w) qFatal("no control %s", name);
  return w;
}

// A click on a check box's or radio button's box (its middle may lie past
// its text, where a click does nothing).
void tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// Answers the next message box with `button` once it shows.
void answer_box(QMessageBox::StandardButton button, QString* text = nullptr) {
  // The timer fires once an event loop runs, which is the message box's own loop while the click
  // that opened it is still waiting. So answer_box() has to be called before that click. The
  // lambda copies the pointer `text`, and the string behind it must live until the box is
  // answered.
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        // Read before the click, because the click closes the box and its owner may then destroy
        // it.
        if (text) *text = box->text();
        box->button(button)->click();
        return;
      }
    }
    // No visible box yet: try again on the next pass of the event loop.
    answer_box(button, text);
  });
}

}  // namespace

// Each test slot works in its own temporary workspace, whose folders stand in for the drives: the
// model opens "B:\SXFIMPRT.INI" while the test reads and writes the same file through file(). The
// sub-dialogs and the folder browser are modal, so the tests arm a timer first and then click the
// button that opens them.
class DialogsTest : public QObject {
  Q_OBJECT
  qortest::TempWorkspace* ws_ = nullptr;
  fs::path file(const char* name) { return ws_->drive('B') / name; }

 private slots:
  // QtTest runs init() before and cleanup() after each test slot, also after a failed one, so no
  // settings file or folder passes from one test to the next.
  void init() { ws_ = new qortest::TempWorkspace; }
  void cleanup() {
    delete ws_;
    ws_ = nullptr;
  }

  // Goes through the read settings as a user would: enabled states and Enter order on the second
  // tab, the folder and copy mode on the first, then two presses of "設定", the first of which makes
  // the folder and the second saves.
  void readDialogSavesWhatTheControlsShow() {
    qortest::write_file(file("SXFIMPRT.INI"), kImport);
    ReadSettingsModel m("B:\\SXFIMPRT.INI", sxfini::read_import_file("B:\\SXFIMPRT.INI"));
    ReadSettingsDialog d(m);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* subst = find<QComboBox>(&d, "SUBSTITUTION_CB");
    QCOMPARE(subst->currentIndex(), 1);  // 明朝体
    QVERIFY(subst->isEnabled());
    QVERIFY(!find<QLineEdit>(&d, "COPY_DIR_ED")->isEnabled());
    find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
    // Ticking ADD_CB disables the substitution list, but its value is kept: the saved file below
    // still has SUBSTITUTION = 1.
    tick(find<QCheckBox>(&d, "ADD_CB"));
    QVERIFY(!subst->isEnabled());
    // Enter moves by tag: ADJUST_CB (1) to ADD_CB (2); from there the
    // list (3, disabled) and the controls of the hidden tab (4, 5) are
    // passed over for "設定" (6).
    find<QCheckBox>(&d, "ADJUST_CB")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), find<QCheckBox>(&d, "ADD_CB"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), find<QPushButton>(&d, "SET_R_INF_BT"));
    QVERIFY(d.isVisible());
    QVERIFY(!qortest::save_grab(&d, "read_settings_attributes").isEmpty());
    find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
    tick(find<QCheckBox>(&d, "RASTER_COPY_CB"));
    auto* dir = find<QLineEdit>(&d, "COPY_DIR_ED");
    QVERIFY(dir->isEnabled());
    // Selecting the old "C:\" first makes the typed path replace it instead of being added to it.
    dir->selectAll();
    QTest::keyClicks(dir, "C:\\RAS\\");
    QTest::keyClick(dir, Qt::Key_Return);  // on to "設定" (tag 6), not pressing it
    QVERIFY(d.isVisible());
    QCOMPARE(QApplication::focusWidget(), find<QPushButton>(&d, "SET_R_INF_BT"));
    tick(find<QRadioButton>(&d, "COPYPROMPTOK_RB"));
    tick(find<QCheckBox>(&d, "DISP_LOG_CB"));
    QVERIFY(!qortest::save_grab(&d, "read_settings_basic").isEmpty());

    // The folder is missing: made on "Yes", the dialog stays; a second
    // "設定" saves.
    QString question;
    // Armed before the click, since mouseClick returns after the box has been answered. `question`
    // is therefore filled in by the time it is compared.
    answer_box(QMessageBox::Yes, &question);
    QTest::mouseClick(find<QPushButton>(&d, "SET_R_INF_BT"), Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("指示されたフォルダは存在しません\n\"C:\\RAS\\\" を作成しますか"));
    QVERIFY(d.isVisible());
    QVERIFY(fs::is_directory(ws_->drive('C') / "RAS"));
    // The folder exists now, but the settings file is still byte for byte the old one.
    QCOMPARE(qortest::read_file(file("SXFIMPRT.INI")), kImport);
    QTest::mouseClick(find<QPushButton>(&d, "SET_R_INF_BT"), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.answer(), 0);
    // The keys keep their order and the comment line stays. ADD, RASTER_COPY and DISP_LOG went
    // from 0 to 1 by the ticks, and COPY_MODE is 3 from the "確認" button.
    QCOMPARE(qortest::read_file(file("SXFIMPRT.INI")),
             std::string("; import\r\n[SXF_FONT]\r\nADD = 1\r\nSUBSTITUTION = 1\r\n[SXF_TEXT]\r\nADJUST = 0\r\n"
                         "[SXF_RASTER]\r\nRASTER_COPY = 1\r\nCOPY_DIR = \"C:\\RAS\\\"\r\nCOPY_MODE = 3\r\n"
                         "[SXF_CONVERT]\r\nBEZIER_CVT = 0\r\n[SXF_LOG]\r\nDISP_LOG = 1\r\n"));
  }

  // Leaves the dialog in three ways: the cancel button, Escape and the close box. ADJUST_CB is
  // ticked each time, so there is a change that would show in the file if any of them saved.
  void readDialogCancelAndCloseBoxSaveNothing() {
    qortest::write_file(file("SXFIMPRT.INI"), kImport);
    for (int how = 0; how < 3; ++how) {
      ReadSettingsModel m("B:\\SXFIMPRT.INI", sxfini::read_import_file("B:\\SXFIMPRT.INI"));
      ReadSettingsDialog d(m);
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      tick(find<QCheckBox>(&d, "ADJUST_CB"));
      if (how == 0) QTest::mouseClick(find<QPushButton>(&d, "Cancel_R_INF_BT"), Qt::LeftButton);
      if (how == 1) QTest::keyClick(&d, Qt::Key_Escape);
      if (how == 2) d.close();
      QVERIFY(!d.isVisible());
      // The close box answers 0, the same as a successful save, so the answer alone does not tell
      // the two apart; the file comparison that follows does.
      QCOMPARE(d.answer(), how == 2 ? 0 : -1);
      QCOMPARE(qortest::read_file(file("SXFIMPRT.INI")), kImport);
    }
  }

  // "..." opens the folder browser on the dialog's top-left corner with
  // the folder of COPY_DIR_ED selected and shown; the folder chosen comes
  // back into the edit.
  void readDialogFolderBrowserOpensOnItsTopLeftCorner() {
    fs::create_directories(ws_->drive('C') / "RAS" / "IN");
    qortest::write_file(file("SXFIMPRT.INI"),
                        "[SXF_RASTER]\r\nRASTER_COPY=1\r\nCOPY_DIR=\"C:\\RAS\"\r\nCOPY_MODE=1\r\n");
    ReadSettingsModel m("B:\\SXFIMPRT.INI", sxfini::read_import_file("B:\\SXFIMPRT.INI"));
    ReadSettingsDialog d(m);
    d.move(140, 90);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QPoint at, corner;
    QString status;
    bool dialog_enabled = true;
    // Runs inside the browser's modal loop, while the click below is still waiting, so the locals
    // captured by reference are alive. A failing QVERIFY in here leaves just the lambda, not the
    // test.
    QTimer::singleShot(0, [&] {
      auto* browser = qobject_cast<browsefolder::FolderBrowser*>(QApplication::activeModalWidget());
      QVERIFY(browser);
      at = browser->frameGeometry().topLeft();
      corner = d.frameGeometry().topLeft();
      status = browser->findChild<QLabel*>("status")->text();
      // The flag starts as true, so the later check fails if this line was never reached. The
      // dialog counts as disabled while the browser is open and is enabled again afterwards.
      dialog_enabled = d.isEnabled();
      QVERIFY(!qortest::save_grab(browser, "read_settings_folder").isEmpty());
      browser->select(ws_->drive('C') / "RAS" / "IN");
      browser->findChild<QPushButton*>("ok")->click();
    });
    QTest::mouseClick(find<QPushButton>(&d, "SELECT_FOLDER_BT"), Qt::LeftButton);
    QCOMPARE(at, corner);
    QCOMPARE(status, QStringLiteral("C:\\RAS"));
    QVERIFY(!dialog_enabled);
    QVERIFY(d.isEnabled());
    // The folder was selected by its real path in the workspace and comes back as a drive path
    // with a closing backslash.
    QCOMPARE(find<QLineEdit>(&d, "COPY_DIR_ED")->text(), QStringLiteral("C:\\RAS\\IN\\"));
  }

  // One pass over the write settings: a typed author, a line kind that is set, a font change that
  // is cancelled, and two options switched off. The file at the end must show the first, second
  // and fourth, but not the third.
  void writeDialogWithItsSubDialogs() {
    qortest::write_file(file("SXFEXPT.INI"), kExport);
    WriteSettingsModel m("B:\\SXFEXPT.INI", sxfini::read_export_file("B:\\SXFEXPT.INI"));
    WriteSettingsDialog d(m);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!qortest::save_grab(&d, "write_settings_basic").isEmpty());
    // ZAHYOKEI = 2 in the file gives both the tick and the second list item.
    auto* force = find<QCheckBox>(&d, "CHG_KEI_CB");
    QVERIFY(force->isChecked());
    QCOMPARE(find<QComboBox>(&d, "CHG_KEI_LST")->currentText(), QStringLiteral("測地座標系"));
    // Typed through the input method, as Japanese text arrives.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("山田"));
    // A committed input-method text counts as an edit by the user, so textEdited fires and the
    // model gets the name. A plain setText() would change the field but not the model.
    QApplication::sendEvent(find<QLineEdit>(&d, "AUTHER_ED"), &typed);

    // The line-kind sub-dialog: chosen and set.
    QTimer::singleShot(0, [&] {
      auto* sub = qobject_cast<LineKindDialog*>(QApplication::activeModalWidget());
      QVERIFY(sub);
      QVERIFY(!qortest::save_grab(sub, "line_kinds").isEmpty());
      find<QComboBox>(sub, "TENSEN_CB")->setCurrentIndex(4);
      QTest::mouseClick(find<QPushButton>(sub, "SET_LKND_BT"), Qt::LeftButton);
    });
    find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
    QTest::mouseClick(find<QPushButton>(&d, "DSP_L_KND_BT"), Qt::LeftButton);
    // The font sub-dialog: "ＭＳ 明朝" first; a change cancelled.
    QTimer::singleShot(0, [&] {
      auto* sub = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
      QVERIFY(sub);
      auto* list = find<QComboBox>(sub, "ROM_ZEN_CB");
      QCOMPARE(list->itemText(0), QStringLiteral("ＭＳ 明朝"));
      QVERIFY(!qortest::save_grab(sub, "fonts").isEmpty());
      // Picks the last font in the list and cancels, so [CAD_FONT] has to be saved with its old
      // names.
      list->setCurrentIndex(list->count() - 1);
      QTest::mouseClick(find<QPushButton>(sub, "Cancel_BT"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QPushButton>(&d, "DSP_F_KND_BT"), Qt::LeftButton);
    tick(force);
    QVERIFY(!find<QComboBox>(&d, "CHG_KEI_LST")->isEnabled());
    // Choosing the CAD line spacing disables the line-kind button, yet the kind set earlier stays
    // in the record: the file gets EASY_MODE = 0 together with 1 = "chain".
    tick(find<QRadioButton>(&d, "CAD_CHG_RB"));
    QVERIFY(!find<QPushButton>(&d, "DSP_L_KND_BT")->isEnabled());
    QVERIFY(!qortest::save_grab(&d, "write_settings_attributes").isEmpty());
    QTest::mouseClick(find<QPushButton>(&d, "SET_W_INF_BT"), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.answer(), 0);
    QCOMPARE(qortest::read_file(file("SXFEXPT.INI")),
             qor::utf8_to_cp932("[CADTOSXF]\r\nAUTHOR = \"山田\"\r\nORGANIZATION = \"\"\r\nRASTER_LAYER = \"RASTER\"\r\n"
                         "EASY_MODE = 0\r\nZAHYOKEI = 0\r\nCONTA_CVT = 0\r\n"
                         "[CAD_LINE]\r\n0 = \"continuous\"\r\n1 = \"chain\"\r\n2 = \"dashed spaced\"\r\n"
                         "[CAD_FONT]\r\n0 = \"ＭＳ 明朝\"\r\n99 = \"ＭＳ ゴシック\"\r\n"));
  }

  // "Set" in the sub-dialog changes the record at once, which the check on line_kinds[2] shows.
  // Cancelling the main dialog afterwards must still leave the file untouched.
  void writeDialogCancelAfterLineKindsLeavesTheFile() {
    qortest::write_file(file("SXFEXPT.INI"), kExport);
    WriteSettingsModel m("B:\\SXFEXPT.INI", sxfini::read_export_file("B:\\SXFEXPT.INI"));
    WriteSettingsDialog d(m);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTimer::singleShot(0, [&] {
      auto* sub = qobject_cast<LineKindDialog*>(QApplication::activeModalWidget());
      QVERIFY(sub);
      find<QComboBox>(sub, "HASEN_CB")->setCurrentIndex(2);
      QTest::mouseClick(find<QPushButton>(sub, "SET_LKND_BT"), Qt::LeftButton);
    });
    QTest::mouseClick(find<QPushButton>(&d, "DSP_L_KND_BT"), Qt::LeftButton);
    QCOMPARE(m.record().line_kinds[2], 2);
    QTest::mouseClick(find<QPushButton>(&d, "Cancel_R_INF_BT"), Qt::LeftButton);
    QCOMPARE(d.answer(), -1);
    QCOMPARE(qortest::read_file(file("SXFEXPT.INI")), kExport);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
