// The progress dialog.
#include "progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "sxfbatch/converter.h"

namespace sxfbatch {

namespace {

// Builds one caption-and-value row. The value label goes back through the reference so that
// update_progress can change its text later, and it takes the stretch while the caption keeps its
// own width. The row belongs to the parent widget, and the object names let findChild reach both
// parts.
QWidget* panel(QWidget* parent, const QString& caption, QLabel*& text, const char* name, const char* text_name) {
  auto* p = new QWidget(parent);
  p->setObjectName(name);
  auto* l = new QHBoxLayout(p);
  l->setContentsMargins(4, 2, 4, 2);
  l->addWidget(new QLabel(caption, p));
  text = new QLabel(p);
  text->setObjectName(text_name);
  l->addWidget(text, 1);
  return p;
}

}  // namespace

ProgressDialog::ProgressDialog(QWidget* owner, const QString& title)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), title_(title) {
  setWindowTitle(title);
  setModal(false);
  auto* v = new QVBoxLayout(this);
  src_panel_ = panel(this, QStringLiteral("変換元："), src_text_, "SrcPanel", "SrcText");
  dst_panel_ = panel(this, QStringLiteral("変換先："), dst_text_, "DstPanel", "DstText");
  v->addWidget(src_panel_);
  v->addWidget(dst_panel_);
  auto* center = new QWidget(this);
  center->setObjectName("CenterPanel");
  auto* h = new QHBoxLayout(center);
  count_ = new QLabel(center);
  count_->setObjectName("CountLbl");
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  count_->setMinimumWidth(50);
  bar_ = new QProgressBar(center);
  bar_->setObjectName("ProgressBar");
  bar_->setRange(0, 100);
  stop_ = new QPushButton(QStringLiteral("中止"), center);
  stop_->setObjectName("StopBtn");
  // As the default button it also answers Return, so that key requests a stop.
  stop_->setDefault(true);
  h->addWidget(count_);
  h->addWidget(bar_, 1);
  h->addWidget(stop_);
  v->addWidget(center);
  resize(420, sizeHint().height());
  connect(stop_, &QPushButton::clicked, this, &ProgressDialog::stop_requested);
}

// adjustSize lets the height follow the panels still visible; the resize after it brings the width
// back to 420.
void ProgressDialog::show_sections(bool source, bool destination) {
  src_panel_->setVisible(source);
  dst_panel_->setVisible(destination);
  adjustSize();
  resize(420, sizeHint().height());
}

// The index counts from 0, so index 1 of 3 shows "2/3". Each call also takes back what
// set_stopping did to the title and the button.
void ProgressDialog::update_progress(const QString& source, const QString& destination, int index, int count) {
  setWindowTitle(title_);
  src_text_->setText(source);
  dst_text_->setText(destination);
  count_->setText(QString::number(index + 1) + "/" + QString::number(count));
  stop_->setEnabled(true);
  bar_->setValue(progress_percent(index, count));
}

// The disabled button also silences Escape, because reject() tests it, so a second request cannot
// follow until update_progress enables it again.
void ProgressDialog::set_stopping() {
  stop_->setEnabled(false);
  setWindowTitle(title_ + QStringLiteral(" － 中止しています"));
}

// Escape answers the stop button, never closes the dialog.
void ProgressDialog::reject() {
  if (stop_->isEnabled()) emit stop_requested();
}

}  // namespace sxfbatch
