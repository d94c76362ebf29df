// What the editor's behaviour needs of its surroundings, behind small
// interfaces so that the windows and dialogs stay thin and the tests can
// stand in for the user: messages, questions and the beep, the time, and
// the start of other programs. The clipboard's port is clip_port.h.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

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

// Monotonic time in milliseconds (the spin buttons' repeat).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;
};

class SystemClock : public Clock {
 public:
  int64_t NowMs() override;
};

// Starts a program from an argument vector (argv[0] the host path of the
// program file) without waiting for it: false when it could not be
// started.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  virtual bool Start(const std::vector<std::string>& argv) = 0;
};

// Real processes; the runner reaps the ones that ended at each start and
// when it goes (those still running are left running).
class SpawnRunner : public ProcessRunner {
 public:
  ~SpawnRunner() override;
  bool Start(const std::vector<std::string>& argv) override;

 private:
  void reap();
  std::vector<pid_t> started_;
};

}  // namespace shted
