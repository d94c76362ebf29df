// The migration data dialog driven through its controls on the offscreen
// platform; its picture is saved (build/test-output/extrdmgr_dialog_test).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "browsefolder/folder_browser.h"
#include "extrdmgr/data_dialog.h"
#include "fixture.h"
#include "qcore/text.h"
#include "qortest_qt/grab.h"
#include "qortest_qt/modal.h"

namespace fs = std::filesystem;
using namespace extrdmgr;
using extrdmgr_test::Description;
using extrdmgr_test::FileTime;
using extrdmgr_test::MakeDataFolder;

namespace {

// Answers the next message box with `button` once it shows, noting its text.
void answer_box(QMessageBox::StandardButton button, QStringList* texts) {
  // The lambda copies the button and the pointer, so `texts` must outlive the wait for the box.
  // The text is noted before the click because the click closes the box.
  qortest::on_modal([=](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      texts->append(box->text());
      box->button(button)->click();
      return;
    }
    // Some other modal widget showed first, so wait again for a message box.
    answer_box(button, texts);
  });
}

// Walks the rows from the top, so the result is ascending whatever order the rows were selected
// in.
QList<int> selected_rows(QTreeWidget* list) {
  QList<int> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected()) rows.append(i);
  return rows;
}

}  // namespace

// Qt Test calls init before and cleanup after each test slot, so each test has its own workspace
// and the folders deleted in one are back for the next.
class DialogTest : public QObject {
  Q_OBJECT
  qortest::TempWorkspace* ws_ = nullptr;
  fs::path root() { return ws_->drive('B') / "DATA"; }

 private slots:
  void init() {
    ws_ = new qortest::TempWorkspace;
    // Titles and kinds are stored as code page 932 bytes, which the dialog decodes for display; an
    // ASCII title such as Survey 2 needs no conversion.
    MakeDataFolder(root() / "CX000000",
                   Description(qor::utf8_to_cp932("道路台帳"), qor::utf8_to_cp932("測量データ"), 100,
                               FileTime(988675200), FileTime(988676000)));
    MakeDataFolder(root() / "CX000001", Description("Survey 2", "SIMA", 99, FileTime(930787200), FileTime(930790000)));
    MakeDataFolder(root() / "CX000002", Description(qor::utf8_to_cp932("境界"), "TXT", 5, FileTime(1797683640), 0));
    fs::create_directories(ws_->drive('B') / "EMPTY");
  }
  void cleanup() {
    delete ws_;
    ws_ = nullptr;
  }

