// Lines of a message window: the message split at its zero bytes.
#pragma once

#include <string_view>
#include <vector>

#include "conmods/twin.h"

namespace TW_NS {

struct MessageLines {
  std::vector<std::string_view> lines;  // at most 10, each at most 80 bytes
  int32_t width = 0;
};

// `widen_last`: an even width whose last line is the longest gets 2 more
// cells (the error and question windows), else an odd width gets 1.
MessageLines split_message(const uint8_t* message255, bool widen_last);

// The window-mode record of these windows.
void mode_record(ConModeRec41& rec, int32_t top, int32_t left, int32_t close_mark,
                 int32_t columns, int32_t lines, uint8_t colour_flags);

}  // namespace TW_NS
