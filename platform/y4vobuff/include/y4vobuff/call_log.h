// The call log of the view-output buffer in this process: while it is on,
// every call is noted as one line, its name and its arguments separated by
// blanks (integers in decimal, reals in their shortest exact form, texts
// in double quotes as code page 932 bytes), in the order made. For tests
// that check what a library asks of the buffer.
#pragma once

#include <string>
#include <vector>

namespace y4vobuff {

// Starts a new log (an earlier one is dropped).
void call_log_on();
// Stops logging; the log stays readable.
void call_log_off();
// The lines noted so far.
std::vector<std::string> call_log();
// The call names alone, in order.
std::vector<std::string> call_names();

}  // namespace y4vobuff
