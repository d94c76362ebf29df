// libFuzzer target: arbitrary bytes read as a TUF file into a fresh, empty
// drawing (restored from memory before every input) through the whole
// reader: pre-read of symbol definitions, tables, settings, figure records,
// sets, images and symbols drawn from the file's definitions.
#include <cstdint>
#include <cstdlib>

#include "cnvrtr/cnvrtr.h"
#include "fuzz_drawing.h"
#include "qcore/text.h"
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cnvtest::fuzz::open_workspace("tuffuzz");
  cnvtest::fuzz::make_drawing("B:\\F.TUF");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cnvtest::fuzz::restore(data, size);
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, "B:\\F.DRW") != 0) return 0;
  DRAFTCONVERTINIT();
  const qor::PStr name("B:\\F.TUF");
  int32_t rtn = 0;
  cnvrtr::TUFINCONVERTMAIN(dbcb, &name.len, &rtn);
  if (rtn != 0 && rtn != 1300) std::abort();  // the copy of a file that exists never fails
  DRAFTCONVERTFINISH();
  DB_CLOSE(dbcb);
  return 0;
}
