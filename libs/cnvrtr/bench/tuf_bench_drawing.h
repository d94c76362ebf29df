// The drawing of the TUF benchmarks: 100,000 lines, circles, arcs and
// points on a grid, made with the fixture builder.
#pragma once

#include <string>

#include "drawfix/drawfix.h"

namespace tufbench {

constexpr int kElements = 100000;

inline void make_drawing(const std::string& path) {
  drawfix::Builder b(path, 2);
  for (int i = 0; i < kElements; ++i) {
    const double x = (i % 1000) * 2.0, y = (i / 1000) * 3.0;
    switch (i % 4) {
      case 0: b.line(x, y, x + 1.5, y + 0.7); break;
      case 1: b.circle(x, y, 0.8); break;
      case 2: b.arc(x, y, x + 0.5, y + 0.5, x + 1, y); break;
      default: b.point(x, y); break;
    }
  }
  b.close();
}

}  // namespace tufbench
