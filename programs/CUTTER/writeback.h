// The write-back of the cut (module CUT_DBPUT): one element rewritten from
// the piece store. The cut driver calls it for every selected element after
// the element's figures went through the piece store.
#pragma once

#include <cstdint>

namespace cutter {

// Rewrites element `pid` from the piece store: the first resulting element
// over the element's own record, every further one appended with the same
// attributes. An element no segment of which was divided is only redrawn;
// one without pieces stays as it is. Kinds written: lines, arcs, circles,
// clothoids, ellipses, polylines, leaders (PKD_PCLine), contours, Bezier
// curves and dimension lines.
void CUT_BUFFER_DBPUT(uint8_t* dbcb, int32_t pid);

}  // namespace cutter
