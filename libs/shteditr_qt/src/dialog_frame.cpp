// The dialogs' common frame and the texts at the widget edge.
#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

#include "qcore/text.h"
#include "shteditr_qt/dialogs.h"

namespace shtedqt {

QString to_qt(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }

std::string from_qt(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

ModalDialog::ModalDialog(QWidget* parent) : QDialog(parent) {
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(12);
  setFont(f);
  setModal(true);
  ok_ = new QPushButton(QStringLiteral("Ok"));
  ok_->setObjectName(QStringLiteral("OKBtn"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  cancel_->setObjectName(QStringLiteral("CancelBtn"));
  connect(ok_, &QPushButton::clicked, this, &ModalDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* ModalDialog::buttons() {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addStretch();
  l->addWidget(ok_);
  l->addWidget(cancel_);
  return w;
}

void ModalDialog::accept() {
  std::vector<shted::Refusal> refusals;
  if (take(refusals)) {
    QDialog::accept();
    return;
  }
  for (const auto& r : refusals) {
    QApplication::beep();
    QMessageBox::critical(this, windowTitle(), to_qt(r.message));
  }
  if (!refusals.empty())
    if (auto* w = findChild<QWidget*>(QString::fromStdString(refusals.front().field))) w->setFocus();
}

}  // namespace shtedqt
