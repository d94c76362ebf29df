// Paper, figure-size, page-list and go-to-page dialogs.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/number_edit.h"

namespace shtedqt {

// ------------------------------------------------------------------ paper

PaperDialog::PaperDialog(shted::PaperModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("用紙設定"));
  docname_ = new QLineEdit(to_qt(m.DocName));
  docname_->setObjectName(QStringLiteral("DocNameEdit"));
  docname_->setReadOnly(true);
  docname_->setFocusPolicy(Qt::NoFocus);
  auto* form = new QLabel(to_qt(m.FormName));
  form->setObjectName(QStringLiteral("FormNameLabel"));
  title_ = new QLineEdit(to_qt(m.Title));
  title_->setObjectName(QStringLiteral("TitleEdit"));
  title_->setMaxLength(40);
  kind_ = new QComboBox;
  kind_->setObjectName(QStringLiteral("FSizeKindran"));
  for (const auto& s : shted::PaperModel::PaperList()) kind_->addItem(to_qt(s));
  // The index can take effect only once the list has been filled.
  kind_->setCurrentIndex(m.PaperIndex);
  portrait_ = new QRadioButton(QStringLiteral("縦"));
  landscape_ = new QRadioButton(QStringLiteral("横"));
  (m.Landscape ? landscape_ : portrait_)->setChecked(true);
  // Radio buttons under one parent exclude one another. The group keeps the four directions apart
  // from the portrait and landscape pair, so that choosing in one set does not uncheck the other.
  auto* dirs = new QButtonGroup(this);
  auto* dir_box = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    direction_[i] = new QRadioButton(to_qt(shted::PaperModel::DirectionList()[i]));
    dirs->addButton(direction_[i], i);
    dir_box->addWidget(direction_[i]);
  }
  // Direction is used as an array index and must be from 0 to 3.
  direction_[m.Direction]->setChecked(true);
  booklet_ = new QCheckBox(QStringLiteral("袋綴じ"));
  booklet_->setChecked(m.Booklet);
  const char* names[] = {"PageTran", "PageBran", "PageLran", "PageRran"};
  const char* labels[] = {"上", "下", "左", "右"};
  auto* mg = new QGroupBox(QStringLiteral("余白 (mm)"));
  auto* mf = new QFormLayout(mg);
  for (int i = 0; i < 4; ++i) {
    // The fields work in millimetres with one decimal, from 0 to 100, and spin by 0.5.
    margins_[i] = NumberEdit::real(names[i], 0, 100, 1, 0.5, shted::BothMode);
    margins_[i]->setValue(m.Margins[i]);
    mf->addRow(QString::fromUtf8(labels[i]), margins_[i]);
  }
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("ドキュメント名"), docname_);
  f->addRow(QStringLiteral("フォーム名"), form);
  f->addRow(QStringLiteral("タイトル"), title_);
  f->addRow(QStringLiteral("用紙サイズ"), kind_);
  auto* orient = new QHBoxLayout;
  orient->addWidget(portrait_);
  orient->addWidget(landscape_);
  f->addRow(QStringLiteral("用紙方向"), orient);
  f->addRow(QStringLiteral("ドキュメント方向"), dir_box);
  f->addRow(QString(), booklet_);
  auto* v = new QVBoxLayout(this);
  v->addLayout(f);
  v->addWidget(mg);
  v->addWidget(buttons());
  enterMoves(title_, kind_);
  enterMoves(kind_, margins_[0]);
  // The margins are chained in the order top, bottom, left, right, and the last one leads to OK.
  for (int i = 0; i < 4; ++i) enterMoves(margins_[i], i < 3 ? static_cast<QWidget*>(margins_[i + 1]) : ok_);
  (m.Title.empty() ? static_cast<QWidget*>(title_) : ok_)->setFocus();
}

