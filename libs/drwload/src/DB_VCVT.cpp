// Conversion of a loaded work file of an older drawing version: a new
// drawing of the current version is made under a work name, everything is
// copied across with conversion, and it then takes the work file's place.
#include "drwload/db_vcvt.h"

#include <string>

#include "drwload/dbcopy.h"
#include "drwload/dispcopy.h"
#include "drwload/get_ver.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// The converted drawing replaces the work file; the work file is set aside
// first and comes back when the converted one cannot take its name.
bool replace_file(const std::string& converted, const std::string& path) {
  uint8_t aside[256];
  GET_WFNM(aside);
  qor::PStr conv(converted), target(path);
  int32_t st = 0;
  FRENAME(target.raw(), aside, &st);
  if (st != 0) return false;
  FRENAME(conv.raw(), target.raw(), &st);
  if (st != 0) {
    int32_t back = 0;
    FRENAME(aside, target.raw(), &back);
    return false;
  }
  FILEDEL(aside);
  return true;
}

}  // namespace

extern "C" void CONVERT_OLD_VERSION(const char* path, int32_t* result) {
  *result = 0;
  int32_t c = REP_CAD_VERSION(), v = 0;
  GET_VER(path, &v);
  if (v < 250) {
    SHOW_WORKING(v < 240 ? "Ｄ２.？ → Ｘ " : "Ｄ２.４ → Ｘ ");
    uint8_t source[kDbcalDbcbSize] = {}, target[kDbcalDbcbSize] = {};
    uint8_t work[256];
    GET_WFNM(work);
    std::string work_name(qor::pstr_view(work));
    bool opened = DB_OPEN_LONG(source, path) == 0;
    if (opened) {
      DB_ZUBAN_SET(source, 0);
      opened = DB_OPEN(target, work_name.c_str()) == 0;
      if (!opened) DB_CLOSE(source);
    }
    if (opened) {
      DB_ZUBAN_SET(target, 0);
      SET_VERSION(target, static_cast<int16_t>(c));
      DBCOPY_MAIN(true, source, target, result);
      DB_CLOSE(source);
      DB_CLOSE(target);
    } else {
      *result = -1;
    }
    // A conversion that did not finish leaves the work file as it was
    // loaded, and no half-made drawing behind.
    bool failed = !opened || (*result == 0 && !replace_file(work_name, path));
    if (failed) *result = -1;
    if (*result != 0) FILEDEL(work);
    CLOSE_WORKING();
    if (failed) SHOW_ERROR_WAIT("図面の変換ができません");
  } else if (v != c) {
    SHOW_ERROR_WAIT("バージョンが違う為，ロードできません");
    *result = -2;
  }
}

namespace drwopenr {

void convert_imported(const char* path, int32_t* result) {
  *result = 0;
  const int32_t c = REP_CAD_VERSION();
  int32_t v = 0;
  GET_VER(path, &v);
  if (v < 250 || v >= c) {
    CONVERT_OLD_VERSION(path, result);
    return;
  }
  uint8_t work[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(work, path) != 0) {
    SHOW_ERROR_WAIT("図面の変換ができません");
    *result = -1;
    return;
  }
  SET_VERSION(work, static_cast<int16_t>(c));
  if (DB_CLOSE(work) != 0) {
    SHOW_ERROR_WAIT("図面の変換ができません");
    *result = -1;
  }
}

}  // namespace drwopenr
