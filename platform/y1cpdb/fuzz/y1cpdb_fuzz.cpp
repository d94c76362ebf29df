// The print-database extension's readers on any bytes: the bytes as a
// joined database and as an extension file, read back, dumped, cut to
// their whole records and joined to a small database. No read may leave
// the file and every answer must be one the header names.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y1cpdb/layout.h"
#include "y1cpdb/y1cpdb.h"

namespace {

void put(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(qor::host_path(name).path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qortest::TempWorkspace ws;
  put("A:\\F.PDB", data, size);
  put("A:\\F.EXT", data, size);
  for (bool joined : {true, false}) {
    y1cpdb::Extension e;
    if (y1cpdb::read_extension(joined ? "A:\\F.PDB" : "A:\\F.EXT", joined, &e)) (void)y1cpdb::dump(e);
  }
  if (PDB_Query_TqdDataBase("A:\\F.PDB") > 1) __builtin_trap();
  const int32_t cut = PDB_TqdExData_resize("A:\\F.EXT");
  if (cut > 0 || cut < -2) __builtin_trap();
  static const uint8_t db[16] = {'P', 'D', 'B'};
  put("A:\\G.PDB", db, sizeof db);
  const int32_t joined = PDB_Union_DraftNTqdDataBase("A:\\G.PDB", "A:\\F.EXT");
  if (joined > 0 || joined < -3) __builtin_trap();
  return 0;
}
