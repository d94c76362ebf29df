// The new drawing of a conversion: created through DFACCESS (size class 2)
// and given its header names, paper, view field 1, drawing group 0 and
// mode information before any element is written.
#pragma once

#include <dfaccess/dfaccess.h>

#include <string>

namespace sxfimprt {

struct SheetSize {
  double width = 0.0;   // 0 and 0 when the file had no sheet
  double height = 0.0;
};

// Deletes an old file of the name, creates the drawing and sets it up.
// 0, 50 (not created) or 51 (the set-up failed; the drawing is closed).
int open_drawing(dfa_dbcb& cb, const std::string& path, const SheetSize& sheet);

// The set-up on an open drawing (header, paper, view field, group 0, mode
// information); throws on a failure.
void set_up_drawing(dfa_dbcb& cb, const SheetSize& sheet);

}  // namespace sxfimprt
