// The call log of the interface in this process: while it is on, every
// command a call sends to a drawing is noted under the call's name (as the
// call table has it: ATT_MARK, REP_LAYER, DB_PUT, ...), in the order sent.
// A call made of several commands is noted once per command. For tests that
// count what a library asks of the drawing.
#pragma once

#include <string>
#include <vector>

namespace y4dbcal {

// Starts a new log (an earlier one is dropped).
void call_log_on();
// Stops logging; the log stays readable.
void call_log_off();
// The names noted so far.
std::vector<std::string> call_log();
// How many times `name` was noted.
int call_count(const std::string& name);

}  // namespace y4dbcal
