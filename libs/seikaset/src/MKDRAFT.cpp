// The layout drawings of result sets: a new set opened under a fresh name
// or an existing one opened from the sheet its operation recorded, a set
// recorded in a sheet and an operation record when it is closed, and a set
// deleted with every file of its base name.
#include <cstring>
#include <string>

#include "flsvcli/flsvcli.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4appkit/operations.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Sheet form of a recorded result set; item 1 holds the base name.
constexpr const char* kForm = "SEIKA_00";
constexpr int32_t kNameItem = 1;
// Fresh names asked of the file service before a new set gives up.
constexpr int32_t kNameTries = 100;
// A base name leaves room for its longest extension within 80 characters.
constexpr size_t kBaseMax = 76;

bool layout_exists(const std::string& base) { return L_FSTAT(qor::PStr(base + ".ZTL").raw()); }

int32_t take_base(const std::string& base) {
  const int32_t rc = DEF_SEIKA_FNAME(qor::PStr(base).raw());
  SEIKA_DB_LNK();
  return rc;
}

// A fresh base name from the file service: its unique work path of kind 5
// whose layout database does not exist yet. A name handed out again gets
// the number of the try appended; after kNameTries names the search stops.
int32_t new_base() {
  if (FLSVCSTT() != 0) return 1;
  std::string last;
  int32_t rc = 1;
  for (int32_t i = 0; i < kNameTries; ++i) {
    uint8_t path[81] = {};
    if (ZGETUNIQ(5, path) != 0) break;
    const std::string got(qor::pstr_view(path));
    std::string name = got == last ? got + std::to_string(i) : got;
    last = got;
    if (name.size() > kBaseMax || layout_exists(name)) continue;
    rc = take_base(name);
    break;
  }
  FLSVCEND();
  return rc;
}

// The base name recorded for an operation: item 1 of its "SEIKA_00" sheet,
// its file name put in the operation folder of the file service.
int32_t recorded_base(int32_t oprc_id, std::string* base) {
  int32_t sheet_no = 0, rc = 0;
  READ_OPEREC(oprc_id, &sheet_no, &rc);
  if (rc != 0) return rc;
  SHEET_REC sheet{};
  READ_SHEET(qor::PStr(kForm).raw(), sheet_no, &sheet, &rc);
  if (rc != 0) return rc;
  uint8_t item[81] = {};
  bool found = false;
  GET_SDBM_DATA(&sheet, kNameItem, 1, item, sizeof item, &found, &rc);
  int32_t wrc = 0;
  WRITE_SHEET(&sheet, &wrc);
  if (rc != 0) return rc;
  if (!found) return 1;
  std::string name(qor::pstr_view(item));
  name.erase(0, qor::name_start(name));
  if (name.empty()) return 1;
  uint8_t folder[81] = {};
  if (FLSVCSTT() != 0) return 1;
  rc = ZGETOPRD(folder);
  FLSVCEND();
  if (rc != 0) return rc;
  *base = std::string(qor::pstr_view(folder)) + name;
  return 0;
}

int32_t open_draft(int32_t oprc_id, bool draw) {
  if (oprc_id == -1) return new_base();
  std::string base;
  int32_t rc = recorded_base(oprc_id, &base);
  if (rc != 0) return rc;
  if (base.size() > kBaseMax) return 1;
  rc = take_base(base);
  if (rc != 0) return rc;
  if (draw && ZUKAKU_FNAME_EXIST()) DSP_ZUKAKU_ALL(true);
  return 0;
}

// Records the current set: a new "SEIKA_00" sheet holding the base name
// and a new operation record naming the sheet, the layout's paper form and
// the title.
int32_t record_set(int32_t kind, const char* title) {
  uint8_t base[81] = {};
  GET_SEIKA_BASE(base);
  SHEET_REC sheet{};
  int32_t rc = 0;
  READ_SHEET(qor::PStr(kForm).raw(), -1, &sheet, &rc);
  if (rc != 0) return rc;
  PUT_SDBM_DATA(&sheet, kNameItem, 1, base, sizeof base, false, &rc);
  int32_t wrc = 0;
  WRITE_SHEET(&sheet, &wrc);
  if (rc != 0 || wrc != 0) return rc != 0 ? rc : wrc;
  uint8_t paper[ZKAKU_PAPER] = {};
  if (STT_MKDRAFT() == 0) {
    GET_MKF_ZMN_INF(paper);
    END_MKDRAFT();
  }
  const int16_t form_no = qor::ld_i16(paper);
  FORM_INF form{};
  if (FLSVCSTT() == 0) {
    ZGETFORM(form_no, &form);
    FLSVCEND();
  }
  uint8_t rec[42] = {};
  rec[0] = 3;
  qor::st_i16(rec + 1, static_cast<int16_t>(kind));
  qor::st_i32(rec + 3, form_no);
  qor::st_i32(rec + 7, sheet.sheet);
  qor::pstr_set(rec + 11, qor::pstr_view(form.app_name), 8);
  rec[20] = 0;
  qor::pstr_set(rec + 21, title, 20);
  WRITE_OPEREC(-1, rec, &rc);
  return rc;
}

int32_t close_draft(int32_t kind, int32_t oprc_id, bool erase_frames, const char* title) {
  SEIKA_DB_LNK();
  int32_t rc = 0;
  if (oprc_id == -1) rc = record_set(kind, title);
  if (erase_frames) DSP_ZUKAKU_ALL(false);
  DEL_SEIKA_FNAME();
  return rc;
}

void erase(const uint8_t* name80) { FILE_ERASE(name80); }

}  // namespace

extern "C" int32_t OPN_MKDRAFT(int32_t oprc_id) { return open_draft(oprc_id, true); }
extern "C" int32_t OPN_MKDRAFT2(int32_t oprc_id) { return open_draft(oprc_id, false); }

extern "C" int32_t CLS_MKDRAFT(int32_t kind, int32_t oprc_id) {
  return close_draft(kind, oprc_id, true, "平面図作成");
}

extern "C" int32_t CLS_MKDRAFT2(int32_t kind, int32_t oprc_id) {
  return close_draft(kind, oprc_id, false, "地積図作成");
}

extern "C" void CLS_MKDRAFT3() {
  SEIKA_DB_LNK();
  DEL_SEIKA_FNAME();
}

extern "C" int32_t DED_MKDRAFT() {
  // A control file whose line was refused names no set of ours: nothing of
  // the default set is deleted in its place.
  uint8_t base[81] = {};
  if (REP_SEIKA_FNAME(base) != 0) return 1;
  SEIKA_DB_LNK();
  DSP_ZUKAKU_ALL(false);
  // The figure-formula files of every sheet in use; of every possible
  // sheet when the layout database cannot be read.
  int32_t sheets = ZKAKU_SHEETS;
  if (STT_MKDRAFT() == 0) {
    sheets = GET_MKF_ZUK_MAX();
    END_MKDRAFT();
  }
  for (int32_t z = 0; z <= sheets; ++z) DED_MKF_ZUSIKI_DATA(z);
  uint8_t name[81] = {};
  MKF_KYUSEKI_LAYNM(name);
  erase(name);
  for (int32_t n = 0; n <= 5; ++n) {
    MKF_KYUSEKI_NAME(n, name);
    erase(name);
  }
  GET_SEIKA_LAYOUT(name);
  erase(name);
  DEL_SEIKA_FNAME();
  return 0;
}
