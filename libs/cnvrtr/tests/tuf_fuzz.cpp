// libFuzzer target: arbitrary bytes read as a TUF file into a fresh, empty
// drawing (restored from memory before every input) through the whole
// reader: pre-read of symbol definitions, tables, settings, figure records,
// sets, images and symbols drawn from the file's definitions. Every input
// gets a line end appended: the reader refuses a file whose last line has
// none (one cut short) before reading any of it.
#include <cstdint>
#include <cstdlib>
#include <string>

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
  std::string input(reinterpret_cast<const char*>(data), size);
  input += "\r\n";
  cnvtest::fuzz::restore(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, "B:\\F.DRW") != 0) return 0;
  DRAFTCONVERTINIT();
  const qor::PStr name("B:\\F.TUF");
  int32_t rtn = 0;
  cnvrtr::TUFINCONVERTMAIN(dbcb, &name.len, &rtn);
  // The copy of a file that exists never fails, and the small drawing has
  // room for any input the fuzzer makes.
  if (rtn != 0 && rtn != 1300) std::abort();
  DRAFTCONVERTFINISH();
  DB_CLOSE(dbcb);
  return 0;
}
