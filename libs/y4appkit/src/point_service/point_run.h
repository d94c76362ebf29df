// A run of points named from a first to a last number or name: the
// number-and-name record of one step and the step to the next point by the
// naming mode (0 and 3 count names, 1 numbers, 2 numbers with a running
// name). Shared by the coordinate windows of the point service and of the
// reference-point input.
#pragma once

#include <cstdint>
#include <string>

#include "y4appkit/nmrec.h"

namespace appkit::pointrun {

// The record of a step: number only in modes 1 and 2, name only outside
// mode 1; `kind_mode` is the number/name sense of the kind.
NMREC step_record(int32_t kind_mode, int32_t jk, int32_t mode, int32_t number,
                  const std::string& name);
// Advances `number` and/or `name` (a name part of up to 16 characters) to
// the next point; false when the run is over. In mode 2 a name shorter than
// 16 characters steps up or down with the run.
bool advance(int32_t mode, bool up, int32_t last_no, const std::string& last_name,
             int32_t& number, std::string& name);

}  // namespace appkit::pointrun
