// A page as an enhanced metafile: the page metafile port on the reference
// device, the frame from the paper size, written whole.
#include <cmath>
#include <unistd.h>

#include <cerrno>

#include "metafile/device.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/y4shtgfx.h"

using namespace shtgfx;

extern "C" {

// Returns 0 once the metafile is written and -1 on failure. The test is !(zoom > 0) so that a NaN
// zoom is refused as well as zero and negatives.
int32_t GMakePageEmf2(CdaDoc* doc, SHTDC, double zoom, const char* file, int32_t mode) {
  CdaDocInf inf{};
  if (!file || !(zoom > 0) || zoom > 1000 || CdaGetDocInf(doc, &inf) != 0) return -1;
  const metafile::RefDevice dev = metafile::RefDevice::current();
  // Logical dots per millimetre over the device's real pixels per millimetre, used to scale the
  // frame. At 96 dpi that is 3.78 dots; on a device with 3.2 pixels per millimetre the factor is
  // 1.18.
  const double e = (dev.logpixelsy / 25.4) / dev.px_per_mm_x(), f = (dev.logpixelsy / 25.4) / dev.px_per_mm_y();
  const int32_t W = inf.paper_width, H = inf.paper_height;
  qor::HostPath out = qor::host_path(file);
  if (!out.ok()) return -1;
  std::string bytes;
  {
    EmfPort port(int32_t(std::lround(W * 10 * zoom * e)), int32_t(std::lround(H * 10 * zoom * f)));
    GfxContext* context = nullptr;
    if (SHTGFX_Init(&context) != 0) return -1;
    if (mode == 0) {
      int32_t r, b;
      pzTomz(zoom, W, H, &r, &b);
      port.fill_rect(0, 0, r, b, 0xFFFFFF);
      // The tools are selected after fill_rect(), which ends with stock objects selected in the
      // metafile.
      use_pen(context->tools, port, 1, 1, 0);
      use_null_brush(context->tools, port);
      port.rectangle(0, 0, r, b);
    }
    DspPageData(&port, context, mode, &zoom, inf.margin_left, inf.margin_top, doc);
    DspHeaderFooter(&port, context, mode, &zoom, doc);
    SHTGFX_Term(context);
    bytes = port.finish();
  }
  return qor::replace_whole(out.path, bytes, ".~em") ? 0 : -1;
}

int32_t GMakePageEmf(CdaDoc* doc, SHTDC reference, const char* file, int32_t mode) {
  return GMakePageEmf2(doc, reference, 1.0, file, mode);
}

}  // extern "C"
