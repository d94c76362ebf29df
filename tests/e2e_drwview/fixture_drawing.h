// The viewer's fixture drawing: one of each thing the view draws, on the
// paper (0, 0) - (200, 150).
#pragma once

#include <string>

namespace drwview_test {

// Element numbers of the fixture's notable elements.
struct Fixture {
  int hidden_line = 0;   // on layer 7, which is hidden
  int insert = 0;        // a block of a circle and a line under scales 2 and 1
  int fill = 0;          // a square filled around a round hole
  int dim_group = 0;     // two collinear dimension lines in one group
};

// Builds the drawing at a suite path of the open workspace.
Fixture build_fixture(const std::string& suite_path);

}  // namespace drwview_test
