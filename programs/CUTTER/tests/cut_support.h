// The cut's tests: the pieces of the piece store as a list.
#pragma once

#include <cstdint>
#include <vector>

#include "cutter.h"

namespace cuttest {

inline std::vector<cutter::Piece> pieces() {
  std::vector<cutter::Piece> out;
  for (int i = 1; i <= cutter::CUT_FIGURE_CNT(); ++i) {
    cutter::Piece p{};
    int16_t divi = 0;
    cutter::CUT_FIGURE_GET(i, p.fig, divi);
    p.divi = divi;
    out.push_back(p);
  }
  return out;
}

}  // namespace cuttest
