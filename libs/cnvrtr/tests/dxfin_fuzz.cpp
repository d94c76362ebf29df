// libFuzzer target: arbitrary bytes read as a DXF file into a fresh, empty
// drawing (restored from memory before every input) through the reader's
// section loop, entity conversion and primitive writer. The last byte
// chooses the header options (automatic paper size and scale) and whether
// the input gets an end marker (0, "EOF") appended: the reader refuses a
// file without one before reading any of it, so without the marker only
// that check would run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cnvrtr/cnvrtr.h"
#include "dxfin/driver.h"
#include "fuzz_drawing.h"
#include "qcore/paths.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cnvtest::fuzz::open_workspace("dxfinfuzz");
  if (!qor::dirs::set_folder(8, "C:\\JOKEN\\")) std::abort();
  std::filesystem::create_directories(qor::host_path("C:\\JOKEN\\").path);
  ::setenv("TEMP", "C:\\JKNWORK", 1);
  cnvtest::fuzz::make_drawing("B:\\F.DXF");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t opt = size > 0 ? data[size - 1] : 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  if ((opt & 8) == 0) input += "\r\n  0\r\nEOF\r\n";
  cnvtest::fuzz::restore(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, "B:\\F.DRW") != 0) return 0;
  DRAFTCONVERTINIT();
  int32_t rtn = 0;
  cnvrtr::dxfin::DXFINCONVERTSUB(dbcb, "B:\\F.DXF", (opt & 1) != 0, (opt & 2) ? 1 : 0, (opt & 4) != 0, 1.0, &rtn);
  DRAFTCONVERTFINISH();
  DB_CLOSE(dbcb);
  return 0;
}
