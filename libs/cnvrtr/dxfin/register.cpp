/*
 * Connects the DXF reader to the driver table by unpacking the run record into the conversion
 * call, and releases the reader's leftovers afterwards.
 */
#include "dxfin/register.h"

#include "dxf/dxfin_cond.h"
#include "dxfin/driver.h"
#include "dxfin/fillbuf.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {

void run_reader(uint8_t* dbcb, const DriverRun& run, int32_t* rtn) {
  DXFINCONVERTMAIN(dbcb, qor::to_cstr(run.file), run.dwg, run.auto_size, run.coord_mode, run.auto_scale,
                   run.scale, run.pen_names, rtn);
}

void finish_reader() {
  FILL_BUFF_HEAP_FINISH();
  DXFINLAYERSEARCHFILEDELETE();
}

}  // namespace cnvrtr::dxfin
