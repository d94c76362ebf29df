// The registration pass of the write phase: the drawing layers and groups
// of the sheet and its figures, the pens of the colours (pen mode 16, 32
// or 256), the widths in use, the added fonts and the paint colours; then
// the write pass over the sheet's features.
#pragma once

#include <dfaccess/dfaccess.h>

namespace sxfimprt {

class SxfConverter;

// 0, or the code of the step that failed (60, 61, 63, 64, 65).
int register_tables(SxfConverter& conv, dfa_dbcb& drawing);
// 0, or 70 when a feature could not be written (the converter's current
// element then names it).
int write_features(SxfConverter& conv, dfa_dbcb& drawing);

}  // namespace sxfimprt
