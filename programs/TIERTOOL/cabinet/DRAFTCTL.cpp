// The drawing cabinet of the older product's build: the name table of the
// cabinet's layer-set entries (kind 0 sheets whose drawing file exists),
// made at the command's start and given back at its end, and the new entry
// that register writes its layer-set into.
#include "draftctl.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cabinet/layset_cabinet.h"
#include "flsvcli/flsvcli.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace tiertool {

ZID_REC* ZID_MEM = nullptr;
int32_t Z_ID = -1;

}  // namespace tiertool

using namespace tiertool;

namespace {

// The cabinet form whose handle file becomes a new entry's legend file.
constexpr const char* kFormName = "00490_00";
constexpr int16_t kLayerSetKind = 0;

int32_t entry_count = 0;
// The legend file copied for the last new entry.
std::string last_legend;

void set_text(char* out, std::string_view s, size_t capacity) {
  size_t n = qor::safe_cut(s, capacity);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

bool exists(const uint8_t* path) { return path[0] != 0 && L_FSTAT(path); }

// The drawing file of an entry, when its stored name keeps it inside the
// folder the cabinet puts it in (a name from data never leads elsewhere)
// and the file exists; empty otherwise.
std::string entry_file(int32_t sheet) {
  uint8_t path[81] = {}, name[13] = {};
  ZGETSDRF(sheet, path);
  GET_SDNA(sheet, name);
  std::string_view full = qor::pstr_view(path), data = qor::pstr_view(name);
  if (data.empty() || full.size() <= data.size()) return {};
  auto folder = qor::host_path(full.substr(0, full.size() - data.size()));
  if (!folder.ok() || !qor::host_path_in(folder.path, data).ok() || !exists(path)) return {};
  return std::string(full);
}

}  // namespace

extern "C" {

void DRAFT_CTL_INIT(void) {
  if (ZID_MEM == nullptr) ZID_MEM = static_cast<ZID_REC*>(std::calloc(MEM_MAX, sizeof(ZID_REC)));
  entry_count = 0;
}

void DRAFT_CTL_FINI(void) {
  std::free(ZID_MEM);
  ZID_MEM = nullptr;
  entry_count = 0;
}

void DRAFT_CTL_START(void) { FLSVCSTT(); }
void DRAFT_CTL_END(void) { FLSVCEND(); }

void GET_DRAFT_CNT_MAX(int32_t* mcnt) {
  *mcnt = 0;
  entry_count = 0;
  if (ZID_MEM == nullptr) return;
  int32_t count = 0;
  ZGETCBCN(&count);
  // The table holds MEM_MAX entries; further ones are not listed.
  for (int32_t i = 1; i <= count && *mcnt < MEM_MAX; ++i) {
    int32_t sheet = 0;
    ZGETCBSN(i, &sheet);
    S_INF inf{};
    if (ZGETSHET(sheet, &inf) != 0 || inf.kind != kLayerSetKind) continue;
    if (entry_file(sheet).empty()) continue;
    ZID_REC& e = ZID_MEM[(*mcnt)++];
    e.zid = sheet;
    std::memcpy(e.unm, inf.user_name, sizeof e.unm);
  }
  entry_count = *mcnt;
}

void GET_DRAFT_INF(int32_t cnt, char* dname) {
  dname[0] = 0;
  if (ZID_MEM == nullptr || cnt < 1 || cnt > entry_count) return;
  set_text(dname, qor::pstr_view(ZID_MEM[cnt - 1].unm), 20);
}

void GET_DRAFT_FNAME(int32_t cnt, char* fname) {
  fname[0] = 0;
  if (ZID_MEM == nullptr || cnt < 1 || cnt > entry_count) return;
  set_text(fname, entry_file(ZID_MEM[cnt - 1].zid), 80);
}

void FLSVC_SET(const char* name, char* fnam_drf) {
  FLSVCSTT();
  uint8_t unam[81] = {};
  ZGETUNIQ(0, unam);
  std::string base(qor::pstr_view(unam));
  qor::PStr drf(base + ".001"), legend(base + ".HAN"), memo(base + ".MEM");
  int32_t form = 0;
  ZSRHFAPN(qor::PStr(kFormName).raw(), &form);
  uint8_t handle[81] = {};
  ZGETFHND(form, handle);
  if (exists(handle)) {
    int32_t result = 0;
    FILECOPY(handle, legend.raw(), &result);
  }
  S_INF inf{};
  inf.kind = kLayerSetKind;
  inf.form = form;
  qor::pstr_set(inf.user_name, name, 20);
  int32_t sheet = -1;
  ZNEWSHET(&inf, &sheet);
  Z_ID = sheet;
  last_legend = legend.str();
  ZPUTSDRF(sheet, drf.raw());
  ZPUTSHND(sheet, legend.raw());
  ZPUTSDUP(sheet, memo.raw());
  FLSVCEND();
  set_text(fnam_drf, drf.view(), 80);
}

void FLSVC_DEL(void) {
  if (Z_ID == -1) return;
  FLSVCSTT();
  ZDELSHET(Z_ID);
  FLSVCEND();
  qor::PStr legend(last_legend);
  if (exists(legend.raw())) FILEDEL(legend.raw());
  Z_ID = -1;
}

}  // extern "C"
