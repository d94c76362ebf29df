// Device contexts made for callers that load the library by name.
#include "y4shtgfx/port.h"
#include "y4shtgfx/y4shtgfx.h"

extern "C" {

SHTDC SHTGFX_SurfaceDC(void* cairo_surface) {
  return shtgfx::CairoPort::on_surface(cairo_surface).release();
}

void SHTGFX_DeleteDC(SHTDC dc) { delete static_cast<shtgfx::Port*>(dc); }

}  // extern "C"
