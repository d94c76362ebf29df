// The dialogs on the offscreen platform over their models: what they show,
// the refusals of OK, and a picture of each dialog
// (build/test-output/shteditr_qt_test).
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>

#include "qcore/text.h"
#include "qortest_qt/grab.h"
#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/document_window.h"
#include "y4cdocio/y4cdocio.h"

using namespace shtedqt;

namespace {

// Runs `act` on the next modal dialog (or message box) once it shows.
void on_modal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      act(w);
      return;
    }
    on_modal(act);
  });
}

// The models hold code page 932; this source's literals are UTF-8.
std::string sj(const char* utf8) { return qor::utf8_to_cp932(utf8); }

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogsShowTheirModelsAndRefuse() {
    shted::TextFormatModel tf;
    tf.Faces = {sj("ＭＳ ゴシック"), sj("ＭＳ 明朝")};
    CdaCellAttr attr = qor::cda::default_cell_attr();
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
    on_modal([&](QWidget* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      refused = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    tid.findChild<QPushButton*>("OKBtn")->click();
    QCOMPARE(refused, QStringLiteral("テキストを入力してください"));
    QVERIFY(tid.isVisible());
    qortest::save_grab(&tid, "text_input_dialog");

    shted::LengthModel lm(shted::LengthModel::kRowHeight);
    lm.SetValue(50);
    LengthDialog ld(lm);
    ld.show();
    ld.findChildren<QRadioButton*>()[1]->click();  // inches
    QCOMPARE(ld.findChild<QDoubleSpinBox*>("Edit")->value(), 0.2);
    qortest::save_grab(&ld, "row_height_dialog");

    shted::PaperModel pm;
    pm.DocName = sj("点検");
    pm.Title = sj("点検表");
    pm.SetPaperKind(14);
    PaperDialog pd(pm);
    pd.show();
    qortest::save_grab(&pd, "paper_dialog");

    shted::SizeModel sm;
    sm.SetBaseHeight(1000);
    sm.SetBaseWidth(500);
    sm.SetHeight(1000);
    sm.SetWidth(500);
    sm.SetMaxHeight(30000);
    sm.SetMaxWidth(30000);
    SizeDialog sd(sm);
    sd.show();
    auto* h = sd.findChild<QDoubleSpinBox*>("SizeHEdit");
    h->setValue(80);
    emit h->editingFinished();
    QCOMPARE(sd.findChild<QDoubleSpinBox*>("SizeWEdit")->value(), 40.0);
    QCOMPARE(sd.findChild<QDoubleSpinBox*>("ScaleWEdit")->value(), 80.0);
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
    QVERIFY(refused.contains(QStringLiteral("14ｐｔ以下にするか、離れ量(上)を10.4以上")));
    QVERIFY(hd.isVisible());
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
