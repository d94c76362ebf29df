// Messages of the SIMA exchange: the error window, or a sink set instead.
#include "sima/messages.h"

#include "qcore/text.h"
#include "taskwin/taskwin.h"

namespace sima {

namespace {
MessageSink& sink() {
  static MessageSink s;
  return s;
}
}  // namespace

void set_message_sink(MessageSink s) { sink() = std::move(s); }

void show_message(const std::vector<std::string>& lines) {
  if (sink()) {
    sink()(lines);
    return;
  }
  // Lines of up to 80 characters separated by zero bytes, 255 at most.
  std::string text;
  for (const auto& l : lines) {
    std::string line = l.substr(0, qor::safe_cut(l, 80));
    if (!text.empty()) text += '\0';
    if (text.size() + line.size() > 255) break;
    text += line;
  }
  qor::PStr m{};
  qor::pstr_set(m.raw(), text);
  ERRWND(m.raw());
}

}  // namespace sima
