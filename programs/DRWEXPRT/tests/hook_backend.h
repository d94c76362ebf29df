// A scripted user who lets the test change the world at one of the inputs
// (a file replaced, a disk's free space changed) before answering it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "y4conlib/console.h"

namespace drwexprt_test {

// Runs `before` when the script is asked for its `at`-th input.
class HookBackend : public qor::con::Backend {
 public:
  HookBackend(std::string_view script, int at, std::function<void()> before)
      : inner_(qor::con::script_backend(script)), at_(at), before_(std::move(before)) {}
  qor::con::InputEvent next(qor::con::Console& con, const qor::con::InputRequest& req) override {
    if (++n_ == at_) before_();
    return inner_->next(con, req);
  }

 private:
  std::unique_ptr<qor::con::Backend> inner_;
  int at_, n_ = 0;
  std::function<void()> before_;
};

}  // namespace drwexprt_test
