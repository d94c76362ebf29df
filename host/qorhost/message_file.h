// The starter's messages of a `--send` file: one message per line, a field
// kind and its value (docs/host.md).
#pragma once

#include <string>
#include <vector>

namespace qorhost {

// One line of a message file (neither empty nor a comment) as the message's
// bytes; false with the reason in `err` when the line cannot be used as
// written: an unknown kind, a number that is malformed or does not fit its
// field, a text with a character that has no code page 932 form.
bool parse_message(const std::string& line, std::string& out, std::string& err);

// Every message of `file`; false with one line "FILE:LINE: reason" (or why
// the file cannot be read) in `err`.
bool read_messages(const std::string& file, std::vector<std::string>& msgs, std::string& err);

}  // namespace qorhost
