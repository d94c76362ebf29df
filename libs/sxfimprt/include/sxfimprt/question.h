// The converter's message boxes. The converter runs unattended (started
// hidden by the open command and the batch front end), so a box waits for
// nobody: its text goes to standard error and to the conversion log
// (ERROR/MESSAGE) and the default answer is taken. Tests give the answer
// through the workspace's registry: the value "Answer" of
// SOFTWARE\Qor\SXFIMPRT of the current user, when it is there.
#pragma once

#include <sxfimprt/conversion_log.h>

#include <string>

namespace sxfimprt {

// Message-box answers.
enum Answer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

int ask_question(const ConversionLog& log, const std::string& text, const char* caption, int default_answer);

}  // namespace sxfimprt
