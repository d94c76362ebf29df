/*
 * Turns the core's numbered messages and questions into modal message boxes and the user's answers
 * back into plain values. BoxUi is handed to the core operations, while the dialogs call
 * ShowMessage and Confirm directly.
 */
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "qt_text.h"

namespace formqt {

namespace {

// A box with OK and the suite's "ｷｬﾝｾﾙ": true for OK.
bool ok_cancel(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  // The box is built by hand because its Cancel button needs another label, which the static
  // helpers do not allow. Anything but OK counts as cancelled.
  QMessageBox box(icon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  return box.exec() == QMessageBox::Ok;
}

}  // namespace

void ShowMessage(QWidget* parent, int code, const std::string& name) {
  QApplication::beep();
  QMessageBox::warning(parent, QStringLiteral("警告"), u(formu::MessageText(code, name)), QMessageBox::Ok);
}

bool Confirm(QWidget* parent, int code) {
  return ok_cancel(parent, QMessageBox::Question, QStringLiteral("確認"), u(formu::ConfirmText(code)));
}

void BoxUi::Message(int code, const std::string& name) { ShowMessage(parent_, code, name); }

int BoxUi::AskOverwrite(const std::string& name) {
  const auto b = QMessageBox::question(parent_, QStringLiteral("確認"), u(formu::OverwriteText(name)),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort);
  // The core receives 2 for Yes, 1 for No and 0 for Abort.
  return b == QMessageBox::Yes ? 2 : b == QMessageBox::No ? 1 : 0;
}

std::string BoxUi::AskOtherName(int question, const std::string& name) {
  QApplication::beep();
  if (!ok_cancel(parent_, QMessageBox::Warning, QStringLiteral("警告"), u(formu::QuestionText(question, name))))
    return {};
  // An empty string means no other name: the user cancelled, or this BoxUi was made without a
  // callback.
  return ask_name_ ? ask_name_(name) : std::string();
}

}  // namespace formqt
