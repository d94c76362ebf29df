// The element selection service over the session's selection buffers.
#include "y4selsrv/y4selsrv.h"

#include <cstring>
#include <vector>

#include "oplogsrv/oplogsrv.h"
#include "qcore/record.h"

namespace {

bool started = false;
int32_t filter_kind = 0, filter_finf = 0;
std::vector<int32_t> walk;
size_t next_at = 0;

}  // namespace

extern "C" {

int32_t EDB_SELECT_STT(uint8_t*, uint8_t*) {
  started = true;
  walk.clear();
  next_at = 0;
  return 0;
}

void EDB_SELECT_END() {
  started = false;
  walk.clear();
  next_at = 0;
}

void EDB_SELKND_SET(int32_t* handle, int32_t kind, int32_t finf_kind) {
  filter_kind = kind;
  filter_finf = finf_kind;
  *handle = kind != 0 ? kind : -1;
}

int32_t EDB_SELREP_STT(int32_t mode) {
  walk.clear();
  next_at = 0;
  if (!started || (mode != 1 && mode != 3 && mode != 4)) return -1;
  const oplogsrv::State s = oplogsrv::load();
  const auto buf = s.sel.find(uint8_t(mode));
  if (buf == s.sel.end()) return -1;
  for (const std::string& item : buf->second) {
    if (item.size() < 7) continue;
    const int32_t op = qor::ld_i32(reinterpret_cast<const uint8_t*>(item.data()) + 3);
    const auto rec = s.records.find(op);
    if (rec == s.records.end() || rec->second.size() < 7) continue;
    const int32_t eid = qor::ld_i32(reinterpret_cast<const uint8_t*>(rec->second.data()) + 3);
    if (eid > 0) walk.push_back(eid);
  }
  return walk.empty() ? -1 : 0;
}

int32_t EDB_SELREP_MDL() { return next_at < walk.size() ? walk[next_at++] : 0; }

void EDB_SELREP_END() {
  walk.clear();
  next_at = 0;
}

}  // extern "C"
