// The standard buttons of a message box and of a button box, with the
// translator installed: Japanese texts; a text a program set stays.
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "jabuttons/jabuttons.h"

// Qt Test runs initTestCase once before the other slots, so the translator is already installed
// when a box is built. The boxes are never shown; their button texts are read straight after
// construction and compared exactly, mnemonic "&" included.
class JaButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    jabuttons::install(*QCoreApplication::instance());
    jabuttons::install(*QCoreApplication::instance());  // a second install changes nothing
  }

  void standardButtonsSpeakJapanese() {
    const struct {
      QMessageBox::StandardButton button;
      const char* text;
    } cases[] = {
        {QMessageBox::Yes, "はい(&Y)"},    {QMessageBox::No, "いいえ(&N)"},   {QMessageBox::Cancel, "キャンセル"},
        {QMessageBox::Ok, "OK"},          {QMessageBox::Abort, "中止(&A)"}, {QMessageBox::Retry, "再試行(&R)"},
        {QMessageBox::Close, "閉じる"},     {QMessageBox::Save, "保存(&S)"},   {QMessageBox::Ignore, "無視(&I)"},
    };
    QMessageBox box(QMessageBox::Warning, QStringLiteral("SHTEDITR"), QStringLiteral("保存しますか？"));
    QDialogButtonBox bb;
    for (const auto& c : cases) {
      box.addButton(c.button);
      // Both enums give a standard button the same number, so one table entry serves both boxes
      // through the int cast.
      bb.addButton(QDialogButtonBox::StandardButton(int(c.button)));
    }
    for (const auto& c : cases) {
      QCOMPARE(box.button(c.button)->text(), QString::fromUtf8(c.text));
      QCOMPARE(bb.button(QDialogButtonBox::StandardButton(int(c.button)))->text(), QString::fromUtf8(c.text));
    }
  }

  void aTextSetByTheProgramStays() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    // The half-width text differs from the translator's full-width "キャンセル", so the comparison can
    // tell the program's text from the translation.
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    // Other contexts are left to Qt.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Yes"), QStringLiteral("&Yes"));
  }
};

// Creates the application object before the slots run; install() dereferences it and widgets
// cannot be built without it.
QTEST_MAIN(JaButtonsTest)
#include "jabuttons_test.moc"
