// The element lists "dbsqueez1.csv" (before the copy) and "dbsqueez2.csv"
// (after), written when the settings ask for them.
#include "squeez_log.h"

#include <cstdio>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4squeez/prm_cpy.h"

namespace squeez {

namespace {
// Returns null for a kind outside 0 to 31 and for the gaps 0 and 21 to 23, so a caller must be
// ready to print the number instead.
const char* kind_name(int16_t kind) {
  static const char* const kNames[32] = {
      nullptr,      "PKD_POINT",  "PKD_LINE",   "PKD_ARCH",    "PKD_CIRCLE",  "PKD_PNTCRC", "PKD_POLY",
      "PKD_STRING", "PKD_CSTRING", "PKD_MARK",  "PKD_PCLINE",  "PKD_SZLINE",  "PKD_CSZLINE", "PKD_SETPRM",
      "PKD_DEFPRM", "PKD_SPLINE", "PKD_FILL",   "PKD_CONTA",   "PKD_CLOTHOI", "PKD_USYMBOL", "PKD_BITMAP",
      nullptr,      nullptr,      nullptr,      "PKD_APAREA",  "PKD_INSERT",  "PKD_ELLIPSE", "PKD_BEZIER",
      "PKD_BLOCK",  "PKD_FILL2",  "PKD_ARCH2",  "PKD_ARCDIM2"};
  return kind >= 0 && kind < 32 ? kNames[kind] : nullptr;
}
}  // namespace

bool logout_wanted() {
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(6, folder);
  // The length byte says how much of the folder is used, and the file name is joined on with no
  // separator added.
  qor::PStr file(std::string(reinterpret_cast<char*>(folder + 1), folder[0]) + "DBSQUEEZ.INI");
  qor::PStr section("DBSQUEEZ"), key("LOGOUT"), def("0");
  uint8_t value[256] = {};
  W32SGETPRIVATEPROFILESTRING(section.raw(), key.raw(), def.raw(), value, 2, file.raw());
  // The first character alone decides, and a missing key falls back to "0", which gives false.
  return value[0] >= 1 && value[1] == '1';
}

void write_element_list(uint8_t* dbcb, const char* name) {
  auto host = qor::host_path(name);
  if (!host.ok()) return;
  // Binary mode keeps the "\r\n" in the texts as written.
  FILE* f = std::fopen(host.path.c_str(), "wb");
  if (!f) return;
  std::fputs("pid,delete,pkd,pkdname,leng,layno,\r\n", f);
  DB_EOF(dbcb);
  // The loop stops before this number, so a value of 1 gives a list with just its heading.
  int32_t next = 1;
  DB_RTN(dbcb, &next);
  for (int32_t n = 1; n < next; ++n) {
    int16_t length = 0, kind = 0, layer = 0, vfno = 0;
    uint8_t deleted = 0, written = 0;
    REP_PRM_STATUS(dbcb, n, &length, &deleted, &written, &kind, &layer, &vfno);
    int base = kind < 0 ? -kind : kind;
    // Kinds 51 to 81 fold onto 1 to 31 for the layer test alone: -63 becomes 63, then 13, and the
    // layer is listed as -1. The name lookup below takes the kind unfolded.
    if (base >= 51 && base <= 81) base -= 50;
    if (base == 13 || base == 24 || base == 28) layer = -1;
    const char* kn = kind_name(kind);
    std::string shown = kn ? kn : std::to_string(kind);
    std::fprintf(f, "%d,%d,%d,%s,%d,%d,\r\n", int(n), deleted ? 1 : 0, int(kind), shown.c_str(),
                 int(length), int(layer));
  }
  std::fclose(f);
}

}  // namespace squeez
