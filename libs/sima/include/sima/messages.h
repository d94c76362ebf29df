// Messages of the SIMA exchange to the user: each is a list of lines shown
// in one error window (ERRWND of the program console, which waits for a
// key). A test or a caller may take them instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sima {

using MessageSink = std::function<void(const std::vector<std::string>& lines)>;

// Replaces the sink; an empty one restores the error window.
void set_message_sink(MessageSink sink);
void show_message(const std::vector<std::string>& lines);

}  // namespace sima