  void listSortAndConfirm() {
    DataListModel m("B:\\LIST.TXT");
    DataDialog d(m);
    d.SetFolder("B:\\DATA");
    d.show();
    // The header positions and focus used below depend on the window being shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Varnok移行データ選択"));
    QTreeWidget* list = d.list();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("道路台帳"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("01-05-01 00:00"));
    QCOMPARE(selected_rows(list), QList<int>{0});

    // The header of "サイズ" twice: ascending as texts, then descending.
    QHeaderView* header = list->header();
    // 20 pixels into the section keeps the click off its border, where a press would start a
    // resize instead of a sort.
    const QPoint size_header(header->sectionViewportPosition(4) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size_header);
    QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("100"));
    QVERIFY(!list->headerItem()->icon(4).isNull());
    QVERIFY(list->headerItem()->icon(0).isNull());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, size_header);
    QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("99"));
    QVERIFY(!qortest::save_grab(&d, "data_dialog").isEmpty());

    // Ctrl+A in the list selects every item; the confirmation writes them
    // in list order.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selected_rows(list), (QList<int>{0, 1, 2}));
    list->topLevelItem(1)->setSelected(false);  // "5": the list order stays 99, 100
    // Return in the list confirms and closes the dialog, unlike Return in the folder edit.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Size 99 belongs to CX000001 and 100 to CX000000, so the descending sort reverses the folder
    // order in the file.
    QCOMPARE(qortest::read_file(ws_->drive('B') / "LIST.TXT"), std::string("B:\\DATA\\CX000001\r\nB:\\DATA\\CX000000\r\n"));
  }

  void folderEditAndDelete() {
    DataListModel m("");
    DataDialog d(m);
    d.SetFolder("B:\\DATA");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTreeWidget* list = d.list();
    // Leaving the edit with another folder fills the list from it; Enter
    // in the edit moves the focus on.
    d.folder_edit()->setFocus();
    d.folder_edit()->setText(QStringLiteral("B:\\EMPTY"));
    QTest::keyClick(d.folder_edit(), Qt::Key_Return);
    // Return must not reach a default button and close the dialog.
    QVERIFY(d.isVisible());
    QCOMPARE(list->topLevelItemCount(), 0);
    d.folder_edit()->setFocus();
    d.folder_edit()->setText(QStringLiteral("B:\\DATA"));
    // No key is pressed this time: moving the focus to the list is enough to refill it.
    list->setFocus();
    QCOMPARE(list->topLevelItemCount(), 3);

    // Deleting two: the one whose file is held open stays, marked; OK with
    // it selected is refused.
    const int fd = ::open((root() / "CX000001" / "MAIN.DAT").c_str(), O_RDONLY);
    QVERIFY(fd >= 0);
    // The lock makes the file count as in use and has to last until the delete has returned.
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    QStringList texts;
    // The Delete key click returns only after both boxes are closed, so both answers are set up
    // before it. The second is armed from the event loop, leaving the question to the first.
    answer_box(QMessageBox::Ok, &texts);  // the question
    QTimer::singleShot(0, [&] { answer_box(QMessageBox::Ok, &texts); });  // the failure
    QTest::keyClick(list, Qt::Key_Delete);
    ::close(fd);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], QStringLiteral("選択データを削除します。\n削除したデータは復旧することができません。"));
    QCOMPARE(texts[1], QStringLiteral("データの削除に失敗しました。\nデータ内のファイルが使用中の可能性があります（32）。"));
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Survey 2"));
    QVERIFY(!fs::exists(root() / "CX000000"));
    // Row 0 is now Survey 2, whose delete failed. Selecting it alone makes it the item that the
    // refusal names.
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    // OkClick blocks while the refusal is shown, so the answer has to be waiting beforehand.
    answer_box(QMessageBox::Ok, &texts);
    d.OkClick();
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts[2].startsWith(QStringLiteral("［Survey 2］は削除未完了データです。")));
    QVERIFY(d.isVisible());
    QVERIFY(!qortest::save_grab(&d, "after_delete").isEmpty());
  }

  void browseSetsTheFolder() {
    DataListModel m("");
    DataDialog d(m);
    // Starting from the empty folder proves that the three rows checked at the end come from the
    // browse.
    d.SetFolder("B:\\EMPTY");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QString caption;
    // BrowseClick runs the browser modally and returns once it closes, so the code that drives it
    // is queued first and runs inside its event loop.
    QTimer::singleShot(0, [&] {
      auto* browser = qobject_cast<browsefolder::FolderBrowser*>(QApplication::activeModalWidget());
      QVERIFY(browser);
      caption = browser->windowTitle();
      // The browser is given the host path of the folder; the dialog shows the choice as the drive
      // path B:\DATA.
      browser->select(root());
      browser->accept();
    });
    d.BrowseClick();
    QCOMPARE(caption, QStringLiteral("抽出フォルダ選択"));
    QCOMPARE(d.folder_edit()->text(), QStringLiteral("B:\\DATA"));
    QCOMPARE(d.list()->topLevelItemCount(), 3);
    QCOMPARE(selected_rows(d.list()), QList<int>{0});
    // After browsing the focus is in the list, ready for its keys.
    QCOMPARE(d.focusWidget(), d.list());
  }
};

// Supplies main with a QApplication and runs the test slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
