// libFuzzer target: arbitrary bytes read as a DXF file into a fresh, empty
// drawing (restored from memory before every input) through the reader's
// section loop, entity conversion and primitive writer. The last byte
// chooses the header options (automatic paper size and scale).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cnvrtr/cnvrtr.h"
#include "drawfix/drawfix.h"
#include "dxfin/driver.h"
#include "qcore/paths.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

std::filesystem::path g_dxf, g_drw;
std::string g_empty;  // the bytes of the empty drawing

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spill(const std::filesystem::path& p, const void* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/dxfinfuzz.XXXXXX" : "/tmp/dxfinfuzz.XXXXXX";
  std::string tmpl(base);
  const char* dir = ::mkdtemp(tmpl.data());
  if (!dir) std::abort();
  qor::Workspace::open(std::filesystem::path(dir) / "ws");
  if (!qor::dirs::set_folder(8, "C:\\JOKEN\\")) std::abort();
  std::filesystem::create_directories(qor::host_path("C:\\JOKEN\\").path);
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  ::setenv("TEMP", "C:\\JKNWORK", 1);
  {
    drawfix::Builder b("B:\\F.DRW");
    if (!b.ok()) std::abort();
  }
  g_drw = qor::host_path("B:\\F.DRW").path;
  g_dxf = qor::host_path("B:\\F.DXF").path;
  g_empty = slurp(g_drw);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  spill(g_dxf, data, size);
  spill(g_drw, g_empty.data(), g_empty.size());
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(dbcb, "B:\\F.DRW") != 0) return 0;
  const uint8_t opt = size > 0 ? data[size - 1] : 0;
  DRAFTCONVERTINIT();
  int32_t rtn = 0;
  cnvrtr::dxfin::DXFINCONVERTSUB(dbcb, "B:\\F.DXF", (opt & 1) != 0, (opt & 2) ? 1 : 0, (opt & 4) != 0, 1.0, &rtn);
  DRAFTCONVERTFINISH();
  DB_CLOSE(dbcb);
  return 0;
}
