// Layer selection of the edit operations: the layer table shown once, then
// the marked layers read back from the catalogue in its order.
#include "laysel.h"

#include <cstring>

#include "laybuff.h"
#include "laydlg.h"

namespace {

char DBNAME[81] = {};
bool open_flag = false;
int32_t work_layno = 0;
bool cancel_flag = false;
int32_t cursor = 1;  // the next catalogue entry to read

void set_name(const char* dbname) {
  const char* name = (dbname && dbname[0]) ? dbname : "********";
  std::strncpy(DBNAME, name, 80);
  DBNAME[80] = 0;
}

}  // namespace

extern "C" {

void LAYSELDLGINIT(const char* dbname) {
  set_name(dbname);
  tiertool::INIT();
  open_flag = true;
}

void LAYSELDLGINIT2(const char* dbname) {
  set_name(dbname);
  open_flag = true;
}

bool LAYSELDLGWAKE(void) {
  INIT_SUB(DBNAME);
  INPUT_WORK(tiertool::COMDBCB, &work_layno, &cancel_flag);
  FINISH_SUB(work_layno, cancel_flag);
  return !cancel_flag;
}

bool LAYSELDLGREPSEL(int32_t* layno) {
  if (!open_flag) return false;
  if (*layno == -1) cursor = 1;
  while (cursor <= tiertool::MAX_LAY_COUNT) {
    lay_rec rec{};
    GET_LAY_CATALOG(cursor, &rec, false);
    ++cursor;
    if (rec.state == tiertool::WORK_OBJ_LAY) {
      *layno = rec.lay_no;
      return true;
    }
  }
  return false;
}

void LAYSELDLGFINI(void) {
  if (open_flag) tiertool::FINISH(work_layno, cancel_flag);
  open_flag = false;
}

}  // extern "C"
