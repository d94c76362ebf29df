// Reading the drawing sheets of the current cabinet position through the
// file and folder service.
#include "flsvcli/flsvcli.h"
#include "memo.h"
#include "names.h"
#include "qcore/text.h"

namespace drwexprt {
namespace {

// Read position of one pass over the cabinet's sheets, shared by the three calls below: STT opens
// the pass, MDL returns one drawing per call, END closes it.
struct BinRead {
  bool linked = false;
  int32_t count = 0;
  int32_t position = 0;
};
BinRead g;

bool file_exists(const std::string& path) { return L_FSTAT(qor::PStr(path).raw()); }

}  // namespace

bool STT_Vok_BIN_READ() {
  g = BinRead{};
  if (FLSVCSTT() != 0) return false;
  g.linked = true;
  ZGETCBCN(&g.count);
  return true;
}

bool MDL_Vok_BIN_READ(std::string* sheet_name, std::string* path) {
  if (!g.linked) return false;
  // The position advances before the checks, so a skipped sheet is not tried again on the next
  // call.
  while (g.position < g.count) {
    ++g.position;
    int32_t sheet = 0;
    ZGETCBSN(g.position, &sheet);
    S_INF inf{};
    if (ZGETSHET(sheet, &inf) != 0 || inf.kind != 0) continue;
    uint8_t file[81] = {};
    ZGETSDRF(sheet, file);
    std::string p = field(file);
    if (p.empty() || !file_exists(p)) continue;
    *sheet_name = fitted(field(inf.user_name), 20);
    *path = p;
    return true;
  }
  return false;
}

// Callable even when the start failed, since the service is ended only if it was linked.
void END_Vok_BIN_READ() {
  if (g.linked) FLSVCEND();
  g = BinRead{};
}

}  // namespace drwexprt
