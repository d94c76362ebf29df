#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "qt_text.h"

namespace formqt {

void ShowMessage(QWidget* parent, int code, const std::string& name) {
  QApplication::beep();
  QMessageBox::warning(parent, QStringLiteral("警告"), u(formu::MessageText(code, name)), QMessageBox::Ok);
}

bool Confirm(QWidget* parent, int code) {
  return QMessageBox::question(parent, QStringLiteral("確認"), u(formu::ConfirmText(code)),
                               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void BoxUi::Message(int code, const std::string& name) { ShowMessage(parent_, code, name); }

int BoxUi::AskOverwrite(const std::string& name) {
  const auto b = QMessageBox::question(parent_, QStringLiteral("確認"), u(formu::OverwriteText(name)),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort);
  return b == QMessageBox::Yes ? 2 : b == QMessageBox::No ? 1 : 0;
}

std::string BoxUi::AskOtherName(int question, const std::string& name) {
  QApplication::beep();
  if (QMessageBox::warning(parent_, QStringLiteral("警告"), u(formu::QuestionText(question, name)),
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return {};
  return ask_name_ ? ask_name_(name) : std::string();
}

}  // namespace formqt
