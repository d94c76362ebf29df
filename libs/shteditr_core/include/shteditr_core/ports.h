// What the editor's behaviour needs of its surroundings, behind small
// interfaces so that the windows and dialogs stay thin and the tests can
// stand in for the user: messages, questions and the beep.
#pragma once

#include <string>

namespace shted {

// Message-box buttons and answers.
enum class Answer { kOk, kYes, kNo, kCancel };
enum class Buttons { kOk, kYesNo, kYesNoCancel };
enum class BoxKind { kError, kWarning, kInformation };

class UiPort {
 public:
  virtual ~UiPort() = default;
  virtual void beep() = 0;
  // A modal message box; `text` is code page 932.
  virtual Answer message_box(const std::string& text, BoxKind kind, Buttons buttons) = 0;
};

}  // namespace shted
