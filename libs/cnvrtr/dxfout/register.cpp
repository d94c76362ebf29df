/*
 * Passes a driver-table run on to the DXF writer, with `rtn` handed through.
 */
#include "dxfout/register.h"

#include "cnvrtr/cnvrtr.h"

namespace cnvrtr::dxfout {

void run_writer(uint8_t* dbcb, const DriverRun& run, int32_t* rtn) {
  DXFOUTCONVERTMAIN(dbcb, run.file, run.dwg, run.coord_mode, rtn);
}

}  // namespace cnvrtr::dxfout
