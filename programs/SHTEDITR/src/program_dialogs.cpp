// The result-binder and print dialogs.
#include "program_dialogs.h"

#include <QComboBox>
#include <QFont>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shteditr_qt/dialogs.h"

namespace shteditr {

using shtedqt::from_qt;
using shtedqt::to_qt;

namespace {

// The box is a child of d and goes with it. Both signals are tied to QDialog's virtual slots, so
// an Ok click in BinderDialog or PrintDialog runs that class's own accept() first, and that
// override can keep the dialog open.
QDialogButtonBox* ok_cancel(QDialog* d) {
  auto* box = new QDialogButtonBox(d);
  QPushButton* ok = box->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return box;
}

}  // namespace

// ------------------------------------------------------------ binder

BinderDialog::BinderDialog(shted::TOpenBinderDlg& m, shted::UiPort& ui, QWidget* parent)
    : QDialog(parent), m_(m), ui_(ui) {
  setObjectName(QStringLiteral("TOpenBinderDlg"));
  // The caption, rows, selected index and count are read only after FormShow, so the widgets show
  // the state it leaves.
  m_.FormShow();
  setWindowTitle(to_qt(m_.Caption));
  auto* group = new QGroupBox(to_qt(m_.GroupCaption), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  list_ = new QTreeWidget(group);
  list_->setObjectName(QStringLiteral("BinderList"));
  list_->setRootIsDecorated(false);
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("名称"), to_qt(m_.InfoColumnTitle), QStringLiteral("更新日")});
  for (const auto& r : m_.Rows)
    list_->addTopLevelItem(new QTreeWidgetItem(QStringList{to_qt(r.name), to_qt(r.info), to_qt(r.date)}));
  list_->header()->resizeSection(0, 240);
  // An index outside the rows preselects nothing: with 3 rows, 0 to 2 are taken, while -1 or 3 is
  // passed over.
  if (m_.Selected >= 0 && m_.Selected < list_->topLevelItemCount())
    list_->setCurrentItem(list_->topLevelItem(m_.Selected));
  // A double click takes the same path as Ok, so the checks in accept() hold for both.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  auto* count = new QLabel(to_qt(m_.CountLabel), group);
  count->setObjectName(QStringLiteral("CountLabel"));
  auto* gl = new QVBoxLayout(group);
  gl->addWidget(list_);
  gl->addWidget(count, 0, Qt::AlignRight);
  auto* l = new QVBoxLayout(this);
  l->addWidget(group);
  l->addWidget(ok_cancel(this));
  resize(520, 360);
}

void BinderDialog::accept() {
  // The choice is copied into the model before the model is asked about it; -1 stands for no
  // current row.
  m_.Selected = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
  // When the model turns the choice down, the dialog stays open for another one.
  if (!m_.BinderListDblClick()) return;
  // A false result here ends the dialog as cancelled, so the caller does not take the row as
  // chosen.
  if (!m_.FormClose(ui_, true)) {
    reject();
    return;
  }
  QDialog::accept();
}

// ------------------------------------------------------------ print

PrintDialog::PrintDialog(shted::TTqdPrintDlg& m, QWidget* parent) : QDialog(parent), m_(m) {
  setObjectName(QStringLiteral("TTqdPrintDlg"));
  setWindowTitle(QStringLiteral("印刷"));
  m_.FormShow();
  auto* pg = new QGroupBox(QStringLiteral("プリンタ"), this);
  printers_ = new QComboBox(pg);
  printers_->setObjectName(QStringLiteral("HardListCombo"));
  printers_->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
  // The combo is filled before its signal is connected: the first item added becomes current by
  // itself, and that must not reach SelectPrinter as a user's choice.
  for (const std::string& s : m_.Items) printers_->addItem(to_qt(s));
  property_ = new QPushButton(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"), pg);
  property_->setObjectName(QStringLiteral("PropertyButton"));
  auto* pl = new QHBoxLayout(pg);
  pl->addWidget(printers_, 1);
  pl->addWidget(property_);
  connect(printers_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (syncing_ || i < 0) return;
    // The model gets the printer by its text, not by its index in the combo.
    m_.SelectPrinter(from_qt(printers_->itemText(i)));
    show_state();
  });

  auto* rg = new QGroupBox(QStringLiteral("印刷範囲"), this);
  const char* names[3] = {"AllpageBtn", "ThispageBtn", "SomepageBtn"};
  const QString texts[3] = {QStringLiteral("すべて"), QStringLiteral("現在のページ"), QStringLiteral("範囲指定")};
  auto* rl = new QVBoxLayout(rg);
  for (int i = 0; i < 3; ++i) {
    range_[i] = new QRadioButton(texts[i], rg);
    range_[i]->setObjectName(QString::fromLatin1(names[i]));
    rl->addWidget(range_[i]);
    // Changing the choice emits toggled twice, off for the old button and on for the new one.
    // Going from the first to the third therefore calls SetRangeKind once, with 2.
    connect(range_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on || syncing_) return;
      m_.SetRangeKind(i);
      show_state();
    });
  }
  start_ = new QSpinBox(rg);
  start_->setObjectName(QStringLiteral("PRangeSEdit"));
  end_ = new QSpinBox(rg);
  end_->setObjectName(QStringLiteral("PRangeEEdit"));
  auto* el = new QHBoxLayout;
  el->addWidget(start_);
  el->addWidget(new QLabel(QStringLiteral("～"), rg));
  el->addWidget(end_);
  rl->addLayout(el);
  // After each edit the whole state is read back from the model, so a value the model adjusts, or
  // a limit that moves with it, shows in both boxes.
  connect(start_, &QSpinBox::valueChanged, this, [this](int v) {
    if (syncing_) return;
    m_.SetRangeStart(v);
    show_state();
  });
  connect(end_, &QSpinBox::valueChanged, this, [this](int v) {
    if (syncing_) return;
    m_.SetRangeEnd(v);
    show_state();
  });
  auto* l = new QVBoxLayout(this);
  l->addWidget(pg);
  l->addWidget(rg);
  l->addWidget(ok_cancel(this));
  show_state();
}

void PrintDialog::show_state() {
  // The setters below emit the same signals as the user's input. While this flag is up the
  // handlers return at once, which keeps them from writing half-updated values to the model and
  // from calling show_state again.
  syncing_ = true;
  printers_->setCurrentIndex(m_.ItemIndex);
  property_->setEnabled(m_.PropertyEnabled);
  // A kind outside the three buttons is pulled to the nearest one, such as -1 to 0 or 5 to 2, so
  // the array index stays valid.
  range_[std::clamp(m_.RangeKind(), 0, 2)]->setChecked(true);
  // The limits go in before the values because a spin box cuts a value to its current range: with
  // the default 0 to 99, page 120 would become 99.
  start_->setRange(m_.PRangeSEdit.MinNumber, m_.PRangeSEdit.MaxNumber);
  end_->setRange(m_.PRangeEEdit.MinNumber, m_.PRangeEEdit.MaxNumber);
  start_->setValue(m_.RangeStart());
  end_->setValue(m_.RangeEnd());
  start_->setEnabled(m_.RangeEditsEnabled());
  end_->setEnabled(m_.RangeEditsEnabled());
  syncing_ = false;
}

void PrintDialog::accept() {
  // With no printer selected, Ok does nothing and the dialog stays open.
  if (m_.ItemIndex < 0) return;
  QDialog::accept();
}

}  // namespace shteditr
