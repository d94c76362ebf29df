// Drawing-file control of the layer-set operations.
#include "db_ctl.h"

#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace tiertool {

uint8_t S_DBCB[284];
uint8_t D_DBCB[284];
bool SRC_OPEN = false, DIS_OPEN = false, SRC_CUR_OPEN = false, DIS_CUR_OPEN = false;
char CUR_DB_NAME[81] = {};
bool CUR_DB_UPDATE = false;

}  // namespace tiertool

using namespace tiertool;

namespace {

// Size of a file in kilobytes, rounded up; 0 for a file that is not there.
int32_t kilobytes(const char* name) {
  uint8_t p[256];
  qor::from_cstr(p, name);
  if (!L_FSTAT(p)) return 0;
  return (FILESIZE(p) + 1023) / 1024;
}

bool file_exists(const char* name) {
  uint8_t p[256];
  qor::from_cstr(p, name);
  return L_FSTAT(p);
}

// Opens a drawing by name into `dbcb`. A drawing file that does not exist
// is not opened: opening it would make an empty one, and a layer-set that
// is read must never be made by reading it. The destination of a copy is
// made when missing.
void open_db(uint8_t* dbcb, const char* name, bool make, bool* open, bool* cur_open) {
  if (*open) return;
  if (name[0] == '*') {
    DB_OPEN(dbcb, name);
    *cur_open = true;
  } else {
    if (!make && !file_exists(name)) return;
    DB_OPEN_LONG(dbcb, name);
    DB_ZUBAN_SET(dbcb, 0);
  }
  *open = true;
}

void close_db(uint8_t* dbcb, bool* open, bool* cur_open) {
  if (!*open) return;
  DB_CLOSE(dbcb);
  *open = false;
  *cur_open = false;
}

}  // namespace

extern "C" {

void DB_CTL_INIT(void) {
  SRC_OPEN = DIS_OPEN = SRC_CUR_OPEN = DIS_CUR_OPEN = false;
  CUR_DB_UPDATE = GET_ZUMEN_UPDATE_FLG(DBCB) != 0;
  uint8_t name[81] = {};
  DB_SAVE_LONG(DBCB, name);
  std::string s(qor::pstr_view(name));
  std::memcpy(CUR_DB_NAME, s.c_str(), s.size() + 1);
}

void DB_CTL_FINISH(void) {
  SRC_DB_CLOSE();
  DIS_DB_CLOSE();
  if (CUR_DB_UPDATE) {
    SET_ZUMEN_UPDATE_FLG(DBCB);
    CUR_DB_UPDATE = false;
  }
}

void SRC_DB_OPEN(const char* DBNAME) { open_db(S_DBCB, DBNAME, false, &SRC_OPEN, &SRC_CUR_OPEN); }
void SRC_DB_CLOSE(void) { close_db(S_DBCB, &SRC_OPEN, &SRC_CUR_OPEN); }
void DIS_DB_OPEN(const char* DBNAME) { open_db(D_DBCB, DBNAME, true, &DIS_OPEN, &DIS_CUR_OPEN); }
void DIS_DB_CLOSE(void) { close_db(D_DBCB, &DIS_OPEN, &DIS_CUR_OPEN); }

void DRAFT_DEVICE_CHECK(char device, const char* DIS_NAME, int32_t* rtn) {
  *rtn = kDeviceReady;
  if (!DEVREADY(device)) {
    *rtn = UNBUSY_DRIVE_ERR;
    return;
  }
  int32_t free_kb = DEV_USE_REST_UNIT(device) + kilobytes(DIS_NAME);
  if (kilobytes(CUR_DB_NAME) >= free_kb) *rtn = DRIVE_SIZE_ERR;
}

}  // extern "C"