// The fields are copied before the check, so the model holds the new values even when false is
// returned. A failed check adds exactly one refusal to the caller's list.
bool PaperDialog::take(std::vector<shted::Refusal>& r) {
  m_.SetTitle(from_qt(title_->text()));
  m_.PaperIndex = kind_->currentIndex();
  m_.Landscape = !portrait_->isChecked();
  // Zero stands if no direction button is checked.
  m_.Direction = 0;
  for (int i = 0; i < 4; ++i)
    if (direction_[i]->isChecked()) m_.Direction = i;
  m_.Booklet = booklet_->isChecked();
  for (int i = 0; i < 4; ++i) m_.Margins[i] = margins_[i]->value();
  shted::Refusal one;
  if (m_.ValidateOk(one)) return true;
  r.push_back(one);
  return false;
}

// ------------------------------------------------------------ figure size

SizeDialog::SizeDialog(shted::SizeModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("図のサイズ設定"));
  const char* names[] = {"SizeHEdit", "SizeWEdit", "ScaleHEdit", "ScaleWEdit"};
  const char* labels[] = {"高さ (mm)", "幅 (mm)", "高さ (%)", "幅 (%)"};
  auto* g = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    // The limits start as 0 to 0 and are replaced by show_model() before the first value is set.
    edits_[i] = NumberEdit::real(names[i], 0, 0, 1, 1.0, shted::BothMode);
    // The remainder picks the row and the quotient the column pair: i = 3, the width scale, lands
    // in row 1 with its label in column 2 and its field in column 3.
    g->addWidget(new QLabel(QString::fromUtf8(labels[i])), i % 2, (i / 2) * 2);
    g->addWidget(edits_[i], i % 2, (i / 2) * 2 + 1);
    connect(edits_[i], &NumberEdit::left, this, [this, i] { leave(i); });
    // A spin step is handled like leaving the field, so the other three values follow at once
    // without a focus change.
    connect(edits_[i], &NumberEdit::stepped, this, [this, i] { leave(i); });
  }
  base_ = new QLabel;
  base_->setObjectName(QStringLiteral("BaseLabel"));
  fixed_ = new QCheckBox(QStringLiteral("縦横比を固定する"));
  fixed_->setObjectName(QStringLiteral("FixedCheck"));
  connect(fixed_, &QCheckBox::toggled, this, [this](bool on) {
    // show_model() sets this box itself, and that must not be taken for a choice by the user.
    if (filling_) return;
    m_.SetFixed(on);
    show_model();
  });
  auto* v = new QVBoxLayout(this);
  v->addWidget(base_);
  v->addLayout(g);
  v->addWidget(fixed_);
  v->addWidget(buttons());
  m_.Show();
  show_model();
  ok_->setFocus();
}

// Copies the whole model to the widgets. filling_ stays set throughout, so signals raised by the
// copying do not write back into the model. The limits of a field are set before its value. The
// Enter chain is rebuilt on each call because Fixed may have changed since the last one.
void SizeDialog::show_model() {
  filling_ = true;
  base_->setText(to_qt(m_.BaseLabel()));
  fixed_->setChecked(m_.Fixed);
  for (int i = 0; i < 4; ++i) {
    edits_[i]->setRange(0, m_.Max[i]);
    edits_[i]->setValue(m_.Value[i]);
  }
  // Enter: to OK with the ratio fixed, else height to width and height
  // scale to width scale.
  using F = shted::SizeModel::Field;
  enterMoves(edits_[F::kHeight], m_.Fixed ? static_cast<QWidget*>(ok_) : edits_[F::kWidth]);
  enterMoves(edits_[F::kWidth], ok_);
  enterMoves(edits_[F::kScaleH], m_.Fixed ? static_cast<QWidget*>(ok_) : edits_[F::kScaleW]);
  enterMoves(edits_[F::kScaleW], ok_);
  filling_ = false;
}

// Stores the one edited value, lets the model work out the others, and shows them all. For a
// figure of 100 by 50 mm with the ratio fixed, a height of 80 gives a width of 40 and both scales
// 80. When the focus went to Cancel the edit is dropped and nothing is recalculated.
void SizeDialog::leave(int field) {
  if (filling_ || cancel_->hasFocus()) return;
  m_.Value[field] = edits_[field]->value();
  m_.Leave(static_cast<shted::SizeModel::Field>(field));
  show_model();
}

