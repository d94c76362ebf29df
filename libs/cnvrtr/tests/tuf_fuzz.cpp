// libFuzzer target: arbitrary bytes read as a TUF file into a fresh, empty
// drawing (restored from memory before every input) through the whole
// reader: pre-read of symbol definitions, tables, settings, figure records,
// sets, images and symbols drawn from the file's definitions.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cnvrtr/cnvrtr.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

std::filesystem::path g_tuf, g_drw;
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
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/tuffuzz.XXXXXX" : "/tmp/tuffuzz.XXXXXX";
  std::string tmpl(base);
  const char* dir = ::mkdtemp(tmpl.data());
  if (!dir) std::abort();
  qor::Workspace::open(std::filesystem::path(dir) / "ws");
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  {
    drawfix::Builder b("B:\\F.DRW");
    if (!b.ok()) std::abort();
  }
  g_drw = qor::host_path("B:\\F.DRW").path;
  g_tuf = qor::host_path("B:\\F.TUF").path;
  g_empty = slurp(g_drw);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  spill(g_tuf, data, size);
  spill(g_drw, g_empty.data(), g_empty.size());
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
