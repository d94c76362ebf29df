// Internal routines of the view side of the library (namespace appkit).
#pragma once

#include <cstdint>

namespace appkit {

// DSP_VO_FID without the zoom, as the list and input routines draw.
void DSP_VO_FID_WITHOUT_ZOOM(void* edb, int32_t fk, int32_t fip);

}  // namespace appkit
