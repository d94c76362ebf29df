// The paint-pattern table of the TUF writer, loaded from "PPATTERN.FIL"
// of folder 6: records of 25 bytes, a kind byte first; kind 1 carries a
// level, any other kind an angle, a line size and a pitch.
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "tuf/settings.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

struct QOR_PACKED PPATTERN_REC {
  uint8_t kind;
  union {
    int16_t level;  // kind 1
    struct QOR_PACKED {
      double angle, size, pitch;
    } line;
  } u;
};
QOR_RECORD(PPATTERN_REC, 25);

constexpr int kPatternMax = 200;

PPATTERN_REC g_ppattbl[kPatternMax];  // GPPATTBL
int32_t g_ppatcnt = 0;

}  // namespace

int32_t LOADING_PAINT_PATTERN_FILE() {
  std::memset(g_ppattbl, 0, sizeof g_ppattbl);
  g_ppatcnt = 0;
  qor::PStr name;
  DRIVETESTDIRECTORY(6, &name.len);
  name = qor::PStr(name.str() + "PPATTERN.FIL");
  if (!L_FSTAT(&name.len)) return 0;
  RECFILE file{};
  if (RECF_RESET(&file, &name.len, sizeof(PPATTERN_REC)) != 0) return 0;
  // Records past the table's room are not read.
  while (g_ppatcnt < kPatternMax && RECF_READ(&file, &g_ppattbl[g_ppatcnt]) == 0) ++g_ppatcnt;
  RECF_CLOSE(&file);
  return g_ppatcnt;
}

}  // namespace cnvrtr