// There is nothing left to copy or refuse, because leave() has already put the edits into the
// model.
bool SizeDialog::take(std::vector<shted::Refusal>&) { return true; }

// ------------------------------------------------------------- page list

namespace {

// The list view's own drop moves nothing: the dialog moves the page.
class PageList : public QListWidget {
 public:
  explicit PageList(PageEditDialog* d) : d_(d) {}

 protected:
  void dropEvent(QDropEvent* e) override {
    QListWidgetItem* target = itemAt(e->position().toPoint());
    // The current row is the one that moves, even when several rows are selected.
    int source = currentRow();
    // The base handler is not called and the event is ignored, so the view does not rearrange its
    // rows besides the move made in the model.
    e->ignore();
    // A drop on empty space has no target and does nothing. The target's row is worked out before
    // the call, because drop() refills the list and deletes its items.
    if (target) d_->drop(source, row(target));
  }

 private:
  PageEditDialog* d_;
};

}  // namespace

PageEditDialog::PageEditDialog(shted::PageEditModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("ページ編集"));
  list_ = new PageList(this);
  list_->setObjectName(QStringLiteral("PageList"));
  list_->setViewMode(QListView::IconMode);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setDragDropMode(QAbstractItemView::InternalMove);
  list_->setMovement(QListView::Snap);
  list_->setMinimumSize(320, 160);
  auto* label = new QLabel(QStringLiteral("ﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟでページの並びを変更します"));
  delete_ = new QPushButton(QStringLiteral("削除"));
  delete_->setObjectName(QStringLiteral("DeleteBtn"));
  auto* close = new QPushButton(QStringLiteral("終了"));
  close->setObjectName(QStringLiteral("CloseBtn"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(label);
  v->addWidget(list_);
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(delete_);
  h->addWidget(close);
  v->addLayout(h);
  // The result 2 differs from QDialog's Rejected (0) and Accepted (1).
  connect(close, &QPushButton::clicked, this, [this] { done(2); });
  // The model's selection is rebuilt from the list on each change, so Delete() works on the rows
  // selected at that moment.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    m_.Selected.clear();
    for (auto* it : list_->selectedItems()) m_.Selected.insert(list_->row(it));
    delete_->setEnabled(m_.DeleteEnabled());
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    m_.Delete();
    refill();
  });
  m_.Show();
  refill();
  close->setFocus();
}

// Clearing the list would otherwise run the selection handler halfway through. With the signals
// blocked that handler does not run, so the model's selection and the delete button are reset by
// hand. Each refill therefore ends with nothing selected.
void PageEditDialog::refill() {
  list_->blockSignals(true);
  list_->clear();
  for (const auto& s : m_.Items) list_->addItem(to_qt(s));
  list_->blockSignals(false);
  m_.Selected.clear();
  delete_->setEnabled(false);
}

// The model changes first and the list is then built anew from its Items, which keeps the two in
// the same order.
void PageEditDialog::drop(int source, int target) {
  m_.Drop(source, target);
  refill();
}

// ----------------------------------------------------------- go to page

PageSetDialog::PageSetDialog(shted::PageSetModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("ページ指定"));
  auto* max = new QLabel(QString::number(m.Count));
  max->setObjectName(QStringLiteral("MaxPageLabel"));
  page_ = NumberEdit::integer("NowPageEdit", 1, m.Count, shted::BothMode);
  page_->setValue(m.Page);
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("最大ページ"), max);
  f->addRow(QStringLiteral("ページ"), page_);
  auto* v = new QVBoxLayout(this);
  v->addLayout(f);
  v->addWidget(buttons());
  enterMoves(page_, ok_);
}

bool PageSetDialog::take(std::vector<shted::Refusal>& r) {
  // The text is handed over and not the number, so the model judges exactly what the field shows.
  // As in the paper dialog, a failed check adds one refusal and returns false.
  m_.SetText(from_qt(page_->text()));
  shted::Refusal one;
  if (m_.ValidateOk(one)) return true;
  r.push_back(one);
  return false;
}

}  // namespace shtedqt
