// A cancel by the host while a window waits: the command's end runs (here
// twice, as the end after a cancel may) and closes every window that is
// open, each exactly once; the drawing keeps the changes made before.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>

#include "command_fixture.h"
#include "stdwin.h"

namespace {

using cmdfix::pen;
using cmdfix::u8;
using Event = qor::con::InputEvent;

// Plays the events, and at input `cancel_at` ends the command as the host
// would, then ends every input.
class CancelAt : public qor::con::Backend {
 public:
  CancelAt(std::vector<Event> events, size_t cancel_at) : events_(std::move(events)), cancel_at_(cancel_at) {}
  Event next(qor::con::Console&, const qor::con::InputRequest& request) override {
    const size_t i = asked_++;
    if (i == cancel_at_) {
      waiting_window = request.window;
      CANCELAF();
      CANCELAF();
    }
    if (i < cancel_at_ && i < events_.size()) return events_[i];
    return {};
  }
  int waiting_window = 0;

 private:
  std::vector<Event> events_;
  size_t cancel_at_;
  size_t asked_ = 0;
};

Event click(int line, int column) {
  Event e;
  e.kind = Event::Kind::Click;
  e.line = line;
  e.column = column;
  return e;
}
Event key(int code) {
  Event e;
  e.kind = Event::Kind::Key;
  e.code = code;
  return e;
}

class Cancel : public cmdfix::Command {
 protected:
  // Windows opened and closed in the call log, by number.
  void expect_each_closed_once() {
    std::map<int, int> opened, closed;
    const std::regex open_re("^CON_OPEN(_MODE_SET)? #(\\d+)"), close_re("^CON_CLOSE #(\\d+)");
    for (auto& l : qor::con::call_log()) {
      std::smatch m;
      if (std::regex_search(l, m, open_re)) ++opened[std::stoi(m[2])];
      if (std::regex_search(l, m, close_re)) ++closed[std::stoi(m[1])];
    }
    for (auto& [n, count] : opened) EXPECT_EQ(closed[n], 1) << "window " << n;
    EXPECT_TRUE(qor::con::snapshot().empty());
  }
};

TEST_F(Cancel, WhileEachWindowWaits) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    const char8_t* title;  // the window that waits when the host cancels
  };
  const Case cases[] = {
      {"edit window", {}, u8"製図基準図面編集"},
      {"add window", {click(0, 5)}, u8"製図基準層登録"},
      {"check dialog", {click(18, 19)}, u8"製図基準チェック"},
      {"correction list", {click(18, 19), key(8), click(4, 22)}, u8"データ訂正設定"},
      {"layer dialog", {click(18, 19), key(8), click(4, 22), click(2, 10)}, u8"層訂正"},
      {"origin dialog", {click(18, 19), key(8), click(3, 22)}, u8"図面原点訂正"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    build({{1, "D-TTL"}, {3, "X-ABC"}}, {{3, -50, -50, 10, 0, pen(1, 1)}}, 364, 257);
    qor::con::reset();
    auto backend = std::make_unique<CancelAt>(c.events, c.events.size());
    CancelAt* host = backend.get();
    qor::con::set_backend(std::move(backend));
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);
    // The window that waited is the one named.
    EXPECT_EQ(logged("DSP_TITLE #" + std::to_string(host->waiting_window) + " \"" +
                     reinterpret_cast<const char*>(c.title) + "\"")
                  .size(),
              1u);
    expect_each_closed_once();
    CHANGELAYERFINI();  // the window opened again after the cancel, as the process would not
    TearDown();
  }
}

}  // namespace
