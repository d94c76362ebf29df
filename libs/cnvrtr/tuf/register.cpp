/*
 * Adapts the driver table's call form to the two TUF conversions, handing over only `run.file` and
 * passing `rtn` through.
 */
#include "tuf/register.h"

#include "tuf/driver.h"
#include "tuf/reader.h"

namespace cnvrtr::tuf {

void run_reader(uint8_t* dbcb, const DriverRun& run, int32_t* rtn) { TUFINCONVERTMAIN(dbcb, run.file, rtn); }

void run_writer(uint8_t* dbcb, const DriverRun& run, int32_t* rtn) { TUFOUTCONVERTMAIN(dbcb, run.file, rtn); }

}  // namespace cnvrtr::tuf
