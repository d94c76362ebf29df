// The two readers of SXF files. Each reads the whole file held in memory
// into the drawing and answers 0, -10002 (not an exchange structure) or
// -10003 (the file breaks the SXF rules); what cannot be mapped is logged
// in the drawing and passed over. The part 21 reader keeps the file in the
// drawing's feature source and maps each feature again when it is read
// (`next_feature`), so that its features are never all held at once.
#pragma once

#include "drawing.h"

#include <string>
#include <string_view>

namespace sxf::lib {

int read_feature_comments(std::string_view bytes, Drawing& d);
int read_part21(std::string bytes, Drawing& d);

}  // namespace sxf::lib
