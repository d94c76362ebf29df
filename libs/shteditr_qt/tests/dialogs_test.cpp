// The dialogs on the offscreen platform over their models: what they show,
// the refusals of OK, and a picture of each dialog
// (build/test-output/shteditr_qt_test).
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>

#include "qcore/text.h"
#include "qortest_qt/grab.h"
#include "qortest_qt/modal.h"
#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/document_window.h"
#include "shteditr_qt/number_edit.h"
#include "y4cdocio/y4cdocio.h"

using namespace shtedqt;

namespace {

using qortest::on_modal;

// Shows a dialog as the active window, so that focus changes happen.
void activate(QWidget& w) {
  w.show();
  w.activateWindow();
  // A failed QVERIFY returns from this helper alone. The calling test is marked as failed but runs
  // on.
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The object name of the focus after Enter in each named field in turn.
QStringList enter_path(QWidget& d, const QStringList& fields) {
  QStringList after;
  for (const QString& f : fields) {
    auto* w = d.findChild<QWidget*>(f);
    // A missing field ends the walk with its name in the result, so the failed comparison shows
    // which one was not found.
    if (!w) return after << (QStringLiteral("no ") + f);
    w->setFocus();
    // The key goes to the widget that really holds the focus, which can differ from the one found
    // by name. Each round sets its own start, so one wrong step does not shift the later ones.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    after << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
  }
  return after;
}

// The models hold code page 932; this source's literals are UTF-8.
std::string sj(const char* utf8) { return qor::utf8_to_cp932(utf8); }

}  // namespace

// Qt Test runs each private slot as a test of its own. Within a slot the model is declared before
// its dialog, because the dialog works on that model by reference and must be destroyed first.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogsShowTheirModelsAndRefuse() {
    shted::TextFormatModel tf;
    tf.Faces = {sj("ＭＳ ゴシック"), sj("ＭＳ 明朝")};
    CdaCellAttr attr = qor::cda::default_cell_attr();
    // The size is held in tenths of a point, so 95 is shown as 9.5.
    attr.size = 95;
    tf.Load(attr);
    TextFormatDialog tfd(tf, nullptr);
    tfd.show();
    QCOMPARE(tfd.findChild<QComboBox*>("FontSizeCombo")->currentText(), QStringLiteral("9.5"));
    qortest::save_grab(&tfd, "text_format_dialog");

    shted::ColourPickModel cp;
    cp.Preselect(0x0000FF);
    ColourPickDialog cpd(cp);
    cpd.show();
    qortest::save_grab(&cpd, "colour_dialog");

