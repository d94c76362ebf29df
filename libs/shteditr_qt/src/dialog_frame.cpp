// The dialogs' common frame and the texts at the widget edge.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "qcore/text.h"
#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/number_edit.h"

namespace shtedqt {

QString to_qt(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }

std::string from_qt(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

// The two buttons are made here without a parent or a place. A derived dialog calls buttons() and
// puts the row it returns into its own layout.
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

// Adding the buttons to this layout makes them children of the returned widget, which itself has
// no parent until the caller places it.
QWidget* ModalDialog::buttons() {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addStretch();
  l->addWidget(ok_);
  l->addWidget(cancel_);
  return w;
}

// A number field handles Enter itself and is just told its successor. Other widgets go through
// eventFilter, and an editable combo box is entered twice because its inner line edit is what
// receives the keys.
void ModalDialog::enterMoves(QWidget* from, QWidget* to) {
  if (auto* n = qobject_cast<NumberEdit*>(from)) {
    n->setEnterNext(to);
    return;
  }
  enter_.emplace_back(from, to);
  from->installEventFilter(this);
  if (auto* box = qobject_cast<QComboBox*>(from); box && box->lineEdit()) {
    enter_.emplace_back(box->lineEdit(), to);
    box->lineEdit()->installEventFilter(this);
  }
}

bool ModalDialog::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      for (const auto& [from, to] : enter_)
        if (from == o) {
          to->setFocus(Qt::TabFocusReason);
          // Consuming the key keeps Enter from going on to the default button, which would accept
          // the dialog in the middle of the form.
          return true;
        }
  }
  return QDialog::eventFilter(o, e);
}

void ModalDialog::accept() {
  // The number field with the focus is left first; a field that has just
  // refused its value keeps the dialog open.
  if (auto* n = qobject_cast<NumberEdit*>(focusWidget()))
    if (n->takeRefusal() || !n->commit()) return;
  std::vector<shted::Refusal> refusals;
  if (take(refusals)) {
    QDialog::accept();
    return;
  }
  for (const auto& r : refusals) {
    QApplication::beep();
    QMessageBox::critical(this, windowTitle(), to_qt(r.message));
  }
  // Each refusal names its field by object name, so a name that matches no widget leaves the focus
  // as it is. The first refusal wins, though all messages have been shown.
  if (!refusals.empty())
    if (auto* w = findChild<QWidget*>(QString::fromStdString(refusals.front().field))) {
      w->setFocus(Qt::OtherFocusReason);
      if (auto* line = qobject_cast<QLineEdit*>(w)) line->end(false);
    }
}

}  // namespace shtedqt
