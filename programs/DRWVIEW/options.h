// The command line of the drawing viewer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drwview {

struct Options {
  std::string workspace;     // host folder; empty: the one QOR_WORKSPACE names
  std::string drawing;       // suite path, code page 932
  int32_t width = 0, height = 0;  // 0: from the paper or the rectangle shown
  bool has_rect = false;
  double rect[4] = {};       // x0, y0, x1, y1 in drawing units
  int32_t pause_after = -1;  // -1: the Pause key is never pressed
  std::string png, device_log;  // host paths; empty when not given
};

// The options, or nothing with `error` set to a line naming the argument.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);

}  // namespace drwview
