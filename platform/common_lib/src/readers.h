// The two readers of SXF files. Each reads the whole file held in memory
// into the drawing and answers 0, -10002 (not an exchange structure) or
// -10003 (the file breaks the SXF rules); what cannot be mapped is logged
// in the drawing and passed over.
#pragma once

#include "drawing.h"

#include <string_view>

namespace sxf::lib {

int read_feature_comments(std::string_view bytes, Drawing& d);
int read_part21(std::string_view bytes, Drawing& d);

}  // namespace sxf::lib
