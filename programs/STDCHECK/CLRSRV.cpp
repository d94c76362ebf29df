// CLRSRV: the colour lookup of the edit windows.
#include <cstring>

#include "clrsrv.h"
#include "dbsrv.h"
#include "framework/framework.h"

extern "C" {

bool GETCOLORINFO(int16_t colour, COLOR_INFO* info) {
  if (!DB_EXIST_COLOR(DBCB, colour)) return false;
  info->number = colour;
  std::memset(info->name, 0, sizeof info->name);
  DB_REP_COLORINFO2(DBCB, colour, info->rgbf, info->name);
  return true;
}

}  // extern "C"
