// The utility's messages, questions and confirmations by their numbers.
#pragma once

#include <string>
#include <string_view>

namespace formu {

// Warning texts (caption "警告"); `name` is put in front of 4, 6, 7, 13, 20;
// with 16 it names the holder of the shared folder's lock, on a line of
// its own.
std::string MessageText(int code, std::string_view name = {});
// Questions with OK and Cancel (12, 19), the name in front.
std::string QuestionText(int code, std::string_view name);
// Confirmations (caption "確認") 0 to 5.
std::string ConfirmText(int code);
// The overwrite question of a copy (Yes, No, Abort).
std::string OverwriteText(std::string_view name);

// What a change asks of the person at the screen.
class Ui {
 public:
  virtual ~Ui() = default;
  virtual void Message(int code, const std::string& name) = 0;
  // 0 abort, 1 no (skip), 2 yes (overwrite).
  virtual int AskOverwrite(const std::string& name) = 0;
  // A provided-form or old-form clash (question 19 or 12): the new file
  // name (without folder) the person gives, or empty to drop the file.
  virtual std::string AskOtherName(int question, const std::string& name) = 0;
};

}  // namespace formu