    shted::TextInputModel ti;
    ti.Title = sj("点検表");
    TextInputDialog tid(ti);
    tid.show();
    QString refused;
    // The handler is set up before the click, since the message box blocks inside click() until
    // the handler presses its OK.
    on_modal([&](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      refused = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    tid.findChild<QPushButton*>("OKBtn")->click();
    QCOMPARE(refused, QStringLiteral("テキストを入力してください"));
    // A refused OK must leave the dialog open.
    QVERIFY(tid.isVisible());
    qortest::save_grab(&tid, "text_input_dialog");

    shted::LengthModel lm(shted::LengthModel::kRowHeight);
    lm.SetValue(50);
    LengthDialog ld(lm);
    ld.show();
    ld.findChildren<QRadioButton*>()[1]->click();  // inches
    // The 50 is in tenths of a millimetre: 5.0 mm divided by 25.4 is 0.197, shown with one decimal
    // as 0.2.
    QCOMPARE(ld.findChild<NumberEdit*>("Edit")->text(), QStringLiteral("0.2"));
    qortest::save_grab(&ld, "row_height_dialog");

    shted::PaperModel pm;
    pm.DocName = sj("点検");
    pm.Title = sj("点検表");
    pm.SetPaperKind(14);
    PaperDialog pd(pm);
    pd.show();
    qortest::save_grab(&pd, "paper_dialog");

    shted::SizeModel sm;
    // The lengths are in tenths of a millimetre, so the figure is 100 mm high and 50 mm wide.
    sm.SetBaseHeight(1000);
    sm.SetBaseWidth(500);
    sm.SetHeight(1000);
    sm.SetWidth(500);
    sm.SetMaxHeight(30000);
    sm.SetMaxWidth(30000);
    SizeDialog sd(sm);
    sd.show();
    // The field recalculates when it loses the focus, and that needs an active window.
    activate(sd);
    auto* h = sd.findChild<NumberEdit*>("SizeHEdit");
    h->setFocus();
    // Entering the field has selected its text, so the two digits replace the old height instead
    // of adding to it.
    QTest::keyClicks(h, "80");
    QTest::keyClick(h, Qt::Key_Return);  // to OK with the ratio fixed
    QCOMPARE(sd.focusWidget()->objectName(), QStringLiteral("OKBtn"));
    // A height of 80 out of 100 mm is 80 percent, and 80 percent of the 50 mm width is 40.0.
    QCOMPARE(sd.findChild<NumberEdit*>("SizeWEdit")->text(), QStringLiteral("40.0"));
    QCOMPARE(sd.findChild<NumberEdit*>("ScaleHEdit")->text(), QStringLiteral("80.0"));
    QCOMPARE(sd.findChild<NumberEdit*>("ScaleWEdit")->text(), QStringLiteral("80.0"));
    qortest::save_grab(&sd, "size_dialog");

    CdaDoc doc{};
    CdaDocInf inf{};
    inf.paper = 14;
    inf.paper_width = 2100;
    inf.paper_height = 2970;
    QCOMPARE(qor::cda::new_document(&doc, inf), 0);
    for (int i = 0; i < 5; ++i) CdaInsertPage(&doc, 1);
    QtUi ui(nullptr);
    shted::PageEditModel pe(&doc, ui);
    PageEditDialog ped(pe);
    ped.show();
    // Calls the dialog directly, without a real drag. Rows count from 0 and page names from 1, so
    // row 4 is P5, which must then stand in row 1.
    ped.drop(4, 1);
    QCOMPARE(pe.Items[1], std::string("P5"));
    qortest::save_grab(&ped, "page_edit_dialog");
    CdaCloseDoc(&doc);

    shted::PageSetModel ps;
    ps.SetPageCount(12);
    ps.SetCurrentPage(3);
    PageSetDialog psd(ps);
    psd.show();
    qortest::save_grab(&psd, "page_set_dialog");

    shted::HeaderFooterModel hm(2025, 3, 7);
    CdaHeaderFooter hf{};
    hf.header_distance = 100;
    hf.footer_distance = 100;
    hf.title_on = 1;
    std::strcpy(hf.title, "TITLE");
    hf.title_font.size = 150;
    std::strcpy(hf.page_format, "$N");
    hm.SetRecord(hf);
    HeaderFooterDialog hd(hm);
    hd.show();
    qortest::save_grab(&hd, "header_footer_dialog");
    on_modal([&](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      refused = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    hd.findChild<QPushButton*>("OKBtn")->click();
    // The title is 15 points (150 tenths) and the header distance 10.0 mm (100 tenths). That is
    // short of the 10.4 the message asks for, and the title is above the 14 points it offers
    // instead.
    QVERIFY(refused.contains(QStringLiteral("14ｐｔ以下にするか、離れ量(上)を10.4以上")));
    QVERIFY(hd.isVisible());
  }

  // Typing goes through the field's model: a point completed on leaving,
  // a refused key, a value out of range refused with the message and the
  // entry value back, the focus kept; OK refused while the field refuses.
  void numberFieldsTakeTheirModelsRules() {
    shted::PaperModel pm;
    pm.Title = sj("点検表");
    pm.SetPaperKind(14);
    // Margins are set in tenths of a millimetre and shown in whole ones: 150 appears as 15.0 and
    // 200 as 20.0.
    pm.SetMargin(shted::PaperModel::kTop, 150);
    pm.SetMargin(shted::PaperModel::kBottom, 200);
    PaperDialog pd(pm);
    activate(pd);
    auto* top = pd.findChild<NumberEdit*>("PageTran");
    auto* bottom = pd.findChild<NumberEdit*>("PageBran");
    QCOMPARE(top->text(), QStringLiteral("15.0"));
    top->setFocus();
    QVERIFY(top->selectedText() == top->text());  // entry selects all
    QTest::keyClicks(top, "12x.");                 // "x" refused
    QCOMPARE(top->text(), QStringLiteral("12."));
    // Enter moves the focus, and the commit on leaving turns "12." into "12.0".
    QTest::keyClick(top, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), bottom);
    QCOMPARE(top->text(), QStringLiteral("12.0"));

    QString refused;
    on_modal([&](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      refused = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    // The bottom field was entered by the Enter above, so its text is selected and 150 replaces
    // 20.0. Tab then tries to leave with a value over the limit of 100.
    QTest::keyClicks(bottom, "150");
    QTest::keyClick(bottom, Qt::Key_Tab);
    QCOMPARE(refused, QStringLiteral("入力範囲(0.0～100.0)外です"));
    QCOMPARE(bottom->text(), QStringLiteral("20.0"));
    // This asks the dialog for its own focus widget, which is known even while the window is not
    // active.
    QCOMPARE(pd.focusWidget(), bottom);
    activate(pd);  // the offscreen platform does not hand the activation back
    QCOMPARE(QApplication::focusWidget(), bottom);

    // A click on OK while the field holds a bad value: the field refuses,
    // the dialog stays.
    refused.clear();
    on_modal([&](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      refused = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    // The refusal brought the focus back and selected the text again, so these digits replace
    // 20.0. The value is just above the limit.
    QTest::keyClicks(bottom, "101");
    // A real mouse click is needed here, because it moves the focus to OK and so makes the field
    // commit. click() would leave the focus where it is.
    QTest::mouseClick(pd.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    QVERIFY(!refused.isEmpty());
    QVERIFY(pd.isVisible());
    QCOMPARE(bottom->text(), QStringLiteral("20.0"));

    // Spin keys step by 0.5 within the limits; OK takes the values.
    QTest::keyClick(bottom, Qt::Key_Up);
    // One step up from the restored 20.0 gives 20.5.
    QCOMPARE(bottom->text(), QStringLiteral("20.5"));
    pd.findChild<QPushButton*>("OKBtn")->click();
    QVERIFY(!pd.isVisible());
    // The margins reach the model when OK takes them: 12.0 mm becomes 120 and 20.5 mm becomes 205.
    QCOMPARE(pm.GetMargin(shted::PaperModel::kTop), uint16_t(120));
    QCOMPARE(pm.GetMargin(shted::PaperModel::kBottom), uint16_t(205));
    qortest::save_grab(&pd, "paper_dialog_typed");

    // The go-to-page field refuses the point.
    shted::PageSetModel ps;
    ps.SetPageCount(12);
    ps.SetCurrentPage(3);
    PageSetDialog psd(ps);
    activate(psd);
    auto* page = psd.findChild<NumberEdit*>("NowPageEdit");
    page->setFocus();
    QTest::keyClicks(page, "1.0");
    // The point is dropped and the two digits remain, giving 10, which lies within the 12 pages.
    QCOMPARE(page->text(), QStringLiteral("10"));
    QTest::keyClick(page, Qt::Key_Return);
    // The first Enter only moves the focus to OK, so the dialog is still open. The second one,
    // sent to the button, accepts the page.
    QVERIFY(psd.isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OKBtn"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(ps.GetPage(), 10);
  }

  // Enter moves the focus along each dialog's chain.
  void enterMovesTheFocus() {
    shted::TextFormatModel tf;
    tf.Faces = {sj("ＭＳ ゴシック")};
    tf.Load(qor::cda::default_cell_attr());
    TextFormatDialog tfd(tf, nullptr);
    activate(tfd);
    // The fields can take the focus only while their tab is the current one.
    tfd.findChild<QTabWidget*>()->setCurrentIndex(1);
    QCOMPARE(enter_path(tfd, {"Hidariran", "Migiran", "Ueran", "Sitaran"}),
             QStringList({"Migiran", "Ueran", "Sitaran", "OKBtn"}));
    qortest::save_grab(&tfd, "text_format_dialog_layout");

    shted::ChartMakeModel cm;
    cm.MaxRows = cm.MaxColumns = 127;
    ChartMakeDialog cd(cm);
    activate(cd);
    // The second field has no further stop: Enter leaves the focus on it.
    QCOMPARE(enter_path(cd, {"Gyouran", "Returan"}), QStringList({"Returan", "Returan"}));
    qortest::save_grab(&cd, "chart_make_dialog");

    shted::PaperModel pm;
    pm.Title = sj("点検表");
    PaperDialog pd(pm);
    activate(pd);
    // The whole chain is walked, from the title through the paper size and the four margins to OK.
    QCOMPARE(enter_path(pd, {"TitleEdit", "FSizeKindran", "PageTran", "PageBran", "PageLran", "PageRran"}),
             QStringList({"FSizeKindran", "PageTran", "PageBran", "PageLran", "PageRran", "OKBtn"}));

    shted::SizeModel sm;
    sm.SetBaseHeight(1000);
    sm.SetBaseWidth(500);
    sm.SetHeight(1000);
    sm.SetWidth(500);
    sm.SetMaxHeight(30000);
    sm.SetMaxWidth(30000);
    SizeDialog sd(sm);
    activate(sd);
    // With the ratio fixed, either height field leads straight to OK, since the widths follow by
    // themselves.
    QCOMPARE(enter_path(sd, {"SizeHEdit", "ScaleHEdit"}), QStringList({"OKBtn", "OKBtn"}));
    // Releasing the ratio makes the dialog rebuild its chain, so each height now leads to its
    // width and each width to OK.
    sd.findChild<QCheckBox*>("FixedCheck")->click();
    QCOMPARE(enter_path(sd, {"SizeHEdit", "SizeWEdit", "ScaleHEdit", "ScaleWEdit"}),
             QStringList({"SizeWEdit", "OKBtn", "ScaleWEdit", "OKBtn"}));

    shted::LengthModel lm(shted::LengthModel::kGridPitch);
    LengthDialog ld(lm);
    activate(ld);
    QCOMPARE(enter_path(ld, {"Edit"}), QStringList({"OKBtn"}));

    shted::HeaderFooterModel hm(2025, 3, 7);
    CdaHeaderFooter hf{};
    hf.header_distance = 150;
    hf.footer_distance = 150;
    hf.page_on = 1;
    hf.date_on = 1;
    std::strcpy(hf.page_format, "$N");
    std::strcpy(hf.date, "2025");
    hm.SetRecord(hf);
    HeaderFooterDialog hd(hm);
    activate(hd);
    QCOMPARE(enter_path(hd, {"FormatCombo", "DateCombo"}), QStringList({"OKBtn", "OKBtn"}));
    // The two distance fields are on the first tab, which has to be shown before they can be
    // focused.
    hd.findChild<QTabWidget*>()->setCurrentIndex(0);
    QCOMPARE(enter_path(hd, {"UeEdit", "SitaEdit"}), QStringList({"SitaEdit", "OKBtn"}));
  }

  // The title list takes the box's own text as its last entry when it
  // drops down (one such entry at a time); a key closes the dropped list.
  void titleListRefilledOnDropDown() {
    shted::HeaderFooterModel hm(2025, 3, 7);
    CdaHeaderFooter hf{};
    hf.header_distance = 150;
    hf.footer_distance = 150;
    hf.title_on = 1;
    hm.TitleList = {sj("点検表")};
    hm.SetRecord(hf);
    HeaderFooterDialog hd(hm);
    activate(hd);
    auto* title = hd.findChild<QComboBox*>("TitleCombo");
    // The count before the first drop-down is the base against which the added entry is measured.
    const int fixed = title->count();
    title->setEditText(QStringLiteral("新しい題"));
    title->showPopup();
    QCOMPARE(title->count(), fixed + 1);
    QCOMPARE(title->itemText(fixed), QStringLiteral("新しい題"));
    QCOMPARE(title->currentText(), QStringLiteral("新しい題"));
    // The key must close the list without moving to another entry, so the typed text stays as it
    // was.
    QTest::keyClick(title->view(), Qt::Key_Down);
    QVERIFY(!title->view()->isVisible());
    QCOMPARE(title->currentText(), QStringLiteral("新しい題"));
    title->setEditText(QStringLiteral("別の題"));
    title->showPopup();
    // The count is still one above the base: the second text has replaced the first as the last
    // entry instead of being added after it.
    QCOMPARE(title->count(), fixed + 1);
    QCOMPARE(title->itemText(fixed), QStringLiteral("別の題"));
    qortest::save_grab(&hd, "header_footer_dropped");
    title->hidePopup();
  }
};

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
