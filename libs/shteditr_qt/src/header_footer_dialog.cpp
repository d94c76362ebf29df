// The header and footer dialog.
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>
#include <functional>

#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/number_edit.h"

namespace shtedqt {

namespace {

// Used for the header and the footer distance, both limited to 0 to 100.
NumberEdit* distance_edit(const char* name, double value) {
  auto* e = NumberEdit::real(name, 0, 100, 1, 0.5, shted::BothMode);
  e->setValue(value);
  return e;
}

// A text box whose list is refilled just before it drops down.
class TitleBox : public QComboBox {
 public:
  explicit TitleBox(std::function<void()> before_drop) : before_drop_(std::move(before_drop)) {}
  void showPopup() override {
    // The callback has to finish before the base class opens the popup, so that the popup shows
    // the refilled list. The test matters because calling an empty std::function throws.
    if (before_drop_) before_drop_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> before_drop_;
};

// While the title list is dropped down, a key closes it and goes no
// further.
class KeyCloses : public QObject {
 public:
  // The combo box becomes the parent, so the filter is deleted together with it and box_ cannot
  // outlive its target.
  explicit KeyCloses(QComboBox* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      box_->hidePopup();
      // Returning true consumes the key press, so the list view never sees it. Other events pass
      // through.
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QComboBox* box_;
};

}  // namespace

// One loop builds the four item rows from m.Items, and most settings stay in the widgets until
// take(). Two things reach the model earlier: the font button writes the chosen font at once, and
// dropping down a title list stores the text typed so far.
HeaderFooterDialog::HeaderFooterDialog(shted::HeaderFooterModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("ﾍｯﾀﾞｰ・ﾌｯﾀｰ設定"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* tabs = new QTabWidget;
  auto* out = new QWidget;
  auto* of = new QFormLayout(out);
  ue_ = distance_edit("UeEdit", m.HeaderMm);
  sita_ = distance_edit("SitaEdit", m.FooterMm);
  of->addRow(QStringLiteral("離れ量(上) mm"), ue_);
  of->addRow(QStringLiteral("離れ量(下) mm"), sita_);
  tabs->addTab(out, QStringLiteral("出力方法"));

  auto* items = new QWidget;
  auto* g = new QGridLayout(items);
  // The position in these arrays is the item number, used for rows_, m.Items and the comparisons
  // with kTitle, kSubtitle, kDate and kPage. Keep all of them in the same order.
  const char* names[] = {"タイトル", "サブタイトル", "日付", "ページ番号"};
  const char* objects[] = {"TitleCheck", "SubTitleCheck", "DateCheck", "PageCheck"};
  for (int i = 0; i < 4; ++i) {
    Row& r = rows_[i];
    const shted::HeaderFooterModel::ItemState& s = m.Items[i];
    r.on = new QCheckBox(QString::fromUtf8(names[i]));
    r.on->setObjectName(QString::fromLatin1(objects[i]));
    r.on->setChecked(s.on);
    if (i == shted::HeaderFooterModel::kTitle || i == shted::HeaderFooterModel::kSubtitle)
      r.text = new TitleBox([this, i] { drop_down(i); });
    else
      r.text = new QComboBox;
    r.text->setEditable(true);
    // Pressing Enter on typed text must not add it to the list, which comes from the model.
    r.text->setInsertPolicy(QComboBox::NoInsert);
    r.text->lineEdit()->setMaxLength(41);
    r.text->setMinimumWidth(180);
    if (i == shted::HeaderFooterModel::kTitle)
      for (auto& e : m.TitleList) r.text->addItem(to_qt(e));
    if (i == shted::HeaderFooterModel::kSubtitle)
      for (auto& e : m.SubtitleList) r.text->addItem(to_qt(e));
    if (i == shted::HeaderFooterModel::kDate)
      for (auto& e : m.DateList) r.text->addItem(to_qt(e));
    // Set after the items are added, because the first item added to an empty combo becomes
    // current and puts its own text in the edit field.
    r.text->setEditText(to_qt(s.text));
    // The page number row has no text of its own. Its box is hidden rather than left out, so
    // enable() can treat all four rows alike.
    r.text->setVisible(i != shted::HeaderFooterModel::kPage);
    r.v = new QComboBox;
    for (auto& e : shted::HeaderFooterModel::VList()) r.v->addItem(to_qt(e));
    r.v->setCurrentIndex(s.v);
    r.h = new QComboBox;
    for (auto& e : shted::HeaderFooterModel::HList()) r.h->addItem(to_qt(e));
    r.h->setCurrentIndex(s.h);
    r.font = new QPushButton(QStringLiteral("ﾌｫﾝﾄ設定"));
    connect(r.on, &QCheckBox::toggled, this, &HeaderFooterDialog::enable);
    connect(r.font, &QPushButton::clicked, this, [this, i] {
      CdaHfFont& f = m_.Items[i].font;
      // The face array may be full with no terminating zero, so strnlen bounds the read to the
      // array size.
      QFont qf(to_qt(std::string(f.face, strnlen(f.face, sizeof f.face))));
      // The size is stored in tenths of a point: 120 gives 12, and 105 gives 10.5, which lround
      // turns into 11.
      qf.setPointSize(static_cast<int>(std::lround(f.size / 10.0)));
      // Style bits are 1 bold, 2 italic, 4 underline and 8 strikeout, so bold with underline is 5.
      // The write-back below uses the same bits.
      qf.setBold(f.style & 1);
      qf.setItalic(f.style & 2);
      qf.setUnderline(f.style & 4);
      qf.setStrikeOut(f.style & 8);
      bool ok = false;
      QFont chosen = QFontDialog::getFont(&ok, qf, this);
      if (!ok) return;
      std::memset(f.face, 0, sizeof f.face);
      std::string face = from_qt(chosen.family());
      // At most one byte less than the array is copied into the zeroed field, so a long name is
      // cut and a terminator always remains.
      std::memcpy(f.face, face.data(), std::min(face.size(), sizeof f.face - 1));
      f.style = static_cast<uint8_t>((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) |
                                     (chosen.underline() ? 4 : 0) | (chosen.strikeOut() ? 8 : 0));
      f.size = static_cast<uint16_t>(chosen.pointSize() * 10);
    });
    g->addWidget(r.on, i, 0);
    g->addWidget(r.text, i, 1);
    g->addWidget(r.v, i, 2);
    g->addWidget(r.h, i, 3);
    g->addWidget(r.font, i, 4);
  }
  format_ = new QComboBox;
  format_->setObjectName(QStringLiteral("FormatCombo"));
  for (auto& e : shted::HeaderFooterModel::FormatList()) format_->addItem(to_qt(e));
  format_->setCurrentIndex(m.FormatIndex);
  g->addWidget(format_, 3, 1);
  first_ = NumberEdit::integer("PageNoEdit", 0, 9999, shted::BothMode);
  first_->setValue(m.FirstPage);
  count_on_ = new QCheckBox(QStringLiteral("ﾍﾟｰｼﾞ数を指定"));
  count_on_->setChecked(m.CountOn);
  count_ = NumberEdit::integer("PageCntEdit", 0, 9999, shted::BothMode);
  count_->setValue(m.PageCount);
  connect(count_on_, &QCheckBox::toggled, this, &HeaderFooterDialog::enable);
  auto* pages = new QHBoxLayout;
  pages->addWidget(new QLabel(QStringLiteral("開始番号")));
  pages->addWidget(first_);
  pages->addWidget(count_on_);
  pages->addWidget(count_);
  g->addLayout(pages, 4, 1, 1, 4);
  tabs->addTab(items, QStringLiteral("ﾍｯﾀﾞｰ・ﾌｯﾀｰ"));

  auto* v = new QVBoxLayout(this);
  v->addWidget(tabs);
  v->addWidget(buttons());
  auto* title = rows_[shted::HeaderFooterModel::kTitle].text;
  title->setObjectName(QStringLiteral("TitleCombo"));
  rows_[shted::HeaderFooterModel::kSubtitle].text->setObjectName(QStringLiteral("SubTitleCombo"));
  rows_[shted::HeaderFooterModel::kDate].text->setObjectName(QStringLiteral("DateCombo"));
  // The filter sits on the list view because that is what receives the keys while the list is
  // open.
  title->view()->installEventFilter(new KeyCloses(title));
  for (int i = 0; i < 3; ++i) enterMoves(rows_[i].text, ok_);
  enterMoves(format_, ok_);
  enterMoves(ue_, sita_);
  enterMoves(sita_, ok_);
  tabs->setCurrentIndex(1);
  // The check boxes were set before their signals were connected, so the enabled states must be
  // worked out once here. It has to come last, as enable() touches every row and the page widgets.
  enable();
  ok_->setFocus();
}

// Everything is recomputed from the check boxes, so it does not matter which one changed. The page
// count box needs two ticks: with the page row off it is disabled even if its own box is ticked.
void HeaderFooterDialog::enable() {
  for (int i = 0; i < 4; ++i) {
    bool on = rows_[i].on->isChecked();
    rows_[i].text->setEnabled(on);
    rows_[i].v->setEnabled(on);
    rows_[i].h->setEnabled(on);
    rows_[i].font->setEnabled(on);
  }
  bool page = rows_[shted::HeaderFooterModel::kPage].on->isChecked();
  format_->setEnabled(page);
  first_->setEnabled(page);
  count_on_->setEnabled(page);
  count_->setEnabled(page && count_on_->isChecked());
}

void HeaderFooterDialog::drop_down(int item) {
  QComboBox* box = rows_[item].text;
  auto which = static_cast<shted::HeaderFooterModel::Item>(item);
  // The typed text goes to the model first, so DropDown works with what the box shows now.
  m_.Items[item].text = from_qt(box->currentText());
  m_.DropDown(which);
  const auto& list = which == shted::HeaderFooterModel::kTitle ? m_.TitleList : m_.SubtitleList;
  // clear() and the first addItem both change the edit field, so the text is kept aside and put
  // back afterwards. Signals are blocked so that listeners do not see these passing states.
  QString text = box->currentText();
  box->blockSignals(true);
  box->clear();
  for (const auto& e : list) box->addItem(to_qt(e));
  box->setEditText(text);
  box->blockSignals(false);
}

bool HeaderFooterDialog::take(std::vector<shted::Refusal>& r) {
  for (int i = 0; i < 4; ++i) {
    auto& s = m_.Items[i];
    s.on = rows_[i].on->isChecked();
    // The hidden page box is never given the model's text, so reading it would overwrite that
    // text. Values of unticked rows are still stored, which keeps their settings.
    if (i != shted::HeaderFooterModel::kPage) s.text = from_qt(rows_[i].text->currentText());
    s.v = rows_[i].v->currentIndex();
    s.h = rows_[i].h->currentIndex();
  }
  m_.FormatIndex = format_->currentIndex();
  m_.FirstPage = static_cast<int32_t>(first_->value());
  m_.CountOn = count_on_->isChecked();
  m_.PageCount = static_cast<int32_t>(count_->value());
  m_.HeaderMm = ue_->value();
  m_.FooterMm = sita_->value();
  // The whole list is handed to ValidateOk, so it adds any refusals itself. The model has already
  // been updated by then, whatever the result.
  return m_.ValidateOk(r);
}

}  // namespace shtedqt
