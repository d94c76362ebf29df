// The block of the converter's log that counts the elements of one kind
// the DXF writer left out of its file, and how a reader of the log finds
// it again (the host tells a person of the filled areas left out).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace cnvrtr {

// The converter's log: "CNVRTR.LOG" in folder 0 for the standard build,
// folder 44 for the X build.
inline constexpr char kLogFileName[] = "CNVRTR.LOG";
inline constexpr int log_folder(bool standard_build) { return standard_build ? 0 : 44; }

// Log code of the block.
inline constexpr int32_t kLogKindsLeftOut = 30102;
// The element kind of a filled area.
inline constexpr int kKindFill = 16;

// The block's message.
inline std::string left_out_message(int kind, int32_t count) {
  return "DXF: kind " + std::to_string(kind) + " not written: " + std::to_string(count) + " elements";
}

// The kind and count of a log line "MSGS,S080,<message>"; false for any
// other line.
inline bool left_out_of_line(const std::string& line, int& kind, int32_t& count) {
  char tail = 0;
  return std::sscanf(line.c_str(), "MSGS,S080,DXF: kind %d not written: %d elements%c", &kind, &count, &tail) >= 2;
}

}  // namespace cnvrtr
