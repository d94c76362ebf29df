// The CAD host's measuring commands, answered for the tasks of a run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qorhost {

// One `measure` line of a console script: the measured value, then the
// records of the area command's hand-over file (value, x, y each).
struct Measurement {
  double value = 0;
  std::vector<double> records;  // 3 numbers a record
};

// The `measure` lines of a script's text, in order; a line whose numbers
// are malformed or not finite is passed over.
std::vector<Measurement> measurements_in(std::string_view script);

// The answer to a command code: "8572" and "7118" (area), "8573" and "7119"
// (length) take the next measurement: the length slot of GETM_LNG gets the
// value, and for an area "JYUSIN_F.WF$" of folder 100 the records; 0 when
// a measurement was taken, 1 when none is left (nothing measured). Any
// other code is not run (-1).
int32_t answer_command(std::string_view code, std::vector<Measurement>& left);

// Installs the answerer on the host's server "Nubex": the measurements of
// the console script that QOR_CONSOLE_SCRIPT names (read at the first
// command).
void serve_measuring_commands();

}  // namespace qorhost
