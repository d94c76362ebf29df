// LINSRV: the line-width lookup of the edit windows.
#include "clrsrv.h"
#include "dbsrv.h"
#include "framework/framework.h"

extern "C" {

bool GETLINEWIDTHINFO(int16_t width_no, LINEWIDTH_INFO* info) {
  if (!DB_EXIST_WIDTH(DBCB, width_no)) return false;
  info->number = width_no;
  double mm = 0.0;
  DB_REP_LINEWIDTHINFO2(DBCB, width_no, &mm);
  info->width = mm;
  return true;
}

}  // extern "C"
