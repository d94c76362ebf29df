// The document window on the offscreen platform: a document opened from
// a fixture, a chart drawn with the mouse, text typed into a cell, the
// document saved and dumped with csftool; pictures of the window (build/test-output/e2e_shteditr_test).
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "qortest_qt/grab.h"
#include "qortest_qt/modal.h"
#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/document_window.h"
#include "shteditr_qt/number_edit.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"

using namespace shtedqt;

namespace {

using qortest::csftool;

// Time stands still unless a test adds to `now`, so whether a press and release counts as a drag
// or a click depends on the numbers in the test and not on how fast the machine runs.
struct TestClock : shted::Clock {
  int64_t now = 1000;
  int64_t NowMs() override { return now; }
};

using qortest::on_modal;

}  // namespace

class DocumentWindowTest : public QObject {
  Q_OBJECT
  qortest::TempWorkspace* ws_ = nullptr;

 private slots:
  // Qt Test calls init before and cleanup after each test slot. A failing QCOMPARE or QVERIFY
  // returns from the slot early, so the workspace is deleted in cleanup, which still runs then,
  // and the next test starts with a new one.
  void init() { ws_ = new qortest::TempWorkspace; }
  void cleanup() {
    delete ws_;
    ws_ = nullptr;
  }

  void chartDrawnTextTypedAndSaved() {
    QCOMPARE(csftool({"create", std::string(E2E_SHTEDITR_DIR) + "/form.desc", "B:\\FORM.CSF"}), 0);
    TestClock clock;
    // The window holds a pointer to the clock, so the clock is declared first and is destroyed
    // after the window.
    DocumentWindow w(nullptr, &clock);
    QVERIFY(w.Open("B:\\FORM.CSF", "FORM"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    shted::DocumentController& c = w.controller();
    QCOMPARE(c.PageCount(), 1);
    // Turns a position inside the page margins into a mouse point on the paper widget. The margins
    // are added before pzTomz applies the zoom, so (0, 200) goes in as (margin_left, margin_top +
    // 200). It reads the controller's zoom on every call, so points taken before a zoom change no
    // longer fit after it.
    auto dots = [&](int32_t x, int32_t y) {
      int32_t dx = 0, dy = 0;
      pzTomz(c.Zoom, x + c.DocInfo.margin_left, y + c.DocInfo.margin_top, &dx, &dy);
      return QPoint(dx, dy);
    };
    QWidget* paper = reinterpret_cast<QWidget*>(w.paper());

    // A chart of 3 rows and 2 columns from (0, 200) to (800, 500).
    c.EnterToolMode(shted::kToolChart);
    QPoint a = dots(0, 200), b = dots(800, 500);
    QTest::mouseMove(paper, a);
    QTest::mousePress(paper, Qt::LeftButton, {}, a);
    QTest::mouseMove(paper, (a + b) / 2);
    QTest::mouseMove(paper, b);
    clock.now += 300;  // a drag, not a click
    bool answered = false;
    // The handler has to be set before the mouse is released, because the release opens the dialog
    // and does not come back until it is answered. `answered` shows that the dialog really came
    // up; without it a release that opened nothing would only be noticed further down.
    on_modal([&](QWidget* d) {
      qortest::save_grab(d, "chart_make_dialog");
      d->findChild<shtedqt::NumberEdit*>("Gyouran")->setValue(3);
      d->findChild<shtedqt::NumberEdit*>("Returan")->setValue(2);
      d->findChild<QPushButton*>("OKBtn")->click();
      answered = true;
    });
    QTest::mouseRelease(paper, Qt::LeftButton, {}, b);
    QVERIFY(answered);
    QCOMPARE(c.ToolMode, uint8_t(shted::kToolSelect));
    int32_t items = 0;
    CdaGetPageDataCount(&c.Doc, &items);
    QCOMPARE(items, 4);

    // Into the chart's cell (2, 1): select it, type.
    QTest::keyClick(paper, Qt::Key_Escape);
    // Escape leaves nothing selected, so the single entry counted after the click below can only
    // come from that click.
    QCOMPARE(c.Buff.GetCount(), 0);
    // Rows 100 high from 200 to 500 put y = 350 in the second row, and columns 400 wide put x =
    // 200 in the first, which gives the cell (2, 1).
    QPoint cell = dots(200, 350);
    // The clock is not moved between this press and release, so they are 0 ms apart and make a
    // click, where the chart's drag took 300 ms.
    clock.now += 1000;
    QTest::mouseMove(paper, cell);
    QTest::mousePress(paper, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(paper, Qt::LeftButton, {}, cell);
    QCOMPARE(c.Buff.GetCount(), 1);
    QCOMPARE(int(c.Buff.GetEntry(1, false).Row1), 2);
    // The first key goes to the paper, which opens the cell editor with that letter already in it.
    // The rest must be sent to the editor itself, and the cell ends up with "No.1 測点".
    QTest::keyClicks(paper, "N");
    QLineEdit* editor = w.cellEditor();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("N"));
    QTest::keyClicks(editor, "o.1 ");
    // Characters no key names arrive as key events with their text.
    for (QChar ch : QStringLiteral("測点"))
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    qortest::save_grab(&w, "document_window_editing");
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(int(c.Buff.GetEntry(1, false).Col1), 2);  // moved on
    const QString shot = qortest::save_grab(&w, "document_window");
    QVERIFY(!shot.isEmpty());
    // The page's backing image alone, with the marks.
    QVERIFY(w.pageImage().save(QFileInfo(shot).dir().filePath(QStringLiteral("page.png")), "PNG"));

    // Saving comes before the dump because csftool reads the file on disk and not the open
    // document.
    QVERIFY(c.SaveDocument(false));
    QCOMPARE(w.windowTitle(), QStringLiteral("FORM"));
    std::string dump;
    QCOMPARE(csftool({"dump", "B:\\FORM.CSF"}, &dump), 0);
    // The golden file (QOR_UPDATE_GOLDEN=1 writes it).
    const std::filesystem::path golden = std::string(E2E_SHTEDITR_DIR) + "/golden/form_edited.dump";
    // With the variable starting with '1' the dump replaces the golden file before it is read
    // back, so the comparison below can't fail in that run. Look through the changed golden file
    // before keeping it.
    if (const char* up = std::getenv("QOR_UPDATE_GOLDEN"); up && *up == '1') qortest::write_file(golden, dump);
    // Both sides are kept as CP932 bytes and turned into UTF-8 only here, so that a mismatch
    // prints readable Japanese.
    QCOMPARE(QString::fromStdString(qor::cp932_to_utf8(dump)),
             QString::fromStdString(qor::cp932_to_utf8(qortest::read_file(golden))));
  }

  // Opens a document made from odd.desc, then zooms, clicks and presses Tab on it. The grab at the
  // end paints the window once more after all of that.
  void itemsOffThePaperOpenAndDraw() {
    QCOMPARE(csftool({"create", std::string(E2E_SHTEDITR_DIR) + "/odd.desc", "B:\\ODD.CSF"}), 0);
    DocumentWindow w;
    QVERIFY(w.Open("B:\\ODD.CSF", "ODD"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.controller().ZoomView(3);
    QWidget* paper = reinterpret_cast<QWidget*>(w.paper());
    QTest::mouseMove(paper, QPoint(30, 30));
    QTest::mouseClick(paper, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::keyClick(paper, Qt::Key_Tab);
    QCOMPARE(w.controller().PageCount(), 1);
    QVERIFY(!qortest::save_grab(&w, "odd_document").isEmpty());
  }

  void closingAskesAndCancelKeepsTheWindow() {
    QCOMPARE(csftool({"create", std::string(E2E_SHTEDITR_DIR) + "/form.desc", "B:\\FORM.CSF"}), 0);
    DocumentWindow w;
    QVERIFY(w.Open("B:\\FORM.CSF", "FORM"));
    w.show();
    // Inserting a page is what marks the document as changed; the title's ending shows it, and
    // close() asks its question because of it.
    w.controller().InsertPage(1);
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("（更新）")));
    QString asked;
    on_modal([&](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      asked = box->text();
      box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(asked, QStringLiteral("FORMはデータが更新されています。データを保存しますか？"));
    // The first close was refused, so the question comes again and needs its own handler, set
    // before close() is called. No lets the window close without saving.
    on_modal([](QWidget* d) { qobject_cast<QMessageBox*>(d)->button(QMessageBox::No)->click(); });
    QVERIFY(w.close());
  }

};

QTEST_MAIN(DocumentWindowTest)
#include "e2e_shteditr_test.moc"
