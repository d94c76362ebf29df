// The utility's messages, questions and confirmations as message boxes.
#pragma once

#include <QWidget>
#include <functional>

#include "formutil_core/formutil.h"
#include "formutil_core/messages.h"

namespace formqt {

// A warning (caption "警告") after a beep.
void ShowMessage(QWidget* parent, int code, const std::string& name = {});
// A confirmation (caption "確認") with OK and Cancel: true for OK.
bool Confirm(QWidget* parent, int code);

// The core's questions answered by message boxes; another name for a
// clashing template is asked by `ask_name` (the rename dialog with only
// the file name).
class BoxUi : public formu::Ui {
 public:
  BoxUi(QWidget* parent, std::function<std::string(const std::string&)> ask_name)
      : parent_(parent), ask_name_(std::move(ask_name)) {}
  void Message(int code, const std::string& name) override;
  int AskOverwrite(const std::string& name) override;
  std::string AskOtherName(int question, const std::string& name) override;

 private:
  QWidget* parent_;
  std::function<std::string(const std::string&)> ask_name_;
};

}  // namespace formqt
